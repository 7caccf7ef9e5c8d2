#pragma once
// The device's settings: what each one is called, where it is shown, which parameter it writes
// and which choices it offers.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "sprache.h"

// The device settings, in table order.
// clang-format off
enum TEinstellung : int {
  eNix, eMesMagFlussd, eErgLEDModus, eErgTausend, eHochpass, eAPO, eErgHolster, eErgLogwann,
  eLogMitMax, eLog3D, eLogIso, eMesExtIn, eMesHFanz, eLogIntervall, eLaden, eXYZsbew, eMKDat,
  eMKsBew, ebelpowerlog, eTestmodi259, eTemperatur275, eLaustls276, eLautstkh277, eLognummer278,
  eBatKap279, egefmesgauslz281, eRadio282, eSelbsttest283
};
// clang-format on
constexpr int EinstAnzahl = 28;

// How a setting is edited: one of a list of choices, or a whole number.
enum TEinstTyp : int { etNix, etAuswahl, etGanzzahl };

// The captioned panels that hold the settings.
enum TEinstGruppe : int { egNix, egAnzeige, egFreihand, egSonstiges, egIntern };
constexpr int GruppenAnzahl = 5;

// The tabs that hold the groups (ordinal values -1..2).
enum TEinstSeite : int { esAll = -1, esNix = 0, esGereinstellungen = 1, esIntern = 2 };

// A caption of 0 in the tables means "no caption".
constexpr TWord KeinText = static_cast<TWord>(0);

struct TEinstGrEig {
  TWord Caption;
  TEinstSeite Seite;
};

struct TEinstEig {
  TWord Caption;
  const char* Schluessel;  // name in the preset file
  uint16_t Parameter;      // low byte: the device's parameter number
  uint16_t Maske;
  TEinstGruppe Gruppe;
  bool Aktiv;
  TEinstTyp Typ;
};

// One choice of a setting.
struct TSubeinst {
  TEinstellung Einstellung;
  const char* Schluessel;
  uint16_t Wert;
  TWord Caption;
  const char* Text;  // shown instead of the caption when not empty
};

extern const std::array<TEinstGrEig, GruppenAnzahl> Gruppentabelle;
extern const std::array<TEinstEig, EinstAnzahl> Einstelltabelle;
extern const std::array<TSubeinst, 60> Auswahltabelle;

// On while the start window's version label has been clicked: the internal settings are shown
// and written.
extern bool Expertenmodus;

// The page on which a setting is shown.
TEinstSeite SeiteVon(TEinstellung e);
// Whether the setting's group is on page `s`.
bool AufSeite(TEinstellung e, TEinstSeite s);
// The name of a page in the preset file: "ALL", "NIX", "gereinst", "intern".
const char* SeitenName(TEinstSeite s);

// Text of a caption; empty for KeinText.
std::string CaptionText(TWord w);
// The text a choice shows: its plain text, else its caption's text.
std::string AuswahlText(const TSubeinst& a);

// Positions in Auswahltabelle of the choices of a setting, in table order.
const std::vector<int>& AuswahlIndizes(TEinstellung e);

// The key of the last choice of `e` whose value is `wert`, else `wert` in decimal.
std::string AuswahlSchluessel(TEinstellung e, int32_t wert);
// The value of the last choice of `e` whose key is `schluessel`; false when there is none.
bool AuswahlWert(TEinstellung e, std::string_view schluessel, int32_t& wert);
// The last setting whose key is `schluessel`; eNix when none.
TEinstellung EinstellungVonSchluessel(std::string_view schluessel);

// The value that the wizard's control of `e` ends up holding when a preset sets `wert`: a
// choice's value, -1 (nothing chosen) for a value no choice has, a whole number kept within
// -1..Maske.
int32_t ZulaessigerWert(TEinstellung e, int32_t wert);
