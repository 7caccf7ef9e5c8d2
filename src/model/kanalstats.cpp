// Statistics, histogram and edge scan of one channel.
//
// The samples are read twice: pass 1 takes the extremes and the sum (and scans the edges when
// the criterion is already known), pass 2 the deviations and the histogram. The sums run in
// sample order, so the results are those of the plain sequential formulas to the last bit.

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "kanal.h"
#include "zahlformat.h"

namespace {

constexpr double ZehntelSekundeInTagen = 0.01 / 86400.0;  // 1.1574074074074074e-07

// Nearest integer, halves to even, for the per-sample loops. No library call: a call inside a
// loop makes the compiler keep every running sum in memory.
inline int64_t RundeIndex(double x)
{
  // (x + 2^52) − 2^52 rounds halves to even like rint; beyond 2^52 every double is whole.
  constexpr double zwei52 = 4503599627370496.0;
  constexpr double grenze = 4.0e18;
  if (!(x == x)) return 0;
  if (x >= grenze) return static_cast<int64_t>(grenze);
  if (x <= -grenze) return -static_cast<int64_t>(grenze);
  if (x >= zwei52 || x <= -zwei52) return static_cast<int64_t>(x);
  return static_cast<int64_t>(x >= 0 ? (x + zwei52) - zwei52 : (x - zwei52) + zwei52);
}

// The bin of a sample, nearest(k × (x − min) / span) clamped to the bins, without a division
// per sample: the product with k / span differs from the quotient by a few ulps, which only
// matters right at a half, and there the quotient decides.
struct TKlassierer {
  double k, mn, spanne, faktor;
  int32_t letzte;

  int32_t Genau(double x) const
  {
    return static_cast<int32_t>(std::clamp<int64_t>(RundeIndex(k * (x - mn) / spanne), 0, letzte));
  }

  int32_t Schnell(double x) const { return std::clamp(NaechsteSchnell((x - mn) * faktor), 0, letzte); }

  // `Endlich`: x is finite and within min..max (true when the sum of the range is finite).
  // `Geprueft`: Vorpruefung() succeeded, so the product gives the bin except where `pruefen`
  // marks it.
  template <bool Endlich, bool Geprueft>
  int32_t Klasse(double x, const uint8_t* pruefen) const
  {
    const double r = (x - mn) * faktor;
    if constexpr (Endlich && Geprueft) {
      // x lies within min..max, so the bin is 0..k; k stands for the last bin (the caller adds
      // it there) and is never marked.
      const int32_t b = NaechsteSchnell(r);
      return pruefen[b] ? Genau(x) : b;
    }
    if (!Endlich && !(r >= -1e9 && r <= 1e9)) return Genau(x);
    int32_t b = NaechsteSchnell(r);
    if (!Geprueft && std::fabs(r - b) > 0.5 - 1e-9) return Genau(x);
    if (b < 0) b = 0;
    return b > letzte ? letzte : b;
  }

  // Finds where the product may give another bin than the quotient, for float samples. Both
  // are monotone and step from bin j to j + 1 between the same two floats unless a float lies
  // within a few ulps of the step; so it is enough to compare them on the floats around each
  // step, and mark the bins of those that differ. False when a step cannot be bracketed.
  bool Vorpruefung(std::vector<uint8_t>& pruefen) const
  {
    pruefen.assign(static_cast<size_t>(letzte) + 2, 0);
    const float unten = -std::numeric_limits<float>::infinity();
    const float oben = std::numeric_limits<float>::infinity();
    for (int32_t j = 0; j < letzte; ++j) {
      const double stelle = mn + (j + 0.5) / faktor;
      if (!(std::fabs(stelle) < 3.0e38)) return false;
      float lo = static_cast<float>(stelle), hi = lo;
      for (int n = 0; n < 3; ++n) lo = std::nextafter(lo, unten), hi = std::nextafter(hi, oben);
      if (Genau(lo) > j || Schnell(lo) > j || Genau(hi) <= j || Schnell(hi) <= j) return false;
      for (float x = lo; x <= hi; x = std::nextafter(x, oben))
        if (Genau(x) != Schnell(x)) pruefen[static_cast<size_t>(Schnell(x))] = 1;
    }
    return true;
  }

