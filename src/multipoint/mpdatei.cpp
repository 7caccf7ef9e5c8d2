/*
 * Reads multi-point files into data sets. LeseMPDatei opens the path, and the stream overload
 * reads the bytes up to a size limit. The text overload parses a semicolon-separated header: its
 * first field holds one unit code per channel, channel names start at field 2, and one field
 * beyond the names is not a channel. Each following line gives one point's values per channel. The
 * point count comes from a ".4pm" or ".6pm" extension, otherwise from the number of point lines,
 * and the sets are then regrouped by unit. Errors come back in TMPLesergebnis with a message, a
 * kind and a line, and data sets created before an error stay in the result.
 */
#include "mpdatei.h"

#include <cerrno>
#include <charconv>
#include <cstring>
#include <fstream>
#include <istream>

#include "delimited.h"
#include "einheiten.h"
#include "sprache.h"

namespace {

std::string_view Erweiterung(std::string_view name)
{
  const size_t punkt = name.find_last_of('.');
  if (punkt == std::string_view::npos) return {};
  const std::string_view ext = name.substr(punkt);
  // A slash after the last dot means the dot belongs to a folder name, so there is no extension.
  if (ext.find('/') != std::string_view::npos) return {};
  return ext;
}

char Gross(char c)
{
  return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

bool IstZiffer(char c)
{
  return c >= '0' && c <= '9';
}

// Splits `daten` into lines at LF, dropping a CR before it; the last line needs no LF.
class TZeilen {
 public:
  explicit TZeilen(std::string_view daten) : daten_(daten) {}
  bool Naechste(std::string_view& zeile)
  {
    // Data ending in LF yields no empty line after the last one.
    if (pos_ >= daten_.size()) return false;
    size_t ende = daten_.find('\n', pos_);
    if (ende == std::string_view::npos) ende = daten_.size();
    zeile = daten_.substr(pos_, ende - pos_);
    pos_ = ende + 1;
    if (!zeile.empty() && zeile.back() == '\r') zeile.remove_suffix(1);
    ++nummer_;
    return true;
  }
  int Nummer() const { return nummer_; }

 private:
  std::string_view daten_;
  size_t pos_ = 0;
  int nummer_ = 0;
};

}  // namespace

bool IstMPDateiname(std::string_view dateiname)
{
  const std::string_view ext = Erweiterung(dateiname);
  // Checks the second and third characters after the dot without regard to case, e.g. "x.9pm" →
  // true.
  return ext.size() >= 4 && Gross(ext[2]) == 'P' && Gross(ext[3]) == 'M';
}

int MPPunktzahl(std::string_view dateiname, int punktzeilen)
{
  const std::string_view ext = Erweiterung(dateiname);
  // Only a four-character extension fixes the count: ".4pm" gives 4 and ".6pm" gives 6. Otherwise
  // the number of point lines is used, e.g. 9 lines give 9.
  if (ext.size() == 4 && Gross(ext[2]) == 'P' && Gross(ext[3]) == 'M') {
    if (ext[1] == '4') return 4;
    if (ext[1] == '6') return 6;
  }
  return punktzeilen;
}

double MPZahl(std::string_view feld)
{
  size_t i = 0;
  while (i < feld.size() && (feld[i] == ' ' || feld[i] == '\t')) ++i;
  std::string text(feld.substr(i));
  // A decimal comma is accepted: "1,5" is read as 1.5.
  for (char& c : text)
    if (c == ',') c = '.';
  // Check the whole form first: from_chars alone would also take "inf", "nan" and hex.
  size_t k = 0;
  // The sign is handled here and from_chars starts after it, because from_chars rejects a leading
  // '+'.
  const bool minus = k < text.size() && text[k] == '-';
  if (k < text.size() && (text[k] == '+' || text[k] == '-')) ++k;
  const size_t anfang = k;
  size_t ziffern = 0;
  while (k < text.size() && IstZiffer(text[k])) ++k, ++ziffern;
  if (k < text.size() && text[k] == '.') {
    ++k;
    while (k < text.size() && IstZiffer(text[k])) ++k, ++ziffern;
  }
  // Input without a digit gives 0, e.g. "" or ".".
  if (ziffern == 0) return 0;
  if (k < text.size() && (text[k] == 'e' || text[k] == 'E')) {
    ++k;
    if (k < text.size() && (text[k] == '+' || text[k] == '-')) ++k;
    if (k >= text.size() || !IstZiffer(text[k])) return 0;
    while (k < text.size() && IstZiffer(text[k])) ++k;
  }
  // Any trailing text, blanks included, gives 0.
  if (k != text.size()) return 0;
  double v = 0;
  const char* a = text.data() + anfang;
  const auto res = std::from_chars(a, text.data() + text.size(), v);
  // Out-of-range values such as "1e999" also give 0.
  if (res.ec != std::errc()) return 0;
  return minus ? -v : v;
}

// Moves data sets with the first set's unit code forward. The first match behind each other set is
// swapped into its place, so [A,B,A,B] becomes [A,A,B,B]. The order of the other units may change,
// e.g. [A,B,C,A] becomes [A,A,C,B].
void NachEinheitGruppieren(std::vector<std::unique_ptr<TMPDataSet>>& ds)
{
  const int n = static_cast<int>(ds.size());
  if (n == 0) return;
  const char erste = ds[0]->EinheitCode;
  for (int i = 1; i <= n - 2; ++i) {
    if (ds[i]->EinheitCode == erste) continue;
    for (int j = i + 1; j < n; ++j)
      if (ds[j]->EinheitCode == erste && ds[i]->EinheitCode != erste) std::swap(ds[i], ds[j]);
  }
}

TMPLesergebnis LeseMPDaten(std::string_view daten, std::string_view dateiname)
{
  TMPLesergebnis erg;
  if (daten.size() > MPMaxDateigroesse) {
    erg.Fehler = SprachtextMit(wMPZuGross, {std::to_string(MPMaxDateigroesse)});
    erg.Art = TMPFehler::ZuGross;
    return erg;
  }
  // A byte order mark would otherwise become the first channel's unit code.
  if (daten.substr(0, 3) == "\xEF\xBB\xBF") daten.remove_prefix(3);

  TZeilen zeilen(daten);
  std::string_view zeile;
  std::vector<std::string> felder;
  // Empty data is treated as an empty header line, which fails the check below.
  if (!zeilen.Naechste(zeile)) zeile = {};
  if (SplitDelimited(zeile, ';', felder) < 3) {
    erg.Fehler = "Bad Header " + std::string(zeile);
    erg.FehlerZeile = 1;
    erg.Art = TMPFehler::Kopf;
    erg.Zeile = zeile;
    return erg;
  }
  // n is the channel count; a header with 5 fields gives 2 channels, named by fields 2 and 3.
  const size_t n = felder.size() - 3;
  if (n > static_cast<size_t>(MPMaxKanaele)) {
    erg.Fehler =
        SprachtextMit(wMPZuVieleKanaele, {std::to_string(n), std::to_string(MPMaxKanaele)});
    erg.FehlerZeile = 1;
    erg.Art = TMPFehler::ZuVieleKanaele;
    return erg;
  }

  // Channels beyond the unit letters get a blank as unit code.
  const std::string& codes = felder[0];
  erg.Datensaetze.reserve(n);
  for (size_t i = 0; i < n; ++i) {
    auto ds = std::make_unique<TMPDataSet>();
    // Each character of field 0 is the unit code of one channel, in order.
    ds->EinheitCode = i < codes.size() ? codes[i] : ' ';
    ds->Bezeichnung = felder[i + 2] + " [" + EinheitText(ds->EinheitCode) + "]";
    for (int k = 1; k <= 3; ++k) ds->SetSchwelle(k, Bewertungsschwellen(ds->EinheitCode, k - 1));
    erg.Datensaetze.push_back(std::move(ds));
  }

  int p = 0;
  if (!zeilen.Naechste(zeile)) {
    erg.Fehler = "not enought points";
    erg.FehlerZeile = 2;
    erg.Art = TMPFehler::KeinPunkt;
    return erg;
  }
  // The line is checked first, so an 11th point line is reported as too many points.
  do {
    if (p >= MPMaxPunkte) {
      erg.Fehler = "to many points";
      erg.FehlerZeile = zeilen.Nummer();
      erg.Art = TMPFehler::ZuVielePunkte;
      return erg;
    }
    const size_t k = SplitDelimited(zeile, ';', felder);
    // Every point line needs the n channel fields after the two leading ones; with no channels any
    // line is accepted.
    if (n > 0 && k < n + 2) {
      erg.Fehler = SprachtextMit(wFelderErwartet, {std::to_string(zeilen.Nummer()),
                                                   std::to_string(k), std::to_string(n + 2)}) +
                   "\n" + std::string(zeile);
      erg.FehlerZeile = zeilen.Nummer();
      erg.Art = TMPFehler::ZuWenigFelder;
      erg.Zeile = zeile;
      return erg;
    }
    for (size_t i = 0; i < n; ++i) erg.Datensaetze[i]->SetWert(p, MPZahl(felder[i + 2]));
    ++p;
  } while (zeilen.Naechste(zeile));

  // Reached only without an error; on error the sets keep Punktzahl 0 and their file order.
  const int punkte = MPPunktzahl(dateiname, p);
  for (auto& ds : erg.Datensaetze) ds->Punktzahl = punkte;
  NachEinheitGruppieren(erg.Datensaetze);
  return erg;
}

TMPLesergebnis LeseMPDaten(std::istream& in, std::string_view dateiname)
{
  // Read one byte more than allowed, so that a file too large is recognised as such.
  std::string daten;
  char puffer[65536];
  // Reading stops once more than the limit is held, so at most one block beyond it is read.
  while (daten.size() <= MPMaxDateigroesse) {
    in.read(puffer, sizeof puffer);
    if (in.gcount() <= 0) break;
    daten.append(puffer, static_cast<size_t>(in.gcount()));
  }
  // End of file sets only eof and fail; only bad counts as a read error.
  if (in.bad()) {
    TMPLesergebnis erg;
    erg.Fehler = "Read error";
    erg.Art = TMPFehler::Lesen;
    return erg;
  }
  return LeseMPDaten(std::string_view(daten), dateiname);
}

TMPLesergebnis LeseMPDatei(const std::string& pfad)
{
  std::ifstream in(pfad, std::ios::binary);
  if (!in) {
    TMPLesergebnis erg;
    erg.Fehler = SprachtextMit(wDateiNichtOeffnen, {pfad, std::strerror(errno)});
    erg.Art = TMPFehler::Oeffnen;
    return erg;
  }
  TMPLesergebnis erg = LeseMPDaten(in, pfad);
  // The generic read error is replaced by a message naming the path and the system's error text.
  if (erg.Fehler == "Read error")
    erg.Fehler = SprachtextMit(wDateiNichtLesen, {pfad, std::strerror(errno)});
  return erg;
}
