/*
 * Reads and writes survey files and names places for display. Reading parses the INI text, then
 * walks its sections: a [survey] section goes to Kopf and each [place] section goes to Ort. Both
 * report unknown keys and bad values through the reader's messages, and reading goes on past them.
 * On reading, Absolut turns place paths into absolute ones based on the survey's folder; on
 * writing, Relativ makes them relative to that folder again and Maskiert escapes each value. The
 * Felder table gives the five report keys one name and one order for both reading and writing.
 */
#include "umfrage.h"

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <ostream>

#include "delimited.h"
#include "ini.h"
#include "sicherdatei.h"
#include "sprache.h"
#include "zahlformat.h"

namespace fs = std::filesystem;

namespace {

std::string Nr(int zeile) { return std::to_string(zeile); }

// Only these four codes are accepted; anything else is reported and leaves Sprache unchanged.
bool IstSprache(const std::string& s) { return s == "de" || s == "en" || s == "fr" || s == "es"; }

// Empty stays empty, and an absolute path is only normalised. A relative path is kept as given
// when there is no folder, else it is joined to the folder: "../x.log" with "/s/t" gives
// "/s/x.log".
std::string Absolut(const std::string& pfad, const std::string& ordner)
{
  if (pfad.empty()) return pfad;
  if (fs::path(pfad).is_absolute()) return fs::path(pfad).lexically_normal().string();
  if (ordner.empty()) return pfad;
  return (fs::path(ordner) / pfad).lexically_normal().string();
}

// A path as the file keeps it: relative to the survey's folder, so that the folder can move.
std::string Relativ(const std::string& pfad, const std::string& ordner)
{
  // Errors from fs::absolute are ignored. lexically_relative gives an empty path when none exists,
  // for example across different roots, and the path is then written as given. "/s/logs/a.log" in
  // "/s" gives "logs/a.log", and "/x/b.log" gives "../x/b.log". generic_string writes forward
  // slashes.
  if (pfad.empty() || ordner.empty()) return pfad;
  std::error_code fehler;
  const fs::path a = fs::absolute(fs::path(pfad), fehler).lexically_normal();
  const fs::path o = fs::absolute(fs::path(ordner), fehler).lexically_normal();
  const fs::path r = a.lexically_relative(o);
  return r.empty() ? pfad : r.generic_string();
}

// A value the INI reader gives back as it was: line breaks as "\n", backslashes doubled.
std::string Maskiert(const std::string& s)
{
  // A CR LF pair becomes a single "\n", and so does a lone CR or LF. Backslashes are doubled
  // first, so a value that already holds a backslash followed by n is not read back as a line
  // break.
  std::string w;
  for (size_t i = 0; i < s.size(); ++i) {
    if (s[i] == '\\')
      w += "\\\\";
    else if (s[i] == '\n' || s[i] == '\r') {
      w += "\\n";
      if (s[i] == '\r' && i + 1 < s.size() && s[i + 1] == '\n') ++i;
    } else
      w += s[i];
  }
  return w;
}

// The pointer to member lets one table fill the fields in Kopf and print them in UmfrageText.
struct TFeld {
  const char* Schluessel;
  std::string TBerichtAngaben::*Wert;
};

const TFeld Felder[] = {{"client", &TBerichtAngaben::Kunde},
                        {"site", &TBerichtAngaben::Ort},
                        {"date", &TBerichtAngaben::Datum},
                        {"purpose", &TBerichtAngaben::Zweck},
                        {"findings", &TBerichtAngaben::Befund}};

void Kopf(TIniDatei& ini, const TIniAbschnitt& a, TUmfrage& u)
{
  for (const TIniEintrag& e : a.Eintraege) {
    const std::string z = Nr(e.Zeile);
    bool bekannt = false;
    for (const TFeld& f : Felder)
      if (IniNameGleich(e.Schluessel, f.Schluessel)) {
        // There is no break here, but each key matches at most one table entry. A key that appears
        // twice keeps the later value.
        u.Angaben.*(f.Wert) = e.Wert;
        bekannt = true;
      }
    if (bekannt) continue;
    if (IniNameGleich(e.Schluessel, "format")) {
      // A format other than "1" is only reported. The remaining keys are still read.
      if (e.Wert != "1") ini.Melde(SprachtextMit(wUmfrageFormat, {z, e.Wert}));
    } else if (IniNameGleich(e.Schluessel, "language")) {
      if (IstSprache(e.Wert))
        u.Sprache = e.Wert;
      else
        ini.Melde(SprachtextMit(wUmfrageSprache, {z, e.Wert}));
    } else if (IniNameGleich(e.Schluessel, "order")) {
      // Only "rank" or "survey" is taken, and "rank" sets Rangfolge to true. Any other value is
      // reported and leaves the default unchanged.
      if (IniNameGleich(e.Wert, "rank") || IniNameGleich(e.Wert, "survey"))
        u.Rangfolge = IniNameGleich(e.Wert, "rank");
      else
        ini.Melde(SprachtextMit(wUmfrageOrdnung, {z, e.Wert}));
    } else {
      ini.Melde(SprachtextMit(wIniUnbekannterSchluessel, {z, e.Schluessel, "survey"}));
    }
  }
}

TMessort Ort(TIniDatei& ini, const TIniAbschnitt& a, const std::string& ordner)
{
  TMessort o;
  o.Zeile = a.Zeile;
  for (const TIniEintrag& e : a.Eintraege) {
    const std::string z = Nr(e.Zeile);
    if (IniNameGleich(e.Schluessel, "name")) {
      o.Name = e.Wert;
    } else if (IniNameGleich(e.Schluessel, "file")) {
      o.Datei = Absolut(e.Wert, ordner);
    } else if (IniNameGleich(e.Schluessel, "hours")) {
      o.Stunden = LiesStunden(e.Wert);
      // An empty hours value means the place has no hours, so it is not reported.
      if (!o.Stunden && !e.Wert.empty()) ini.Melde(SprachtextMit(wUmfrageStunden, {z, e.Wert}));
    } else if (IniNameGleich(e.Schluessel, "before")) {
      o.Vorher = Absolut(e.Wert, ordner);
    } else if (IniNameGleich(e.Schluessel, "align")) {
      if (const auto g = LiesAusrichtung(e.Wert))
        o.Abgleich = *g;
      else
        ini.Melde(SprachtextMit(wUmfrageAbgleich, {z, e.Wert}));
    } else {
      ini.Melde(SprachtextMit(wIniUnbekannterSchluessel, {z, e.Schluessel, "place"}));
    }
  }
  return o;
}

// The INI data is taken by value because messages are added to this copy through Melde.
TUmfrageLesen Umfrage(TIniDatei ini, const std::string& ordner)
{
  TUmfrageLesen erg;
  erg.Gelesen = ini.Gelesen;
  TUmfrage& u = erg.Umfrage;
  bool kopf = false, orte = false;
  std::string zuViele;  // said first: a hostile file's broken lines must not hide it
  for (const TIniAbschnitt& a : ini.Abschnitte) {
    if (IniNameGleich(a.Name, "survey")) {
      // A second [survey] section is reported, but its keys are still read and overwrite the
      // earlier values.
      if (kopf) ini.Melde(SprachtextMit(wIniDoppelt, {Nr(a.Zeile), "[survey]", "survey"}));
      kopf = true;
      Kopf(ini, a, u);
    } else if (IniNameGleich(a.Name, "place")) {
      orte = true;
      // When the 501st [place] section arrives (MaxMessorte is 500), reading stops. Every later
      // section, including a later [survey], is skipped.
      if (u.Messorte.size() == MaxMessorte) {
        zuViele = SprachtextMit(wUmfrageZuVieleOrte, {std::to_string(MaxMessorte), Nr(a.Zeile)});
        break;
      }
      TMessort o = Ort(ini, a, ordner);
      // A place without a file is left out and reported.
      if (o.Datei.empty())
        ini.Melde(SprachtextMit(wUmfrageOhneDatei, {Nr(a.Zeile)}));
      else
        u.Messorte.push_back(std::move(o));
    } else {
      ini.Melde(SprachtextMit(wIniUnbekannterAbschnitt, {Nr(a.Zeile), a.Name}));
    }
  }
  erg.Meldungen = ini.Meldungen();
  if (!zuViele.empty()) erg.Meldungen.insert(erg.Meldungen.begin(), zuViele);
  // Neither a [survey] nor a [place]: some other file, not a survey that lost its lines.
  if (ini.Gelesen && !kopf) {
    erg.Meldungen.insert(erg.Meldungen.begin(), Sprachtext(wUmfrageOhneKopf));
    if (!orte) erg.Gelesen = false;
  }
  return erg;
}

}  // namespace

