// Statistics, histogram and edge scan of one channel.
//
// The samples are read three times: pass 1 takes the extremes and the sum, pass 2 the
// deviations and the histogram, the edge scan last (an automatic threshold comes from the
// first two). The sums run in sample order, so the results are those of the plain sequential
// formulas to the last bit.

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

// State of the edge detector between samples.
struct TKantenZustand {
  double prev = 0, prevPrev = 0;
  bool armed = true, inEdge = false;
  int64_t edgeCount = 0, peakCount = 0;
  double peakSum = 0;
  TSpaltenlage lage;
};

// One pass over v[von+1..bis]: extremes and sum, all in locals during the loop, so that
// nothing waits on memory.
void Durchlauf1(const float* v, int32_t von, int32_t bis, double& mnAus, double& mxAus,
                double& sumAus)
{
  double mn = mnAus, mx = mxAus, sum = sumAus;
  for (int32_t i = von + 1; i <= bis; ++i) {
    const double cur = v[i];
    sum += cur;
    // "if v <= Min then Min := v" written so that it compiles to one min instruction.
    mn = mn < cur ? mn : cur;
    mx = mx > cur ? mx : cur;
  }
  mnAus = mn, mxAus = mx, sumAus = sum;
}

// The edge at sample i: marks its column; none when it lies outside (i = Bis).
inline void Flanke(int32_t i, int32_t von, int32_t bis, TKantenZustand& z,
                   std::vector<bool>& flanken)
{
  const auto len = static_cast<int64_t>(flanken.size());
  if (i < z.lage.Ab || i >= z.lage.Naechste) z.lage = SucheFlankenSpalte(i, von, bis, len);
  if (z.lage.Spalte >= 0 && z.lage.Spalte < len) {
    flanken[static_cast<size_t>(z.lage.Spalte)] = true;
    ++z.edgeCount;
  }
}

// The edge scan sample by sample over v[ab..ende], for a range von..bis.
template <typename Test>
void KantenEinzeln(const float* v, int32_t ab, int32_t ende, int32_t von, int32_t bis,
                   TKantenZustand& z, std::vector<bool>& flanken, const Test& test)
{
  for (int32_t i = ab; i <= ende; ++i) {
    const double cur = v[i];
    z.armed |= cur < z.prev;  // every falling step re-arms the detector
    if (z.armed && test(z.prev, cur)) {
      Flanke(i, von, bis, z, flanken);
      z.armed = false;
      z.inEdge = true;
    }
    if (z.inEdge && z.prevPrev <= z.prev && cur < z.prev) {  // first local maximum after it
      ++z.peakCount;
      z.peakSum += z.prev;
      z.inEdge = false;
    }
    z.prevPrev = z.prev;
    z.prev = cur;
  }
}

#if defined(__SSE2__)
// The criteria on two samples at once, with the same double operations as one at a time.
struct TVektorTest {
  __m128d s, nenner;
  template <TFlankenSchwellenArt Art>
  __m128d Pruefe(__m128d a, __m128d b) const
  {
    if constexpr (Art == fs_absAnst) return _mm_cmpgt_pd(_mm_sub_pd(b, a), s);
    if constexpr (Art == fs_relAnst) return _mm_cmpgt_pd(b, _mm_mul_pd(a, s));
    if constexpr (Art == fs_steigung) return _mm_cmpgt_pd(_mm_div_pd(_mm_sub_pd(b, a), nenner), s);
    if constexpr (Art == fs_schwelle) return _mm_and_pd(_mm_cmplt_pd(a, s), _mm_cmpgt_pd(b, s));
    return _mm_setzero_pd();
  }
};

// Bits from bit `ab` up to (not including) bit `bis` of a block's mask.
inline uint64_t Bits(int ab, int bis)
{
  if (ab >= 64) return 0;
  const uint64_t oben = bis >= 64 ? ~uint64_t{0} : (uint64_t{1} << bis) - 1;
  return oben & ~((uint64_t{1} << ab) - 1);
}

