/*
 * Paints the colour maps pixel by pixel into a QImage. Each layout's map is cut into rectangles
 * and right triangles. Values are blended linearly between their corners and looked up on the data
 * set's colour scale. The legend bar uses the same triangle routine. Karte4Linien and Karte6Linien
 * draw lines over the finished fill with a painter. Every pixel goes through Setze, which drops
 * points outside the image, so shapes may reach past its edges.
 */
#include "mpfuellen.h"

#include <QPainter>
#include <cmath>
#include <cstdlib>

#include "zahlformat.h"

namespace {

inline QRgb AlsRgb(TColor c)
{
  return qRgb(RotAnteil(c), GruenAnteil(c), BlauAnteil(c));
}

inline void Setze(QImage& bild, int x, int y, QRgb farbe)
{
  if (x < 0 || y < 0 || x >= bild.width() || y >= bild.height()) return;
  // Writes one 32-bit word per pixel into the scan line, so the image must be of a 32-bit format
  // such as the RGB32 images made in mpkarte and mpbilder.
  reinterpret_cast<QRgb*>(bild.scanLine(y))[x] = farbe;
}

double Lerp(double a, double b, double t)
{
  return (1 - t) * a + t * b;
}

int Vorzeichen(int v)
{
  // Zero counts as positive; along a leg of length 0 only its first pixel is drawn, so the
  // direction does not matter.
  return v < 0 ? -1 : 1;
}

}  // namespace

void FuelleRechteck(QImage& bild, const TMPFarbskala& skala, int x0, int y0, int w, int h,
                    double ol, double orr, double ul, double ur)
{
  if (w <= 0 || h <= 0) return;
  for (int j = 0; j < h; ++j) {
    const int y = y0 + j;
    if (y < 0 || y >= bild.height()) continue;
    // tj runs 0, 1/h, …, (h−1)/h and never reaches 1: with h = 4, rows get 0, 0.25, 0.5, 0.75, and
    // the row below starts at the next rectangle's own corner value.
    const double tj = static_cast<double>(j) / h;
    for (int i = 0; i < w; ++i) {
      const double ti = static_cast<double>(i) / w;
      const double v = Lerp(Lerp(ol, orr, ti), Lerp(ul, ur, ti), tj);
      Setze(bild, x0 + i, y, AlsRgb(skala.Farbe(v)));
    }
  }
}

void FuelleDreieck(QImage& bild, const TMPFarbskala& skala, int x0, int y0, int w, int h, double c,
                   double x, double y)
{
  const int aw = std::abs(w), ah = std::abs(h);
  const int sw = Vorzeichen(w), sh = Vorzeichen(h);
  // A leg of length 0 adds nothing along its direction.
  const double dx = aw > 0 ? (x - c) / aw : 0.0;
  const double dy = ah > 0 ? (y - c) / ah : 0.0;
  for (int j = 0; j <= ah; ++j) {
    const double anteil = ah > 0 ? 1.0 - static_cast<double>(j) / ah : 1.0;
    // Row j reaches aw·(1 − j/ah) pixels from the corner leg: all aw + 1 pixels at j = 0, and one
    // pixel at j = ah. Each pixel gets c + i·dx + j·dy, the plane through the three corner values.
    const int bis = NaechsteGanzzahl(anteil * aw);
    for (int i = 0; i <= bis; ++i)
      Setze(bild, x0 + sw * i, y0 + sh * j, AlsRgb(skala.Farbe(c + i * dx + j * dy)));
  }
}

void Karte9(QImage& bild, const TMPDataSet& ds, const TMPFarbskala& skala, const TRect& m)
{
  const int w = m.Right - m.Left, h = m.Bottom - m.Top;
  const int w1 = w / 2, h1 = h / 2;
  // The second column and row take the odd pixel, so the cells meet without a gap.
  const int xs[2] = {m.Left, m.Left + w1}, ws[2] = {w1, w - w1};
  const int ys[2] = {m.Top, m.Top + h1}, hs[2] = {h1, h - h1};
  for (int r = 0; r < 2; ++r)
    for (int c = 0; c < 2; ++c) {
      // Cell (r, c) takes point k at its top left, k + 1 to its right, k + 3 below it and k + 4
      // below right, following the row order of Lage9.
      const int k = 3 * r + c;  // top-left point of the cell
      FuelleRechteck(bild, skala, xs[c], ys[r], ws[c], hs[r], ds.RelWert(k), ds.RelWert(k + 1),
                     ds.RelWert(k + 3), ds.RelWert(k + 4));
    }
}

void Karte4(QImage& bild, const TMPDataSet& ds, const TMPFarbskala& skala, const TRect& m)
{
  const int l = m.Left, r = m.Right, t = m.Top, h3 = (m.Bottom - m.Top) / 3;
  const double p0 = ds.RelWert(0), p1 = ds.RelWert(1), p2 = ds.RelWert(2), p3 = ds.RelWert(3);
  // Means standing at the right edge a third down and at the left edge two thirds down.
  const double m01 = (p0 + p1 + p2) / 3, m12 = (p1 + p2 + p3) / 3;
  // Corners on a point's place take that point's value, p0 at (r, t) and p3 at (l, t + 3·h3);
  // neighbouring triangles share edges that carry the same end values, so the fill runs on without
  // a seam.
  FuelleDreieck(bild, skala, r, t + h3, -(r - l), -h3, m01, p1, p0);
  FuelleDreieck(bild, skala, l, t + h3, r - l, h3, p1, m01, m12);
  FuelleDreieck(bild, skala, r, t + 2 * h3, -(r - l), -h3, p2, m12, m01);
  FuelleDreieck(bild, skala, l, t + 2 * h3, r - l, h3, m12, p2, p3);
}

