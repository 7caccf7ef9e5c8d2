/*
 * Turns a measurement into CSV text and a CSV file. SchreibeCSV builds the header and one line per
 * row in a buffer, and hands the buffer to a callback whenever it reaches Portion bytes and once
 * at the end. SpeichereCSV first checks the range with ExportHindernis, then streams that output
 * into a QSaveFile and commits it. A row's remarks come from Anmerkungen, a row-sorted list of
 * audio names and comment texts read alongside the rows, plus "E" from Fehlerhaft.
 */
#include "csvexport.h"

#include <QSaveFile>
#include <QString>
#include <algorithm>
#include <charconv>
#include <cmath>
#include <utility>
#include <vector>

#include "datumzeit.h"
#include "kommentar.h"
#include "utf8text.h"

namespace {

// One MiB: the buffer is handed on once it reaches this size.
constexpr size_t Portion = 1 << 20;

// Only '/' separates folders: "rec/a.wav" gives "a.wav"; a name without '/' is returned whole.
std::string Dateiteil(const std::string& pfad)
{
  const size_t t = pfad.find_last_of('/');
  return t == std::string::npos ? pfad : pfad.substr(t + 1);
}

std::string KommentarAnzeige(const std::string& stored)
{
  // A stored text starting with c or C is split by KommentarZeilen, empty lines dropped and the
  // rest joined by " / "; any other text, empty included, goes through KommentarText.
  const char art = stored.empty() ? '\0' : stored[0];
  if (art != 'c' && art != 'C') return KommentarText(stored);
  std::string text;
  for (const std::string& z : KommentarZeilen(stored)) {
    if (z.empty()) continue;
    if (!text.empty()) text += " / ";
    text += z;
  }
  return text;
}

// The audio names and comment texts of the rows Von..Bis, in row order (audio first).
std::vector<std::pair<int32_t, std::string>> Anmerkungen(const TMessung& m, const TBereich& b)
{
  std::vector<std::pair<int32_t, std::string>> a;
  for (const auto& w : m.Audiodateien)
    if (w->Startindex >= b.Von && w->Startindex <= b.Bis)
      a.emplace_back(w->Startindex, Dateiteil(w->Dateiname));
  for (const TDispKommentar& k : m.Kommentare)
    if (!k.Text.empty() && k.Position >= b.Von && k.Position <= b.Bis) {
      std::string text = KommentarAnzeige(k.Text);
      if (!text.empty()) a.emplace_back(k.Position, std::move(text));
    }
  // Audio names are added before comments, and the stable sort keeps that order within one row.
  std::stable_sort(a.begin(), a.end(),
                   [](const auto& x, const auto& y) { return x.first < y.first; });
  return a;
}

bool Fehlerhaft(const TMessung& m, int32_t zeile)
{
  // A channel whose mark list ends before the row does not count; any channel marking the row
  // makes it faulty.
  for (const auto& k : m.Kanaele)
    if (static_cast<size_t>(zeile) < k->Marken.size() && k->Marken[static_cast<size_t>(zeile)])
      return true;
  return false;
}

void Anhaengen(std::string& bem, std::string_view teil)
{
  if (!bem.empty()) bem += " | ";
  bem += teil;
}

}  // namespace

std::string FloatText(float x, char dezimal)
{
  char buf[64];
  const float a = std::fabs(x);
  // Plain decimals for the values a meter shows; exponents only far outside them.
  const bool fest = a == 0 || (a >= 1e-6f && a < 1e15f);
  const auto r = fest ? std::to_chars(buf, buf + sizeof buf, x, std::chars_format::fixed)
                      : std::to_chars(buf, buf + sizeof buf, x);
  std::string s(buf, r.ptr);
  if (dezimal != '.') std::replace(s.begin(), s.end(), '.', dezimal);
  return s;
}

std::string CSVFeld(std::string_view roh, char trenner)
{
  const std::string text = GueltigesUTF8(roh);
  // A field without the separator, a quote, CR or LF is returned unchanged. Otherwise a"b is
  // written as "a""b".
  if (text.find_first_of(std::string{trenner, '"', '\r', '\n'}) == std::string::npos) return text;
  std::string s = "\"";
  for (char c : text) {
    s += c;
    if (c == '"') s += '"';
  }
  return s + "\"";
}

std::string Zeilenbemerkung(const TMessung& m, int32_t zeile)
{
  std::string bem;
  // A one-row range collects just this row's remarks.
  for (const auto& [pos, text] : Anmerkungen(m, {zeile, zeile})) Anhaengen(bem, text);
  if (Fehlerhaft(m, zeile)) Anhaengen(bem, "E");
  return bem;
}

