// Statistics, histogram and edge scan of one channel.

#include <cmath>
#include <stdexcept>

#include "kanal.h"
#include "zahlformat.h"

namespace {

constexpr double ZehntelSekundeInTagen = 0.01 / 86400.0;  // 1.1574074074074074e-07

// Nearest integer, halves to even, for the per-sample loops: (x + 2^52) − 2^52 rounds exactly
// like rint in the default rounding mode, without a library call.
inline int32_t RundeIndex(double x)
{
  constexpr double grenze = 4503599627370496.0;  // 2^52
  if (!(std::fabs(x) < 1e9)) return NaechsteGanzzahl(x);
  const double r = x >= 0 ? (x + grenze) - grenze : (x - grenze) + grenze;
  return static_cast<int32_t>(r);
}

// The edge scan of one range. `Test` is the criterion, chosen once outside the loop.
struct TKantenscan {
  const float* v;
  int32_t von, bis;
  std::vector<bool>& flanken;
  double prev, prevPrev;
  bool armed = true, inEdge = false;
  int64_t edgeCount = 0, peakCount = 0;
  double peakSum = 0;

  template <typename Test>
  void Lauf(Test test)
  {
    const double spanne = static_cast<double>(bis) - von;
    const auto len = static_cast<int64_t>(flanken.size());
    const double lenD = static_cast<double>(len);
    for (int32_t i = von + 1; i <= bis; ++i) {
      const int64_t p = RundeIndex((static_cast<double>(i) - von) / spanne * lenD);
      const double cur = v[i];
      if (cur < prev) armed = true;  // every falling step re-arms the detector
      if (armed && test(prev, cur)) {
        if (p >= 0 && p < len) {
          flanken[static_cast<size_t>(p)] = true;
          ++edgeCount;
        }
        armed = false;
        inEdge = true;
      }
      if (inEdge && prevPrev <= prev && cur < prev) {  // first local maximum after the edge
        ++peakCount;
        peakSum += prev;
        inEdge = false;
      }
      prevPrev = prev;
      prev = cur;
    }
  }
};

}  // namespace

bool IsEdge(const TKanalStatParams& p, double prev, double cur, double intervall)
{
  switch (p.Art) {
    case fs_absAnst: return cur - prev > p.Schwelle;
    case fs_relAnst: return cur > prev * p.Schwelle;
    case fs_steigung:
      if (std::fabs(intervall) <= ZehntelSekundeInTagen) return false;
      return (cur - prev) / (intervall * 3600 * 24) > p.Schwelle;
    case fs_schwelle: return prev < p.Schwelle && cur > p.Schwelle;
  }
  return false;
}

void TKanal::BerechneStats()
{
  StatsGueltig = false;
  const int32_t von = StatParams.Von, bis = StatParams.Bis;
  if (!(von < bis && von >= 0 && bis <= Anzahl() - 1)) return;

  try {
    const float* v = Werte.data();
    const double n = static_cast<double>(bis) - von + 1;

    // Pass 1: extremes and sum.
    double mn = v[von], mx = v[von], sum = v[von];
    for (int32_t j = von + 1; j <= bis; ++j) {
      const double x = v[j];
      sum += x;
      if (x <= mn) mn = x;
      if (x >= mx) mx = x;
    }
    Stats.Min = mn;
    Stats.Max = mx;
    Stats.Mittel = sum / n;

    int32_t k = NaechsteGanzzahl(mx - mn);
    if (k < 10) k = 10;
    if (k >= 400) k = 399;
    Stats.Histo.assign(static_cast<size_t>(k), 0);

    if (mx <= mn + 0.01) return;  // flat: the rest keeps its previous values

    std::vector<bool> flanken(static_cast<size_t>(std::max(StatParams.Breite, 0)), false);
    TKantenscan scan{v, von, bis, flanken, v[von], v[von]};

    // Pass 2: deviations and histogram.
    const double mittel = Stats.Mittel;
    const double spanne = mx - mn;
    const double kD = k;
    int32_t* histo = Stats.Histo.data();
    double s = 0;
    for (int32_t j = von; j <= bis; ++j) {
      const double x = v[j];
      const double d = x - mittel;
      s += d * d;
      int32_t b = RundeIndex(kD * (x - mn) / spanne);
      if (b < 0) b = 0;
      if (b > k - 1) b = k - 1;
      ++histo[b];
    }
    Stats.StdAbw = std::sqrt(s / n);
    Stats.Klassenbreite = spanne * (1.0 / k);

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
        Stats.P95 = mn + spanne * (b + f) / k;
      } else if (b == 0) {
        // Nearly everything lies in the lowest class: place the value inside it.
        const double f = h == 0 ? 0.5 : std::clamp(ziel / static_cast<double>(h), 0.0, 1.0);
        Stats.P95 = mn + spanne * f / k;
      }
    }

    if (StatParams.Schwelle < 0) {
      StatParams.Schwelle = Stats.StdAbw + Stats.Mittel;
      StatParams.Art = fs_schwelle;
    }

    // Edge marks and counts.
    const TKanalStatParams kp = StatParams;
    const double iv = Zeitschritt;
    switch (kp.Art) {
      case fs_absAnst: scan.Lauf([&](double a, double b) { return b - a > kp.Schwelle; }); break;
      case fs_relAnst: scan.Lauf([&](double a, double b) { return b > a * kp.Schwelle; }); break;
      case fs_steigung: scan.Lauf([&](double a, double b) { return IsEdge(kp, a, b, iv); }); break;
      case fs_schwelle:
        scan.Lauf([&](double a, double b) { return a < kp.Schwelle && b > kp.Schwelle; });
        break;
      default: scan.Lauf([](double, double) { return false; }); break;
    }
    Stats.Flanken = std::move(flanken);
    Stats.SpitzenMittel =
        scan.peakCount >= 1 ? scan.peakSum / static_cast<double>(scan.peakCount) : -1.0;
    if (Zeitschritt > 1e-10)
      Stats.FlankenRate = static_cast<double>(scan.edgeCount) /
                          ((static_cast<double>(bis) - von) * Zeitschritt * 24);

    Stats.Params = StatParams;
    StatsGueltig = true;
  } catch (const std::exception& e) {
    StatsGueltig = false;
    throw std::runtime_error(std::string(e.what()) + "\r\n" + GetName());
  }
}