void Karte4Linien(QPainter& p, const TRect& m)
{
  const int l = m.Left, r = m.Right, t = m.Top, b = m.Bottom, h3 = (b - t) / 3;
  p.save();
  p.setRenderHint(QPainter::Antialiasing, false);
  // Pen a twentieth of the map width, without antialiasing, with flat caps so that the walls end
  // at their coordinates.
  p.setPen(QPen(QColor(0x90, 0x70, 0x00), (r - l) / 20, Qt::SolidLine, Qt::FlatCap));
  p.drawLine(r, t + h3, r, b);
  p.drawLine(l, t + 2 * h3, r, t + 2 * h3);
  p.drawLine(l, t + 2 * h3, l, b);
  // The walked path, starting at the circle by point 0.
  const int dx = (r - l) / 20, dy = (b - t) / 30;
  p.setPen(QPen(Qt::black, (r - l) / 50));
  p.drawLine(r - dx, t + dy, r - dx, t + 2 * h3 - dy);
  p.drawLine(l - dx, t + 2 * h3 - dy, r - dx, t + 2 * h3 - dy);
  p.drawLine(l - dx, t + 2 * h3 - dy, l - 2 * dx, b - dy);
  p.drawLine(r - dx, t + 2 * dy, r - 4 * dx, t + h3 - dy);
  p.drawLine(r - 4 * dx, t + h3 - dy, l + 2 * dx, t + h3 - dy);
  p.setBrush(Qt::white);
  p.drawEllipse(QPoint(r - dx, t + dy), dy, dy);
  p.restore();
}

namespace {
struct TSechs {
  int x15, x85, y393, y607, u;
};
TSechs Sechs(const TRect& m)
{
  const int l = m.Left, r = m.Right, t = m.Top, b = m.Bottom;
  // u = (r − l)/7, e.g. 100 for a 700-pixel-wide map.
  return {NaechsteGanzzahl(l + 0.15 * (r - l)), NaechsteGanzzahl(l + 0.85 * (r - l)),
          NaechsteGanzzahl(t + 0.393 * (b - t)), NaechsteGanzzahl(t + 0.607 * (b - t)),
          NaechsteGanzzahl((r - l) / 70.0 * 10)};
}
}  // namespace

void Karte6(QImage& bild, const TMPDataSet& ds, const TMPFarbskala& skala, const TRect& m)
{
  const TSechs s = Sechs(m);
  const double p[6] = {ds.RelWert(0), ds.RelWert(1), ds.RelWert(2),
                       ds.RelWert(3), ds.RelWert(4), ds.RelWert(5)};
  // Each corner of the three shapes stands on a place of Lage6 and takes that point's value; the
  // rectangle's edges carry the same pairs as the triangles above and below it.
  FuelleDreieck(bild, skala, s.x85, s.y393, s.x15 - s.x85, m.Top - s.y393, p[1], p[3], p[0]);
  FuelleRechteck(bild, skala, s.x15, s.y393, s.x85 - s.x15, s.y607 - s.y393, p[3], p[1], p[4],
                 p[2]);
  FuelleDreieck(bild, skala, s.x15, s.y607, s.x85 - s.x15, m.Bottom - s.y607, p[4], p[2], p[5]);
}

void Karte6Linien(QPainter& p, const TRect& m)
{
  const TSechs s = Sechs(m);
  // The lines stand 1.5·u right of the 0.85 column: a post 10·u high from the bottom and, left of
  // it, three sides of a box 5·u wide and 4·u high.
  const int b = m.Bottom, u = s.u, xd = s.x85 + (3 * u) / 2;
  p.save();
  p.setRenderHint(QPainter::Antialiasing, false);
  p.setPen(QPen(QColor(0x90, 0x70, 0x00), (m.Right - m.Left) / 20, Qt::SolidLine, Qt::FlatCap));
  p.drawLine(xd, b - 10 * u, xd, b);
  p.drawLine(xd, b - 4 * u, xd - 5 * u, b - 4 * u);
  p.drawLine(xd - 5 * u, b - 4 * u, xd - 5 * u, b);
  p.restore();
}

void LegendeFuellen(QImage& bild, const TMPFarbskala& skala, const TMPDataSet& ds, const TRect& r)
{
  // h is an integer quarter, so up to three rows at the bottom of r stay as they were.
  const int w = r.Right - r.Left, h = (r.Bottom - r.Top) / 4;
  const double t1 = ds.Schwelle(1), t2 = ds.Schwelle(2), t3 = ds.Schwelle(3);
  // The four bands run from the scale's top to T3, T3 to T2, T2 to T1, and T1 to a tenth of T1.
  const double grenzen[5] = {skala.Oben(), t3, t2, t1, t1 / 10};
  for (int k = 0; k < 4; ++k) {
    const int y = r.Top + k * h;
    const double oben = grenzen[k], unten = grenzen[k + 1];
    // Two triangles whose values change from top to bottom only.
    FuelleDreieck(bild, skala, r.Left, y, w, h, oben, oben, unten);
    // The corner and horizontal-leg values are equal, so dx is 0, and the lower triangle reaches
    // back over the diagonal to cover the rest of the band.
    FuelleDreieck(bild, skala, r.Right, y + h, -w, -h, unten, unten, oben);
  }
}
