#pragma once
// Small INI files that people write by hand (the details of a report, a survey): "[section]"
// lines and "key=value" lines. A value is the rest of the line after the first "=", trimmed,
// taken as typed: no quotes, no comments, only the escapes "\n" (a line break) and "\\" (a
// backslash). Unlike QSettings, which splits "Hauptstr. 1, 12345 Stadt" into a list and cuts
// at ";". Sections keep their order, and a name may come again (one section per place).

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

struct TIniEintrag {
  std::string Schluessel, Wert;
  int Zeile = 0;  // from 1
};

struct TIniAbschnitt {
  std::string Name;
  int Zeile = 0;
  std::vector<TIniEintrag> Eintraege;
};

struct TIniDatei {
  std::vector<TIniAbschnitt> Abschnitte;
  // False when the file could not be read at all (missing, a folder, too large); the
  // messages say why.
  bool Gelesen = false;

  // Adds a message for the user. A hostile file may break every line: only the first
  // MaxIniMeldungen are kept, the rest counted.
  void Melde(std::string meldung);
  // The messages, the count of those not kept as the last one.
  std::vector<std::string> Meldungen() const;

 private:
  std::vector<std::string> meldungen_;
  size_t nichtGemeldet_ = 0;
};

// A details or survey file is a few kilobytes; anything larger is not one.
constexpr size_t MaxIniBytes = size_t{4} << 20;
constexpr size_t MaxIniMeldungen = 30;

// Reads the text of a file. A byte-order mark at the start is skipped; CR LF ends a line as
// LF does; blank lines are skipped. Broken lines (no "=", a key before any section, an empty
// key) are left out with a message naming the line; bytes that are no UTF-8 read as U+FFFD,
// with a message.
TIniDatei LiesIni(std::string_view text);

// Reads the file at `pfad`, at most MaxIniBytes of it.
TIniDatei LiesIniDatei(const std::string& pfad);

// Whether two names are the same, ignoring the case of ASCII letters.
bool IniNameGleich(std::string_view a, std::string_view b);