void SchreibeCSV(const TMessung& m, const TCSVOptionen& o,
                 const std::function<void(std::string_view)>& ausgabe)
{
  const char t = o.Feldtrenner;
  const std::vector<int32_t> kanaele = AngezeigteKanaele(m);
  std::string buf;
  // The UTF-8 byte order mark.
  if (o.Bytereihenfolge) buf += "\xEF\xBB\xBF";
  buf += CSVFeld(Sprachtext(wZeit), t);
  for (int32_t i : kanaele) {
    const TKanal& k = *m.Kanal(i);
    buf += t;
    buf += CSVFeld(k.GetName() + " [" + k.GetEinheit() + "]", t);
  }
  buf += t;
  buf += CSVFeld(Sprachtext(wBemerkungen), t);
  buf += "\r\n";

  // Clamped to the rows that exist: a range of -5..100 on 10 rows writes rows 0..9; an empty range
  // writes only the header.
  const TBereich b{std::max<int32_t>(0, o.Bereich.Von),
                   std::min<int32_t>(o.Bereich.Bis, static_cast<int32_t>(m.Zeiten.size()) - 1)};
  const auto anm = Anmerkungen(m, b);
  // Index into anm. Because anm is sorted and holds only rows in b, each row takes its entries
  // from a onward, and a never moves back.
  size_t a = 0;
  std::string bem;
  for (int32_t z = b.Von; z <= b.Bis; ++z) {
    AppendDateTime(buf, "yyyy-mm-ddThh:nn:ss.zzz", m.Zeiten[static_cast<size_t>(z)]);
    for (int32_t i : kanaele) {
      const TKanal& k = *m.Kanal(i);
      buf += t;
      // A channel with fewer values than the row number gets an empty field.
      if (z < k.Anzahl()) {
        // A decimal comma in a comma-separated file needs quotes.
        const std::string v = FloatText(k.Werte[static_cast<size_t>(z)], o.Dezimalzeichen);
        // Example: with ',' as both separator and decimal sign, 0.5 is written as "0,5" in quotes.
        buf += t == o.Dezimalzeichen ? CSVFeld(v, t) : v;
      }
    }
    buf += t;
    bem.clear();
    for (; a < anm.size() && anm[a].first == z; ++a) Anhaengen(bem, anm[a].second);
    if (Fehlerhaft(m, z)) Anhaengen(bem, "E");
    buf += CSVFeld(bem, t);
    buf += "\r\n";
    if (buf.size() >= Portion) {
      ausgabe(buf);
      buf.clear();
    }
  }
  // Hands on the rest, which may be empty when the last portion ended exactly on a row.
  ausgabe(buf);
}

std::string ExportHindernis(const TMessung& m, const TBereich& b)
{
  // The range is checked first, so an empty range is reported even when no channel is shown.
  if (b.Leer() || b.Von < 0 || static_cast<size_t>(b.Bis) >= m.Zeiten.size())
    return Sprachtext(wBereichLeer);
  if (AngezeigteKanaele(m).empty()) return Sprachtext(wKeinKanalAngezeigt);
  return {};
}

TExportErgebnis SpeichereCSV(const TMessung& m, const TCSVOptionen& o, const std::string& pfad)
{
  TExportErgebnis erg;
  erg.Meldung = ExportHindernis(m, o.Bereich);
  if (!erg.Meldung.empty()) return erg;
  auto fehler = [&](const QString& grund) {
    erg.Meldung = SprachtextMit(wNichtGeschrieben, {pfad, grund.toStdString()});
    return erg;
  };
  QSaveFile f(QString::fromStdString(pfad));
  // Unbuffered, so that a short write (a full disk) is seen here and not lost in a flush.
  if (!f.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) return fehler(f.errorString());
  bool ok = true;
  SchreibeCSV(m, o, [&](std::string_view s) {
    // After the first short write ok stays false, and later portions are dropped instead of
    // written.
    if (ok && f.write(s.data(), static_cast<qint64>(s.size())) != static_cast<qint64>(s.size()))
      ok = false;
  });
  if (!ok) {
    // The reason is read before cancelWriting, which discards the temporary file.
    const QString grund = f.errorString();
    f.cancelWriting();
    return fehler(grund);
  }
  // commit puts the complete file in place of the target; until then an existing file is
  // unchanged.
  if (!f.commit()) return fehler(f.errorString());
  erg.Geschrieben = true;
  return erg;
}
