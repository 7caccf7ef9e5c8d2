/*
 * Arithmetic for the sample-index view and for mouse gestures. Scrolling recentres a fixed-width
 * range and clamps it to 0..letzter, while zooming scales the distances on both sides of a point.
 * Gestures become compass letters through PointAngle and DirectionChar and are collected by
 * AppendDirection. IstKreis and IstKommentarGeste test the collected string, and KreisFaktor turns
 * a circle's turn into a zoom factor.
 */
#include "ansicht.h"

#include <algorithm>
#include <cmath>

#include "zahlformat.h"

namespace {
constexpr double Pi = 3.14159265358979323846;
}

TSichtbereich ScrollToPos(TSichtbereich v, int64_t center, int32_t letzter)
{
  // Widths and sums are taken in 64 bits, so int32 bounds cannot overflow.
  const int64_t breite = int64_t(v.Bis) - v.Von;
  int64_t von = std::max<int64_t>(0, center - breite / 2);
  int64_t bis = von + breite;
  // For example, view 100..200, center 990 and letzter 1000 give 940..1040, which is pushed back
  // to 900..1000.
  if (bis > letzter) {
    bis = letzter;
    von = std::max<int64_t>(0, bis - breite);
  }
  return {static_cast<int32_t>(von), static_cast<int32_t>(bis)};
}

TSichtbereich Scroll(TSichtbereich v, double fraction, int32_t letzter)
{
  const int64_t mitte = (int64_t(v.Von) + v.Bis) / 2;
  return ScrollToPos(v, mitte + NaechsteGanzzahl64((int64_t(v.Bis) - v.Von) * fraction), letzter);
}

TSichtbereich RelZoomHere(TSichtbereich v, int64_t pos, double factor, int32_t letzter)
{
  if (factor == 1) return v;  // a wheel notch on a view of 10 samples
  // For example, view 100..300, pos 200 and factor 0.5 give 50 on each side, so the result is
  // 150..250.
  const int64_t links = std::max<int64_t>(10, NaechsteGanzzahl64((pos - v.Von) * factor));
  const int64_t rechts = std::max<int64_t>(10, NaechsteGanzzahl64((v.Bis - pos) * factor));
  int64_t von = std::max<int64_t>(0, pos - links);
  int64_t bis = pos + rechts;
  if (bis >= letzter) bis = int64_t(letzter) - 1;
  if (bis <= von) return v;  // a log of a handful of samples: keep a valid view
  return {static_cast<int32_t>(std::min<int64_t>(von, INT32_MAX)),
          static_cast<int32_t>(std::max<int64_t>(bis, INT32_MIN))};
}

TSichtbereich RelZoom(TSichtbereich v, double factor, int32_t letzter)
{
  return RelZoomHere(v, (int64_t(v.Von) + v.Bis) / 2, factor, letzter);
}

int32_t Seitenschritt(TSichtbereich v, int32_t letzter)
{
  const int64_t seite = std::min({int64_t(v.Bis) - v.Von, int64_t(letzter) - v.Von, int64_t(1000)});
  return static_cast<int32_t>(std::max<int64_t>(1, seite / 2));
}

double RadFaktor(TSichtbereich v, bool vorwaerts)
{
  // A width of 1000 gives ln(100)/20 + 1 ≈ 1.23, and a width of 10 gives exactly 1.
  double f = std::log((double(v.Bis) - v.Von) / 10) / 20 + 1;
  if (f > 1.5) f = 1.5;
  return vorwaerts ? 1 / f : f;
}

int64_t PixelBei(TSichtbereich v, int64_t sample, int breite)
{
  // An empty or inverted view maps every sample to column 0 instead of dividing by zero.
  if (v.Bis <= v.Von) return 0;
  return NaechsteGanzzahl64(double(sample - v.Von) / (double(v.Bis) - v.Von) * breite);
}

int64_t SampleBei(TSichtbereich v, int x, int breite)
{
  if (breite <= 0) return v.Von;
  return NaechsteGanzzahl64(double(x) / breite * (double(v.Bis) - v.Von) + v.Von);
}

int32_t SampleBeiBegrenzt(TSichtbereich v, int x, int breite)
{
  return static_cast<int32_t>(std::clamp<int64_t>(SampleBei(v, x, breite), v.Von, v.Bis));
}

double PointAngle(int dx, int dy)
{
  if (dx > 0) return std::atan(double(dy) / dx);
  if (dx < 0) return std::atan(double(dy) / dx) + Pi;
  if (dy > 0) return Pi / 2;
  if (dy < 0) return -Pi / 2;
  return 0;
}

char DirectionChar(int dx, int dy)
{
  if (dx == 0 && dy == 0) return '0';
  // Adding 10 turns keeps the value positive before the modulo. A move straight up (dx 0, dy −1)
  // has angle −π/2, giving 10.25·8 = 82, and 82 % 8 = 2, which is 'C'.
  const int64_t k = NaechsteGanzzahl64((10 - PointAngle(dx, dy) / (2 * Pi)) * 8) % 8;
  return static_cast<char>('A' + k);
}

std::string AppendDirection(const std::string& g, char c)
{
  const char l = g.empty() ? ' ' : g.back();
  std::string t = g.empty() ? g : g.substr(0, g.size() - 1);
  // With "AB" and 'B' the result is "ABB", and a following 'C' then gives "ABC", so B is
  // confirmed. With "AB" and 'C' the result is "AC", so the unconfirmed B is replaced.
  if (c == l && (t.empty() || t.back() != c)) t += c;
  return t + c;
}

double AngleStep(int dx1, int dy1, int dx2, int dy2)
{
  double d = PointAngle(dx1, dy1) - PointAngle(dx2, dy2);
  while (d > Pi) d -= 2 * Pi;
  while (d < -Pi) d += 2 * Pi;
  return d;
}

bool IstKreis(const std::string& gesture)
{
  if (gesture.empty()) return false;
  // The provisional last character is dropped; for longer strings the eight compared end one
  // character before the end of s.
  const std::string s = gesture.substr(0, gesture.size() - 1);
  std::string acht;
  if (s.size() == 8) acht = s;
  else if (s.size() > 8) acht = s.substr(s.size() - 9, 8);
  else return false;
  return acht == "ABCDEFGH" || acht == "HGFEDCBA" || acht == "EFGHABCD" || acht == "DCBAHGFE";
}

bool IstKommentarGeste(const std::string& g)
{
  return g == "EFGHA" || g == "EFGH" || g == "DEFGH" || g == "DEFGHA" || g == "FGH";
}

double KreisFaktor(double d)
{
  const int64_t n = NaechsteGanzzahl64(std::fabs(d) * 40 + 1);
  double f = 1;
  // Each step scales by 1.01, n+1 times, and positive turns shrink the factor. For example, d =
  // 0.1 gives n = 5 and f = 1/1.01⁶ ≈ 0.942.
  for (int64_t i = 0; i < n + 1 && i < 10000; ++i) f = d > 0 ? f / 1.01 : f * 1.01;
  return f;
}
