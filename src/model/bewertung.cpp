#include "bewertung.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <vector>

#include "datumzeit.h"
#include "einheiten.h"
#include "parallel.h"

namespace {

bool Ziffern(std::string_view s, size_t pos, int& wert)
{
  if (pos + 2 > s.size() || s[pos] < '0' || s[pos] > '9' || s[pos + 1] < '0' || s[pos + 1] > '9')
    return false;
  wert = (s[pos] - '0') * 10 + (s[pos + 1] - '0');
  return true;
}

// "hh:mm" at `pos`, as milliseconds after midnight; −1 when it is not that.
int32_t Uhrzeit(std::string_view s, size_t pos)
{
  int h = 0, m = 0;
  if (!Ziffern(s, pos, h) || pos + 2 >= s.size() || s[pos + 2] != ':' || !Ziffern(s, pos + 3, m) ||
      h > 23 || m > 59)
    return -1;
  return (h * 60 + m) * 60000;
}

}  // namespace

std::optional<TStunden> LiesStunden(std::string_view text)
{
  if (text.size() != 11 || text[5] != '-') return std::nullopt;
  const int32_t von = Uhrzeit(text, 0), bis = Uhrzeit(text, 6);
  if (von < 0 || bis < 0 || von == bis) return std::nullopt;
  return TStunden{von, bis};
}

std::string StundenText(const TStunden& s)
{
  std::string text;
  for (const int32_t ms : {s.Von, s.Bis}) {
    const int minuten = ms / 60000 % 1440;
    const int h = minuten / 60, m = minuten % 60;
    if (!text.empty()) text += '-';
    text += {char('0' + h / 10), char('0' + h % 10), ':', char('0' + m / 10), char('0' + m % 10)};
  }
  return text;
}

int Band(double betrag, const std::array<double, 3>& t)
{
  // The thresholds ascend, so the count of those reached is the band; no branch in the loop.
  return int(betrag >= t[0]) + int(betrag >= t[1]) + int(betrag >= t[2]);
}

