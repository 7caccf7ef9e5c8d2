// Survey files, written by hand or mailed around: any bytes read without harm, at most
// MaxMessorte places each with a file, and what was read written and read back the same.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "ini.h"
#include "umfrage.h"
#include "utf8text.h"

namespace {

// The writer writes CR LF and a lone CR in a value as one line break.
std::string Zeilen(const std::string& s)
{
  std::string w;
  for (size_t i = 0; i < s.size(); ++i) {
    if (s[i] == '\r' && i + 1 < s.size() && s[i + 1] == '\n') continue;
    w += s[i] == '\r' ? '\n' : s[i];
  }
  return w;
}

bool Gleich(const TUmfrage& a, const TUmfrage& b)
{
  if (a.Sprache != b.Sprache || a.Rangfolge != b.Rangfolge || a.Messorte.size() != b.Messorte.size())
    return false;
  for (auto feld : {&TBerichtAngaben::Kunde, &TBerichtAngaben::Ort, &TBerichtAngaben::Datum,
                    &TBerichtAngaben::Zweck, &TBerichtAngaben::Befund})
    if (Zeilen(a.Angaben.*feld) != b.Angaben.*feld) return false;
  for (size_t i = 0; i < a.Messorte.size(); ++i) {
    const TMessort &x = a.Messorte[i], &y = b.Messorte[i];
    if (Zeilen(x.Name) != y.Name || Zeilen(x.Datei) != y.Datei || Zeilen(x.Vorher) != y.Vorher ||
        !(x.Stunden == y.Stunden) || !(x.Abgleich == y.Abgleich))
      return false;
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const TUmfrageLesen l = LiesUmfrage(text, "/ordner");
  // Text without [survey] and [place] is no survey at all.
  if (!l.Gelesen) {
    if (!l.Umfrage.Messorte.empty()) std::abort();
    return 0;
  }
  if (l.Umfrage.Messorte.size() > MaxMessorte) std::abort();
  // The reader's kept messages and the count of the rest, then ours said first.
  if (l.Meldungen.size() > MaxIniMeldungen + 3) std::abort();
  for (const TMessort& o : l.Umfrage.Messorte)
    if (o.Datei.empty() || o.Datei.front() != '/' || !IstUTF8(o.Datei) || !IstUTF8(o.Name)) std::abort();
  const TUmfrageLesen zurueck = LiesUmfrage(UmfrageText(l.Umfrage, "/ordner"), "/ordner");
  if (!zurueck.Meldungen.empty() || !Gleich(l.Umfrage, zurueck.Umfrage)) std::abort();
  return 0;
}
