/*
 * Builds the value table from the visible range ViewFrom..ViewTo. Rows come from comments or
 * recordings in that range, and each becomes an interval of sample indices found by nearest time.
 * One column of cells per shown channel follows, then the delimited text lines. The counting
 * helpers use the same row tests as the table, so StandardZeitpunkt chooses by what the table
 * would show. Without a valid visible range there are no rows, but the header line is still
 * written.
 */
#include "werttabelle.h"

#include <cmath>

#include "delimited.h"
#include "kommentar.h"
#include "utf8text.h"
#include "zahlformat.h"

namespace {

// A log of one sample shows it as the range 0..0.
bool SichtbarerBereich(const TMessung& m)
{
  // This also keeps the Zeiten indexing in IstAudioZeile inside the list.
  return m.ViewFrom >= 0 && m.ViewFrom <= m.ViewTo &&
         static_cast<size_t>(m.ViewTo) < m.Zeiten.size();
}

// Removed comments (empty text) keep their position but no longer count as moments.
bool IstKommentarZeile(const TMessung& m, const TDispKommentar& k)
{
  return !k.Text.empty() && k.Position >= m.ViewFrom && k.Position <= m.ViewTo;
}

bool IstAudioZeile(const TMessung& m, const TWaveFile& w)
{
  // A recording counts when it overlaps the view: it ends at or after the first visible time and
  // starts at or before the last.
  return w.Endzeit >= m.Zeiten[static_cast<size_t>(m.ViewFrom)] &&
         w.Startzeit <= m.Zeiten[static_cast<size_t>(m.ViewTo)];
}

std::string OhneVerzeichnis(const std::string& pfad)
{
  // Both '/' and '\\' count as separators here.
  const size_t p = pfad.find_last_of("/\\");
  return p == std::string::npos ? pfad : pfad.substr(p + 1);
}

double Zelle(const TKanal& k, TWertArt art, int32_t a, int32_t b)
{
  const int32_t n = k.Anzahl();
  if (n == 0) return 0;
  // The indices are forced into the channel, with b never below a.
  a = std::clamp(a, 0, n - 1);
  b = std::clamp(b, a, n - 1);
  const std::vector<float>& w = k.Werte;
  if (art == wt_moment || a == b) return w[static_cast<size_t>(a)];
  switch (art) {
    case wt_maximum: {
      double v = 0;
      // The maximum goes by magnitude and keeps the sign. With >= a later equal magnitude wins: 3,
      // -5, 5 gives 5. v starts at 0, so all zeros give 0.
      for (int32_t i = a; i <= b; ++i)
        if (std::fabs(w[static_cast<size_t>(i)]) >= std::fabs(v)) v = w[static_cast<size_t>(i)];
      return v;
    }
    case wt_mittel: {
      double s = 0;
      for (int32_t i = a; i <= b; ++i) s += w[static_cast<size_t>(i)];
      // This is the plain mean of the b - a + 1 samples.
      return s / (b - a + 1);
    }
    case wt_minimum: {
      double v = w[static_cast<size_t>(a)];
      // The minimum also goes by magnitude and starts at the first sample; a later equal magnitude
      // wins, so 2, -1, 1 gives 1.
      for (int32_t i = a; i <= b; ++i)
        if (std::fabs(w[static_cast<size_t>(i)]) <= std::fabs(v)) v = w[static_cast<size_t>(i)];
      return v;
    }
    default:
      return w[static_cast<size_t>(a)];
  }
}

}  // namespace

int32_t NaechsteProbe(const std::vector<TDateTime>& zeiten, TDateTime t, int32_t lo, int32_t hi)
{
  if (lo < 0 || hi < lo || static_cast<size_t>(hi) >= zeiten.size()) return -1;
  // The search narrows lo..hi to two neighbours around t and returns an exact hit at once. With
  // times 0, 1, 2, 3 and t = 1.6 it ends at 1..2, and 2 is nearer. A t outside the range ends at
  // the nearer end.
  while (hi - lo > 1) {
    const int32_t mid = lo + (hi - lo) / 2;
    const TDateTime z = zeiten[static_cast<size_t>(mid)];
    if (z == t) return mid;
    if (z < t)
      lo = mid;
    else
      hi = mid;
  }
  const double dlo = std::fabs(t - zeiten[static_cast<size_t>(lo)]);
  const double dhi = std::fabs(zeiten[static_cast<size_t>(hi)] - t);
  return dlo <= dhi ? lo : hi;
}

std::string FormatZahl(char trenner, double x)
{
  // Negative numbers are all below 0.1 and get 5 decimals; 12.345 gets 2.
  const int stellen = x < 0.1 ? 5 : x < 1 ? 4 : x < 10 ? 3 : x < 100 ? 2 : 1;
  std::string s = FormatFixed(x, stellen, 0, '.');
  // Both '.' and ',' become `trenner`, whichever one FormatFixed wrote.
  for (char& c : s)
    if (c == '.' || c == ',') c = trenner;
  return s;
}