TUmfrageLesen LiesUmfrage(std::string_view text, const std::string& ordner)
{
  return Umfrage(LiesIni(text), ordner);
}

TUmfrageLesen LiesUmfrage(const std::string& pfad)
{
  std::error_code fehler;
  // The folder comes from the file's absolute path, and an error there is ignored.
  const fs::path ordner = fs::absolute(fs::path(pfad), fehler).parent_path();
  return Umfrage(LiesIniDatei(pfad), ordner.string());
}

std::string UmfrageText(const TUmfrage& u, const std::string& ordner)
{
  // format, all five report fields (even empty ones) and order are always written. Every place
  // always gets a file line.
  std::string t = "[survey]\nformat=1\n";
  if (!u.Sprache.empty()) t += "language=" + u.Sprache + "\n";
  for (const TFeld& f : Felder) t += std::string(f.Schluessel) + "=" + Maskiert(u.Angaben.*(f.Wert)) + "\n";
  t += std::string("order=") + (u.Rangfolge ? "rank" : "survey") + "\n";
  for (const TMessort& o : u.Messorte) {
    t += "\n[place]\n";
    if (!o.Name.empty()) t += "name=" + Maskiert(o.Name) + "\n";
    t += "file=" + Maskiert(Relativ(o.Datei, ordner)) + "\n";
    if (o.Stunden) t += "hours=" + StundenText(*o.Stunden) + "\n";
    if (!o.Vorher.empty()) t += "before=" + Maskiert(Relativ(o.Vorher, ordner)) + "\n";
    // An alignment given before its "before" log is kept for it.
    if (!o.Vorher.empty() || !(o.Abgleich == TAusrichtung{})) t += "align=" + AusrichtungText(o.Abgleich) + "\n";
  }
  return t;
}

void SchreibeUmfrage(const TUmfrage& u, const std::string& pfad)
{
  std::error_code fehler;
  // Paths are made relative to the folder of the target file, so they still resolve once the file
  // is stored there.
  const std::string ordner = fs::absolute(fs::path(pfad), fehler).parent_path().string();
  const std::string text = UmfrageText(u, ordner);
  SchreibeDateiSicher(pfad, [&text](std::ostream& aus) { aus << text; });
}

std::string MessortName(const TMessort& o, const std::string& titel)
{
  if (!o.Name.empty()) return o.Name;
  // The title is comma text, and only its first line is used when it is not empty.
  const std::vector<std::string> zeilen = SplitCommaText(titel);
  if (!zeilen.empty() && !zeilen.front().empty()) return zeilen.front();
  return fs::path(o.Datei).filename().string();
}