  // Nearest integer of a value well inside the int range, halves to even.
  static int32_t NaechsteSchnell(double r)
  {
#if defined(__SSE2__)
    return _mm_cvtsd_si32(_mm_set_sd(r));  // rounds by the current mode: to nearest, ties even
#else
    return static_cast<int32_t>(RundeIndex(r));
#endif
  }
};

// State of the edge detector between samples.
struct TKantenZustand {
  double prev = 0, prevPrev = 0;
  bool armed = true, inEdge = false;
  int64_t edgeCount = 0, peakCount = 0;
  double peakSum = 0;
};

// Where the edges' columns lie. The column of sample i is nearest((i − Von) / (Bis − Von) ×
// width); it only grows with i, so the samples where a column ends are found once per column,
// with the same formula, and the edges inside it need no division (a noisy channel has an
// edge every few samples).
struct TSpaltenlage {
  int64_t Spalte = 0, Ab = 1, Naechste = 0;  // column Spalte holds samples Ab .. Naechste − 1
};

int64_t FlankenSpalte(int64_t i, int32_t von, int32_t bis, int64_t len)
{
  return RundeIndex((static_cast<double>(i) - von) / (static_cast<double>(bis) - von) *
                    static_cast<double>(len));
}

// The column of sample i, and the first sample after i in a later column (Bis + 1 when none).
[[gnu::noinline]] TSpaltenlage SucheFlankenSpalte(int32_t i, int32_t von, int32_t bis, int64_t len)
{
  TSpaltenlage s;
  s.Spalte = FlankenSpalte(i, von, bis, len);
  s.Ab = i;
  const double schaetzung =
      von + std::ceil((static_cast<double>(s.Spalte) + 0.5) * (static_cast<double>(bis) - von) /
                      static_cast<double>(std::max<int64_t>(len, 1)));
  int64_t j = std::clamp<int64_t>(
      std::isfinite(schaetzung) ? static_cast<int64_t>(std::clamp(schaetzung, -1e15, 1e15))
                                : int64_t{bis} + 1,
      int64_t{i} + 1, int64_t{bis} + 1);
  while (j > int64_t{i} + 1 && FlankenSpalte(j - 1, von, bis, len) > s.Spalte) --j;
  while (j <= bis && FlankenSpalte(j, von, bis, len) <= s.Spalte) ++j;
  s.Naechste = j;
  return s;
}

// One pass over v[von+1..bis]: extremes and sum (`MitStats`) and the edge scan (`MitKanten`).
// All state lives in locals during the loop, so nothing waits on memory.
template <bool MitStats, bool MitKanten, typename Test>
void Durchlauf1(const float* v, int32_t von, int32_t bis, double& mnAus, double& mxAus,
                double& sumAus, TKantenZustand& zAus, std::vector<bool>& flanken,
                const Test& test)
{
  double mn = mnAus, mx = mxAus, sum = sumAus;
  double prev = zAus.prev, prevPrev = zAus.prevPrev, peakSum = zAus.peakSum;
  bool armed = zAus.armed, inEdge = zAus.inEdge;
  int64_t edgeCount = zAus.edgeCount, peakCount = zAus.peakCount;
  const auto len = static_cast<int64_t>(flanken.size());
  TSpaltenlage lage;
  for (int32_t i = von + 1; i <= bis; ++i) {
    const double cur = v[i];
    if constexpr (MitStats) {
      sum += cur;
      // "if v ≤ Min then Min := v" written so that it compiles to one min instruction.
      mn = mn < cur ? mn : cur;
      mx = mx > cur ? mx : cur;
    }
    if constexpr (MitKanten) {
      armed |= cur < prev;  // every falling step re-arms the detector
      if (armed & test(prev, cur)) {
        // Marks the column of the edge; none when it lies outside (i = Bis).
        if (i < lage.Ab || i >= lage.Naechste) lage = SucheFlankenSpalte(i, von, bis, len);
        if (lage.Spalte >= 0 && lage.Spalte < len) {
          flanken[static_cast<size_t>(lage.Spalte)] = true;
          ++edgeCount;
        }
        armed = false;
        inEdge = true;
      }
      if (inEdge) {
        if (prevPrev <= prev && cur < prev) {  // first local maximum after the edge
          ++peakCount;
          peakSum += prev;
          inEdge = false;
        }
      }
      prevPrev = prev;
      prev = cur;
    }
  }
  mnAus = mn, mxAus = mx, sumAus = sum;
  zAus = TKantenZustand{prev, prevPrev, armed, inEdge, edgeCount, peakCount, peakSum};
}

// The edge scan alone, for a threshold that pass 2 has only just decided.
template <typename Test>
void Kantenlauf(const float* v, int32_t von, int32_t bis, TKantenZustand& z,
                std::vector<bool>& flanken, const Test& test)
{
  double mn = 0, mx = 0, sum = 0;
  Durchlauf1<false, true>(v, von, bis, mn, mx, sum, z, flanken, test);
}

// Runs `f` with the criterion of `p` as a callable, so that the loops switch once, not per sample.
template <typename F>
void MitKriterium(const TKanalStatParams& p, double intervall, F&& f)
{
  const double s = p.Schwelle;
  switch (p.Art) {
    case fs_absAnst: f([s](double a, double b) { return b - a > s; }); break;
    case fs_relAnst: f([s](double a, double b) { return b > a * s; }); break;
    case fs_steigung:
      if (std::fabs(intervall) <= ZehntelSekundeInTagen) {
        f([](double, double) { return false; });
      } else {
        const double nenner = intervall * 3600 * 24;
        f([s, nenner](double a, double b) { return (b - a) / nenner > s; });
      }
      break;
    case fs_schwelle: f([s](double a, double b) { return (a < s) & (b > s); }); break;
    default: f([](double, double) { return false; }); break;
  }
}

}  // namespace