// The edge scan over the blocks of 64 samples from `ab` (at least von + 2): per block three
// masks (the criterion, a fall, a local maximum), then the detector's state follows only where
// the criterion holds. A noisy channel crosses its threshold every few samples at random, which
// a branch per sample mispredicts. Returns the first sample not scanned.
template <TFlankenSchwellenArt Art>
int32_t KantenBloecke(const float* v, int32_t ab, int32_t von, int32_t bis, TKantenZustand& zAus,
                      std::vector<bool>& flanken, const TVektorTest& test)
{
  TKantenZustand z = zAus;  // in registers during the loop
  int32_t b = ab;
  // The first local maximum after an edge, at bit p of the block: it adds the sample before.
  const auto spitze = [&](int p) {
    ++z.peakCount;
    z.peakSum += static_cast<double>(v[b + p - 1]);
    z.inEdge = false;
  };
  for (; static_cast<int64_t>(b) + 63 <= bis; b += 64) {
    uint64_t kriterium = 0, fall = 0, gipfel = 0;
    for (int j = 0; j < 64; j += 4) {
      const __m128 cur = _mm_loadu_ps(v + b + j);
      const __m128 prev = _mm_loadu_ps(v + b + j - 1);
      const __m128 prevPrev = _mm_loadu_ps(v + b + j - 2);
      const __m128 f = _mm_cmplt_ps(cur, prev);
      fall |= uint64_t(unsigned(_mm_movemask_ps(f))) << j;
      gipfel |= uint64_t(unsigned(_mm_movemask_ps(_mm_and_ps(_mm_cmple_ps(prevPrev, prev), f))))
                << j;
      const __m128d k0 = test.Pruefe<Art>(_mm_cvtps_pd(prev), _mm_cvtps_pd(cur));
      const __m128d k1 = test.Pruefe<Art>(_mm_cvtps_pd(_mm_movehl_ps(prev, prev)),
                                          _mm_cvtps_pd(_mm_movehl_ps(cur, cur)));
      kriterium |= uint64_t(unsigned(_mm_movemask_pd(k0) | (_mm_movemask_pd(k1) << 2))) << j;
    }
    // Up to each sample where the criterion holds: the first maximum after an edge, a fall
    // re-arms; there the edge if armed; after it the detector is never armed.
    int pos = 0;
    for (uint64_t rest = kriterium; rest != 0; rest &= rest - 1) {
      const int t = __builtin_ctzll(rest);
      const uint64_t davor = gipfel & Bits(pos, t);
      if (z.inEdge && davor != 0) spitze(__builtin_ctzll(davor));
      if (z.armed || (fall & Bits(pos, t + 1)) != 0) {
        Flanke(b + t, von, bis, z, flanken);
        z.inEdge = true;
      }
      z.armed = false;
      if (z.inEdge && ((gipfel >> t) & 1) != 0) spitze(t);
      pos = t + 1;
    }
    const uint64_t danach = Bits(pos, 64);
    if (z.inEdge && (gipfel & danach) != 0) spitze(__builtin_ctzll(gipfel & danach));
    z.armed |= (fall & danach) != 0;
  }
  z.prev = v[b - 1];
  z.prevPrev = v[b - 2];
  zAus = z;
  return b;
}
#endif

// The edge scan over v[von+1..bis].
template <typename Test>
void Kantenlauf(const float* v, int32_t von, int32_t bis, TKantenZustand& z,
                std::vector<bool>& flanken, const TKanalStatParams& p, double intervall,
                const Test& test)
{
  int32_t ab = von + 1;
#if defined(__SSE2__)
  // The first sample's maximum test looks at v[von] twice: it goes one at a time.
  KantenEinzeln(v, ab, std::min(ab, bis), von, bis, z, flanken, test);
  ab = von + 2;
  const TVektorTest vt{_mm_set1_pd(p.Schwelle), _mm_set1_pd(intervall * 3600 * 24)};
  switch (p.Art) {
    case fs_absAnst: ab = KantenBloecke<fs_absAnst>(v, ab, von, bis, z, flanken, vt); break;
    case fs_relAnst: ab = KantenBloecke<fs_relAnst>(v, ab, von, bis, z, flanken, vt); break;
    case fs_steigung:
      // At or below a hundredth of a second per sample the slope gives no edge.
      if (std::fabs(intervall) > ZehntelSekundeInTagen)
        ab = KantenBloecke<fs_steigung>(v, ab, von, bis, z, flanken, vt);
      break;
    case fs_schwelle: ab = KantenBloecke<fs_schwelle>(v, ab, von, bis, z, flanken, vt); break;
    default: break;
  }
#else
  (void)p, (void)intervall;
#endif
  KantenEinzeln(v, ab, bis, von, bis, z, flanken, test);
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

  // Pass 1: extremes and sum.
  double mn = v[von], mx = v[von], sum = v[von];
  Durchlauf1(v, von, bis, mn, mx, sum);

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

  // Edge marks and counts, by a criterion an automatic threshold has only just decided.
  MitKriterium(params, zeitschritt, [&](const auto& test) {
    Kantenlauf(v, von, bis, scan, flanken, params, zeitschritt, test);
  });
  stats.Flanken = std::move(flanken);
  stats.SpitzenMittel =
      scan.peakCount >= 1 ? scan.peakSum / static_cast<double>(scan.peakCount) : -1.0;
  if (zeitschritt > 1e-10)
    stats.FlankenRate = static_cast<double>(scan.edgeCount) /
                        ((static_cast<double>(bis) - von) * zeitschritt * 24);

  stats.Params = params;
  return true;
}

double GroessterBetrag(const std::vector<float>& werte, int32_t von, int32_t bis)
{
  const float* v = werte.data();
  int32_t i = von;
#if defined(__SSE2__)
  // Without NaN the extremes' larger magnitude is the largest magnitude, in any order.
  const __m128 betrag = _mm_castsi128_ps(_mm_set1_epi32(0x7fffffff));
  __m128 groesster = _mm_setzero_ps(), nan = _mm_setzero_ps();
  for (; static_cast<int64_t>(i) + 3 <= bis; i += 4) {
    const __m128 x = _mm_loadu_ps(v + i);
    groesster = _mm_max_ps(groesster, _mm_and_ps(x, betrag));
    nan = _mm_or_ps(nan, _mm_cmpunord_ps(x, x));
  }
  if (_mm_movemask_ps(nan) == 0) {
    alignas(16) float g[4];
    _mm_store_ps(g, groesster);
    float m = std::max(std::max(g[0], g[1]), std::max(g[2], g[3]));
    for (; i <= bis && !std::isnan(v[i]); ++i) m = std::max(m, std::fabs(v[i]));
    if (i > bis) return m;
  }
#endif
  // A NaN changes the extremes as the statistics take them in order: so here too.
  double mn = v[von], mx = v[von], sum = 0;
  Durchlauf1(v, von, bis, mn, mx, sum);
  // A NaN extreme never raises a scale.
  double r = 0;
  for (const double e : {std::fabs(mn), std::fabs(mx)}) r = r < e ? e : r;
  return r;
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