int ZaehleKommentarZeilen(const TMessung& m)
{
  if (!SichtbarerBereich(m)) return 0;
  int n = 0;
  for (const TDispKommentar& k : m.Kommentare) n += IstKommentarZeile(m, k);
  return n;
}

int ZaehleAudioZeilen(const TMessung& m)
{
  if (!SichtbarerBereich(m)) return 0;
  int n = 0;
  for (const auto& w : m.Audiodateien) n += IstAudioZeile(m, *w);
  return n;
}

TZeitpunktArt StandardZeitpunkt(const TMessung& m)
{
  return ZaehleAudioZeilen(m) > ZaehleKommentarZeilen(m) ? zp_audioanfang : zp_kommentar;
}

std::string TWerttabelle::Text() const
{
  std::string s;
  for (const std::string& z : Textzeilen) {
    s += z;
    s += '\n';
  }
  return s;
}

TWerttabelle BerechneWerttabelle(const TMessung& m, const TWerttabOptionen& o)
{
  TWerttabelle t;
  // For the current value both ends search the same time.
  const double dauer = o.WertArt == wt_moment ? 0 : o.Dauer;
  const int32_t letzter = static_cast<int32_t>(m.Zeiten.size()) - 1;

  auto zeileHinzu = [&](const std::string& bezeichnung, TDateTime zeit) {
    TWerttabZeile z;
    // Seconds become days. With the defaults a moment t gives the interval from t - 3 s to t - 0.1
    // s, searched only inside the view.
    z.Erster = NaechsteProbe(m.Zeiten, zeit + o.Verzoegerung / 86400.0, m.ViewFrom, m.ViewTo);
    z.Letzter =
        NaechsteProbe(m.Zeiten, zeit + (o.Verzoegerung + dauer) / 86400.0, m.ViewFrom, m.ViewTo);
    // A -1 from NaechsteProbe becomes 0.
    z.Erster = std::clamp(z.Erster, 0, std::max(0, letzter));
    z.Letzter = std::clamp(z.Letzter, 0, std::max(0, letzter));
    z.Bezeichnung = bezeichnung;
    t.Zeilen.push_back(std::move(z));
  };

  if (SichtbarerBereich(m)) {
    if (o.Zeitpunkt == zp_kommentar) {
      for (const TDispKommentar& k : m.Kommentare)
        if (IstKommentarZeile(m, k))
          zeileHinzu(KommentarText(k.Text), m.Zeiten[static_cast<size_t>(k.Position)]);
    } else {
      for (const auto& w : m.Audiodateien) {
        if (!IstAudioZeile(m, *w)) continue;
        // zp_audioende, and any other value, takes the recording's end.
        const TDateTime zeit = o.Zeitpunkt == zp_audioanfang  ? w->Startzeit
                               : o.Zeitpunkt == zp_audiomitte ? (w->Startzeit + w->Endzeit) / 2
                                                              : w->Endzeit;
        zeileHinzu(OhneVerzeichnis(w->Dateiname), zeit);
      }
    }
  }

  // Angezeigt has MaxKanaele entries, so higher channels never get a column.
  for (int32_t i = 0; i < m.KanalAnzahl() && i < MaxKanaele; ++i)
    if (m.Angezeigt[static_cast<size_t>(i)]) t.Kanaele.push_back(i);
  for (const int32_t i : t.Kanaele) {
    std::vector<double> spalte;
    spalte.reserve(t.Zeilen.size());
    for (const TWerttabZeile& z : t.Zeilen)
      spalte.push_back(Zelle(*m.Kanal(i), o.WertArt, z.Erster, z.Letzter));
    t.Tabellenwerte.push_back(std::move(spalte));
  }

  // The label column added to each row has no header.
  std::vector<std::string> items{"Datum Uhrzeit"};
  for (const int32_t i : t.Kanaele) items.push_back(m.Kanal(i)->GetName());
  t.Textzeilen.push_back(GueltigesUTF8(JoinDelimited(items, o.Spaltentrenner)));
  for (size_t r = 0; r < t.Zeilen.size(); ++r) {
    // The row shows the time of the interval's first sample, not the moment itself.
    const TDateTime zeit = m.Zeiten[static_cast<size_t>(t.Zeilen[r].Erster)];
    items.clear();
    items.push_back(o.DatumText ? o.DatumText(zeit) : FormatDateTime("dd.mm.yyyy hh:nn:ss", zeit));
    for (const auto& spalte : t.Tabellenwerte)
      items.push_back(FormatZahl(o.Dezimaltrenner, spalte[r]));
    items.push_back(t.Zeilen[r].Bezeichnung);
    t.Textzeilen.push_back(GueltigesUTF8(JoinDelimited(items, o.Spaltentrenner)));
  }
  return t;
}