bool IsEdge(const TKanalStatParams& p, double prev, double cur, double intervall)
{
  bool r = false;
  MitKriterium(p, intervall, [&](const auto& test) { r = test(prev, cur); });
  return r;
}

bool BerechneKanalstats(const std::vector<float>& werte, TKanalStatParams& params,
                        double zeitschritt, TKanalstats& stats)
{
  const int32_t von = params.Von, bis = params.Bis;
  if (!(von < bis && von >= 0 && static_cast<int64_t>(bis) <= static_cast<int64_t>(werte.size()) - 1))
    return false;
  const float* v = werte.data();
  const double n = static_cast<double>(bis) - von + 1;

  std::vector<bool> flanken(static_cast<size_t>(std::max(params.Breite, 0)), false);
  TKantenZustand scan;
  scan.prev = scan.prevPrev = v[von];
  // An automatic threshold is decided by this computation; only then the edges need a pass
  // of their own.
  const bool kantenSpaeter = params.Schwelle < 0;

  // Pass 1: extremes and sum (and the edges).
  double mn = v[von], mx = v[von], sum = v[von];
  if (kantenSpaeter)
    Durchlauf1<true, false>(v, von, bis, mn, mx, sum, scan, flanken,
                            [](double, double) { return false; });
  else
    MitKriterium(params, zeitschritt, [&](const auto& test) {
      Durchlauf1<true, true>(v, von, bis, mn, mx, sum, scan, flanken, test);
    });

  stats.Min = mn;
  stats.Max = mx;
  stats.Mittel = sum / n;

  int32_t k = NaechsteGanzzahl(mx - mn);
  if (k < 10) k = 10;
  if (k >= 400) k = 399;
  stats.Histo.assign(static_cast<size_t>(k), 0);

  if (mx <= mn + 0.01) return false;  // flat: the rest keeps its previous values

  // Pass 2: deviations and histogram. Four partial histograms, so that a run of samples in
  // one bin does not wait on its own count.
  const double mittel = stats.Mittel;
  const double spanne = mx - mn;
  const TKlassierer klasse{double(k), mn, spanne, k / spanne, k - 1};
  // Four partial histograms of k + 1 bins (the extra one only in the checked fast way).
  const int32_t kk = k + 1;
  std::vector<int32_t> teile(4 * static_cast<size_t>(kk), 0);
  std::vector<uint8_t> pruefen;
  double s = 0;
  auto pass2 = [&](auto endlich, auto geprueft) {
    constexpr bool E = decltype(endlich)::value;
    constexpr bool G = decltype(geprueft)::value;
    const uint8_t* pr = pruefen.data();
    int32_t* h0 = teile.data();
    int32_t* h1 = h0 + kk;
    int32_t* h2 = h1 + kk;
    int32_t* h3 = h2 + kk;
    double sl = 0;
    int32_t j = von;
    for (; j + 3 <= bis; j += 4) {
      const double x0 = v[j], x1 = v[j + 1], x2 = v[j + 2], x3 = v[j + 3];
      sl += (x0 - mittel) * (x0 - mittel);
      sl += (x1 - mittel) * (x1 - mittel);
      sl += (x2 - mittel) * (x2 - mittel);
      sl += (x3 - mittel) * (x3 - mittel);
      ++h0[klasse.template Klasse<E, G>(x0, pr)];
      ++h1[klasse.template Klasse<E, G>(x1, pr)];
      ++h2[klasse.template Klasse<E, G>(x2, pr)];
      ++h3[klasse.template Klasse<E, G>(x3, pr)];
    }
    for (; j <= bis; ++j) {
      const double x = v[j];
      sl += (x - mittel) * (x - mittel);
      ++h0[klasse.template Klasse<E, G>(x, pr)];
    }
    s = sl;
  };
  // Checking the bin steps once costs a few thousand divisions; worth it for long ranges.
  if (!std::isfinite(sum))
    pass2(std::false_type{}, std::false_type{});
  else if (n >= 65536 && klasse.Vorpruefung(pruefen))
    pass2(std::true_type{}, std::true_type{});
  else
    pass2(std::true_type{}, std::false_type{});
  const int32_t* h0 = teile.data();
  const int32_t* h1 = h0 + kk;
  const int32_t* h2 = h1 + kk;
  const int32_t* h3 = h2 + kk;
  int32_t* histo = stats.Histo.data();
  for (int32_t b = 0; b < kk; ++b) histo[std::min(b, k - 1)] += h0[b] + h1[b] + h2[b] + h3[b];

  stats.StdAbw = std::sqrt(s / n);
  stats.Klassenbreite = spanne * (1.0 / k);

  // 95 % value from the histogram.
  const double ziel = 0.95 * (static_cast<double>(bis) - von);
  const int64_t t = NaechsteGanzzahl64(ziel);
  int64_t cum = 0;
  for (int32_t b = 0; b < k; ++b) {
    const int64_t h = histo[b];
    cum += h;
    if (cum < t) {
      double f = h == 0 ? 0.5 : (ziel - static_cast<double>(cum - h)) / static_cast<double>(h);
      f = std::clamp(f, 0.0, 1.0);
      stats.P95 = mn + spanne * (b + f) / k;
    } else if (b == 0) {
      // Nearly everything lies in the lowest class: place the value inside it.
      const double f = h == 0 ? 0.5 : std::clamp(ziel / static_cast<double>(h), 0.0, 1.0);
      stats.P95 = mn + spanne * f / k;
    }
  }

  // Automatic threshold.
  if (params.Schwelle < 0) {
    params.Schwelle = stats.StdAbw + stats.Mittel;
    params.Art = fs_schwelle;
  }

  // Edge marks and counts.
  if (kantenSpaeter)
    MitKriterium(params, zeitschritt,
                 [&](const auto& test) { Kantenlauf(v, von, bis, scan, flanken, test); });
  stats.Flanken = std::move(flanken);
  stats.SpitzenMittel =
      scan.peakCount >= 1 ? scan.peakSum / static_cast<double>(scan.peakCount) : -1.0;
  if (zeitschritt > 1e-10)
    stats.FlankenRate = static_cast<double>(scan.edgeCount) /
                        ((static_cast<double>(bis) - von) * zeitschritt * 24);

  stats.Params = params;
  return true;
}

void TKanal::BerechneStats()
{
  StatsGueltig = false;
  try {
    StatsGueltig = BerechneKanalstats(Werte, StatParams, Zeitschritt, Stats);
  } catch (const std::exception& e) {
    StatsGueltig = false;
    throw std::runtime_error(std::string(e.what()) + "\r\n" + GetName());
  }
}