namespace {

enum TZeilenArt : uint8_t { za_bewertet = 0, za_markiert = 1, za_ausserhalb = 2 };

// What of a range is assessed is the same for every channel: which rows the meter flagged or
// the hours leave out, and the rows' spacing.
struct TZeilenwahl {
  int64_t A = 0, E = -1;     // the rows of the range inside the time base
  std::vector<uint8_t> Art;  // TZeilenArt per row from A
  double Intervall = 0;
};

TZeilenwahl Zeilenwahl(const TMessung& m, int32_t von, int32_t bis,
                       const std::optional<TStunden>& stunden)
{
  TZeilenwahl z;
  z.A = std::max<int64_t>(von, 0);
  z.E = std::min<int64_t>(bis, static_cast<int64_t>(m.Zeiten.size()) - 1);
  if (z.A > z.E) return z;
  const auto a = static_cast<size_t>(z.A), n = static_cast<size_t>(z.E - z.A + 1);
  z.Art.assign(n, za_bewertet);
  uint8_t* art = z.Art.data();
  // A row the meter flagged is flagged in any channel (a sum channel's markers stay clear).
  for (const auto& k : m.Kanaele) {
    if (k->Marken.size() <= a) continue;
    const uint8_t* marken = k->Marken.data() + a;
    const size_t anzahl = std::min(n, k->Marken.size() - a);
    for (size_t i = 0; i < anzahl; ++i) art[i] |= uint8_t(marken[i] != 0);
  }
  if (stunden)
    for (size_t i = 0; i < n; ++i)
      if (!stunden->Enthaelt(TagesMSek(m.Zeiten[a + i]))) art[i] = za_ausserhalb;

  // The median spacing, which a gap in the log does not move.
  if (n > 1) {
    const size_t anzahl = n - 1;
    const std::unique_ptr<double[]> abstand(new double[anzahl]);  // every one written below
    for (size_t i = 0; i < anzahl; ++i) abstand[i] = m.Zeiten[a + i + 1] - m.Zeiten[a + i];
    double* const mitte = abstand.get() + anzahl / 2;
    std::nth_element(abstand.get(), mitte, abstand.get() + anzahl);
    z.Intervall = *mitte;
    if (anzahl % 2 == 0)  // the mean of the two middle ones
      z.Intervall = (z.Intervall + *std::max_element(abstand.get(), mitte)) / 2;
  }
  return z;
}

TBewertung Kopf(const TMessung& m, int32_t kanal)
{
  TBewertung b;
  b.Kanal = kanal;
  if (const TKanal* k = m.Kanal(kanal)) {
    b.EinheitCode = k->GetEinheitCode();
    for (int j = 0; j < 3; ++j) b.Schwellen[size_t(j)] = Bewertungsschwellen(b.EinheitCode, j);
    b.MitSchwellen = b.Schwellen[0] > 0;
  }
  return b;
}

void Rechne(const TKanal& k, const TZeilenwahl& z, TBewertung& b)
{
  b.Intervall = z.Intervall;
  const int64_t e = std::min<int64_t>(z.E, k.Anzahl() - 1);
  if (z.A > e) return;
  const auto n = static_cast<size_t>(e - z.A + 1);
  const float* werte = k.Werte.data() + z.A;
  const uint8_t* art = z.Art.data();

  // One pass: the magnitudes kept for the percentile, extremes, sum and band counts.
  const std::unique_ptr<float[]> betraege(new float[n]);  // filled up to `anzahl`
  size_t anzahl = 0;
  double summe = 0;
  float min = std::numeric_limits<float>::infinity(), max = 0;
  std::array<int64_t, 4> proBand{};
  for (size_t i = 0; i < n; ++i) {
    if (art[i] == za_ausserhalb) continue;
    ++b.Zeilen;
    if (art[i] == za_markiert) {
      ++b.Markiert;
      continue;
    }
    const float v = std::fabs(werte[i]);
    if (std::isnan(v)) continue;  // no magnitude to assess
    betraege[anzahl++] = v;
    summe += double(v);
    min = std::min(min, v);
    max = std::max(max, v);
    ++proBand[size_t(Band(double(v), b.Schwellen))];
  }
  b.N = static_cast<int64_t>(anzahl);
  if (b.N == 0) return;

  b.Min = double(min);
  b.Max = double(max);
  b.Mittel = summe / double(b.N);
  // Nearest rank: the ⌈0.95·N⌉-th smallest, in integers so that 0.95·N does not round.
  const auto rang = static_cast<size_t>((95 * b.N + 99) / 100);
  float* const p95 = betraege.get() + (rang - 1);
  std::nth_element(betraege.get(), p95, betraege.get() + anzahl);
  b.P95 = double(*p95);
  if (!b.MitSchwellen) return;

  b.Anzahl = proBand;
  int64_t bisher = 0;
  for (size_t j = 0; j < 4; ++j) {
    b.Anteil[j] = 100.0 * double(b.Anzahl[j]) / double(b.N);
    b.Dauer[j] = double(b.Anzahl[j]) * b.Intervall;
    if (b.Anzahl[j] > 0) b.HoechstesBand = int(j);
    bisher += b.Anzahl[j];
    if (b.Note < 0 && 100 * bisher >= 95 * b.N) b.Note = int(j);  // reaches 0.95·N
  }
}

}  // namespace

TBewertung Bewerte(const TMessung& m, int32_t kanal, int32_t von, int32_t bis,
                   const std::optional<TStunden>& stunden)
{
  TBewertung b = Kopf(m, kanal);
  if (const TKanal* k = m.Kanal(kanal)) Rechne(*k, Zeilenwahl(m, von, bis, stunden), b);
  return b;
}

std::vector<TBewertung> BewerteKanaele(const TMessung& m, const std::vector<int32_t>& kanaele,
                                       int32_t von, int32_t bis,
                                       const std::optional<TStunden>& stunden)
{
  const TZeilenwahl z = Zeilenwahl(m, von, bis, stunden);
  std::vector<TBewertung> r(kanaele.size());
  // Each task reads the shared row choice and its own channel, and writes only its own result.
  ParallelFuerSamples(kanaele.size(), z.E - z.A + 1, [&](size_t j) {
    r[j] = Kopf(m, kanaele[j]);
    if (const TKanal* k = m.Kanal(kanaele[j])) Rechne(*k, z, r[j]);
  });
  return r;
}
