/*
 * Turns the magnitude of a value into a colour from three thresholds. The constructor derives
 * eight bounds A=T1/2, B=√(A·T1), T1, C=√(T1·T2), T2, D=√(T2·T3), T3 and E=T3²/T2, and gives each
 * neighbouring pair two colours. Farbe finds the interval that holds |x| and blends its two
 * colours by the value's logarithmic position in it.
 */
#include "mpfarbskala.h"

#include <cmath>

#include "zahlformat.h"

namespace {

constexpr TColor Dunkelgruen = 0x007F00, Gruen = 0x00FF00, Gelbgruen = 0x00FFAA, Gelb = 0x00FFFF,
                 Orange = 0x00D5FF, Rot = 0x0000FF, Pink = 0x7F00FF, Violett = 0xFF007F;

int Kanal(TColor c, int shift)
{
  return static_cast<int>((c >> shift) & 0xFF);
}

// Blends each of the three low bytes linearly, rounding and clamping to 0..255; the top byte of
// the result stays 0.
TColor Mische(TColor c1, TColor c2, double t)
{
  TColor out = 0;
  for (int shift = 0; shift <= 16; shift += 8) {
    const double v = (1 - t) * Kanal(c1, shift) + t * Kanal(c2, shift);
    const int k = std::clamp(NaechsteGanzzahl(v), 0, 255);
    out |= static_cast<TColor>(k) << shift;
  }
  return out;
}

}  // namespace

TMPFarbskala::TMPFarbskala(double t1, double t2, double t3)
{
  a_ = t1 / 2;
  const double b = std::sqrt(a_ * t1), c = std::sqrt(t1 * t2), d = std::sqrt(t2 * t3);
  e_ = t3 * t3 / t2;
  const double grenzen[8] = {a_, b, t1, c, t2, d, t3, e_};
  const TColor farben[8] = {Dunkelgruen, Gruen, Gelbgruen, Gelb, Orange, Rot, Pink, Violett};
  definiert_ = true;
  for (double g : grenzen)
    if (std::isnan(g)) definiert_ = false;
  // With all thresholds 0 every interval is empty and E is 0/0: no colour would be chosen.
  if (t1 == 0 && t2 == 0 && t3 == 0) definiert_ = false;
  for (int k = 0; k < 7; ++k) {
    TStufe& s = stufen_[k];
    s.lo = grenzen[k];
    s.hi = grenzen[k + 1];
    s.c1 = farben[k];
    s.c2 = farben[k + 1];
    // With T1=2 and T2=8, the interval [2, 4) gets ln 2, and the value 3 blends at t = ln 1.5 / ln
    // 2 ≈ 0.58.
    const double q = s.hi / s.lo;
    s.lnSpanne = (s.lo < 0.001 || std::fabs(q) < 0.001) ? 0 : std::log(q);
  }
}

TColor TMPFarbskala::Farbe(double x) const
{
  const double v = std::fabs(x);
  if (!definiert_ || std::isnan(v)) return MPFarbeOhneSkala;
  if (v < a_) return Dunkelgruen;
  for (const TStufe& s : stufen_) {
    // Empty intervals (lo ≥ hi, from thresholds out of order) never match. A value that matches
    // none and lies below E gets the undefined colour.
    if (!(v >= s.lo && v < s.hi)) continue;
    if (v <= s.lo) return s.c1;
    double t = 0;
    if (s.lnSpanne != 0) t = std::log(v / s.lo) / s.lnSpanne;
    if (!(t >= 0)) t = 0;  // also a NaN from an infinite bound
    return Mische(s.c1, s.c2, std::min(t, 1.0));
  }
  if (v >= e_) return Violett;
  return MPFarbeOhneSkala;
}
