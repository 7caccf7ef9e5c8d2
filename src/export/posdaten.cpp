#include "posdaten.h"

#include <algorithm>
#include <cmath>

namespace {

// The parabola through A, M and B evaluated at x, computed relative to M; the mean of the outer
// two values when two abscissas coincide.
double Q(double xa, double ya, double xm, double ym, double xb, double yb, double x)
{
  const double a = xa - xm, b = xb - xm, X = x - xm;
  ya -= ym;
  yb -= ym;
  const double d = a * a * b - b * b * a;
  if (std::fabs(d) < 1e-40) return ym + (ya + yb) / 2;
  return ym - ((b * b * X - X * X * b) * ya + (X * X * a - a * a * X) * yb) / d;
}

// Five points j = 0..4 of a window: a parabola of the three parabolas inside, the outer
// parabola beyond the window's ends.
double Fuenfpunkt(const double* t, const double* v, double x)
{
  if (x < t[0]) return Q(t[0], v[0], t[1], v[1], t[2], v[2], x);
  if (x > t[4]) return Q(t[2], v[2], t[3], v[3], t[4], v[4], x);
  const double q1 = Q(t[0], v[0], t[1], v[1], t[2], v[2], x);
  const double q2 = Q(t[1], v[1], t[2], v[2], t[3], v[3], x);
  const double q3 = Q(t[2], v[2], t[3], v[3], t[4], v[4], x);
  return Q(t[1], q1, t[2], q2, t[3], q3, x);
}

double Linear(double t0, double v0, double t1, double v1, double x)
{
  if (t1 == t0) return (v0 + v1) / 2;
  return v0 + (v1 - v0) * (x - t0) / (t1 - t0);
}

}  // namespace

void TPosDaten::Erweitere(const TGeoPos& p)
{
  LatMin = std::min(LatMin, p.Lat);
  LatMax = std::max(LatMax, p.Lat);
  LonMin = std::min(LonMin, p.Lon);
  LonMax = std::max(LonMax, p.Lon);
}

void TPosDaten::PositionBei(TDateTime t, double& lat, double& lon) const
{
  const int32_t n = static_cast<int32_t>(Track.size());
  if (n == 0) {
    lat = lon = 0;
    return;
  }
  if (n == 1) {
    lat = Track[0].Lat;
    lon = Track[0].Lon;
    return;
  }
  const int32_t last = n - 1;
  // Bisection: the last point not after t (the first when all are after it).
  int32_t lo = 0, hi = last, k = 0;
  for (;;) {
    const int32_t mid = (lo + hi) / 2;
    if (lo >= hi || mid == lo || mid == hi) {
      k = lo;
      break;
    }
    if (Track[static_cast<size_t>(mid)].Zeitpunkt > t)
      hi = mid;
    else
      lo = mid;
  }

  if (n < 5) {
    // Too few points for the five-point window: the straight line through the neighbours, at
    // most one point spacing beyond the track's ends.
    k = std::min(k, last - 1);
    const TGeoPos& p0 = Track[static_cast<size_t>(k)];
    const TGeoPos& p1 = Track[static_cast<size_t>(k) + 1];
    const double t0 = Track[0].Zeitpunkt, t1 = Track[1].Zeitpunkt;
    const double tl = Track[static_cast<size_t>(last)].Zeitpunkt;
    const double tv = Track[static_cast<size_t>(last) - 1].Zeitpunkt;
    const double x = std::max(std::min(t, 2 * tl - tv), 2 * t0 - t1);
    lat = Linear(p0.Zeitpunkt, p0.Lat, p1.Zeitpunkt, p1.Lat, x);
    lon = Linear(p0.Zeitpunkt, p0.Lon, p1.Zeitpunkt, p1.Lon, x);
    return;
  }

  if (k - 2 <= 0) k = 2;
  if (k + 2 >= last) k = last - 2;
  double zt[5], zlat[5], zlon[5];
  for (int j = 0; j < 5; ++j) {
    const TGeoPos& p = Track[static_cast<size_t>(k - 2 + j)];
    zt[j] = p.Zeitpunkt;
    zlat[j] = p.Lat;
    zlon[j] = p.Lon;
  }
  // At most one point spacing beyond the window.
  const double x = std::max(std::min(t, 2 * zt[4] - zt[3]), 2 * zt[0] - zt[1]);
  lat = Fuenfpunkt(zt, zlat, x);
  lon = Fuenfpunkt(zt, zlon, x);
}
