#pragma once
// Named presets of the device settings and their file ZYVsoft.ini (formerly ZYVset.set).

#include <array>
#include <cstdint>
#include <functional>
#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

#include "einstellungen.h"

// One preset.
struct TVoreinst {
  TEinstSeite Seite = esNix;  // esNix marks a deleted preset
  std::array<int32_t, EinstAnzahl> Einstellwerte{};
  std::string Name;
  int32_t ID1 = 0;
  int32_t ID2 = 0;
};

// Same name, page and identifiers, and the same value for every setting on that page.
bool operator==(const TVoreinst& a, const TVoreinst& b);
inline bool operator!=(const TVoreinst& a, const TVoreinst& b)
{
  return !(a == b);
}

// The presets of this run.
extern std::vector<TVoreinst> Voreinstellungen;

constexpr const char* VoreinstDatei = "ZYVsoft.ini";
constexpr const char* VoreinstDateiAlt = "ZYVset.set";
// Longer lines are no presets; they are skipped without being held in memory.
constexpr size_t MaxVoreinstZeile = 64 * 1024;

// Appends the two factory presets ("nT" and "mG").
void WerksVoreinstellungen(std::vector<TVoreinst>& liste);
void WerksVoreinstellungen();

// Appends `v` unless an equal preset is in the list already; true when it was appended.
bool VoreinstellungHinzu(std::vector<TVoreinst>& liste, const TVoreinst& v);
bool VoreinstellungHinzu(const TVoreinst& v);

// One line of the preset file.
std::string VoreinstZeile(const TVoreinst& v);
// Reads one line into `v`. Numbers that do not parse read as 0 and add a note to `meldungen`.
void LeseVoreinstZeile(std::string_view zeile, TVoreinst& v, std::vector<std::string>& meldungen);

struct TVoreinstLesen {
  size_t Zeilen = 0;                   // lines read
  size_t Hinzugefuegt = 0;             // presets appended
  std::vector<std::string> Meldungen;  // "line N: ..."
};

// Reads a preset file (lines ended by LF, CR LF or CR) and appends its presets.
TVoreinstLesen LadeVoreinstellungen(std::istream& ein, std::vector<TVoreinst>& liste);
// The same from a file; a file that does not exist is not read.
TVoreinstLesen LadeVoreinstellungen(const std::string& pfad, std::vector<TVoreinst>& liste);
TVoreinstLesen LadeVoreinstellungen(const std::string& pfad);

// The text of the preset file: one line per preset that is not deleted, without repeated lines.
std::string VoreinstDateiText(const std::vector<TVoreinst>& liste);
// Saves the list as `pfad` and then removes `altPfad`; false on failure (the old file is kept
// and so is `altPfad`). Never throws.
bool SpeichereVoreinstellungen(const std::vector<TVoreinst>& liste, const std::string& pfad,
                               const std::string& altPfad);
// Voreinstellungen to ZYVsoft.ini in the working directory, removing ZYVset.set.
bool SpeichereVoreinstellungen();

// Program start: the factory presets, then ZYVsoft.ini or, without it, ZYVset.set from the
// working directory.
TVoreinstLesen VoreinstellungenInitialisieren();

// Fixes the random source of new preset identifiers (for tests); otherwise it is seeded from
// the system's entropy and the clock on first use.
void VoreinstZufallSaat(uint64_t saat);
// Seeds it again from the system's entropy and the clock, as on first use.
void VoreinstZufallNeuSaeen();
// A new preset on the page esGereinstellungen with fresh random identifiers; the value of each
// setting on that page comes from `lese`, all others are 0.
TVoreinst NeueVoreinstellung(const std::string& name,
                             const std::function<int32_t(TEinstellung)>& lese);
