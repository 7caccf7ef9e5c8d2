/*
 * Lays out the texts of a multi-point picture. MPBeschriftungBei first fixes the map and colour
 * bar rectangles and places the unit and the threshold labels. It then narrows the map so that no
 * point value reaches those labels, and centres every point value on its place. MPBeschriftung
 * calls it from the largest point size down and takes the first layout in which every point value
 * is clear; failing that, it keeps only the values that fit at the smallest size. MPAufteilung
 * takes its rectangles from that same result, so the fill and the texts agree on where the map
 * lies.
 */
#include "mpbeschriftung.h"

#include <QFontMetrics>
#include <QLocale>
#include <cmath>

#include "einheiten.h"
#include "malen.h"
#include "zahlformat.h"

namespace {

// Fractions of the map's width and height, in point order; the 9-point grid runs row by row from
// the top left, which Karte9 relies on when it takes points k, k+1, k+3 and k+4 as a cell's
// corners.
constexpr double Lage9[9][2] = {{0, 0},   {0.5, 0}, {1, 0},   {0, 0.5}, {0.5, 0.5},
                                {1, 0.5}, {0, 1},   {0.5, 1}, {1, 1}};
constexpr double Lage4[4][2] = {{1, 0}, {0, 1.0 / 3}, {1, 2.0 / 3}, {0, 1}};
constexpr double Lage6[6][2] = {{0.85, 0},     {0.85, 0.393}, {0.85, 0.607},
                                {0.15, 0.393}, {0.15, 0.607}, {0.15, 1}};

QString WertText(const TMPDataSet& ds, double x, char trenner)
{
  return QString::fromStdString(ds.FormatWert(x, trenner));
}

// Less than MPTextAbstand free pixels between the two.
bool Nah(const QRect& a, const QRect& b)
{
  // Widening a by 4 on every side makes boxes with 3 free pixels between them count as near and
  // boxes with 4 free pixels not.
  return a.adjusted(-MPTextAbstand, -MPTextAbstand, MPTextAbstand, MPTextAbstand).intersects(b);
}

// Width and height are Right − Left and Bottom − Top, so {10, 0, 20, 5} becomes a 10 × 5 QRect at
// (10, 0).
QRect AlsQRect(const TRect& r) { return QRect(r.Left, r.Top, r.Right - r.Left, r.Bottom - r.Top); }

// Whether the point value `t` stands whole in the picture, clear of the colour bar and of the
// first `bis` texts of `davor`.
bool Frei(const TMPText& t, const std::vector<TMPText>& davor, size_t bis, const TMPAufteilung& a,
          int w, int h)
{
  if (!QRect(0, 0, w, h).contains(t.Box) || Nah(t.Box, AlsQRect(a.Legende))) return false;
  for (size_t j = 0; j < bis; ++j)
    if (Nah(t.Box, davor[j].Box)) return false;
  return true;
}

}  // namespace

TMPBeschriftung MPBeschriftungBei(const TMPDataSet& ds, int w, int h, int pixel)
{
  const QFontMetrics gross(GraphSchrift(pixel)), normal(MPNormalschrift());
  const int hh = gross.height() / 2, nh = normal.height();
  const int normalPixel = MPNormalschrift().pixelSize();
  const char trenner = MPDezimaltrenner();
  const QRect bild(0, 0, w, h);
  TMPBeschriftung b;
  b.PunktPixel = pixel;
  TMPAufteilung& a = b.Aufteilung;
  // The map starts as the middle half of the width, with half a large line kept free above and
  // below for the values on its top and bottom rows; e.g. w = 400 gives Left 100 and Right 300,
  // and Right may shrink below.
  a.Karte = {NaechsteGanzzahl(w * 0.25), hh, NaechsteGanzzahl(w * 0.75), h - hh};

  // The unit above the bar at the right edge, the threshold labels left of it; a label that
  // would touch one placed before it is left out.
  const QString einheit = QString::fromStdString(EinheitText(ds.EinheitCode));
  int oben = hh;
  const QRect einheitBox(w - normal.horizontalAdvance(einheit), 0,
                         normal.horizontalAdvance(einheit), nh);
  if (!einheit.isEmpty() && bild.contains(einheitBox)) {
    b.Texte.push_back({einheit, einheitBox, normalPixel, -1});
    // With a unit shown, the bar starts 2 pixels below its box.
    oben = std::max(oben, nh + 2);
  }
  // A third of the width of four digits in the normal font, but at least 6 pixels.
  const int balken = std::max(6, normal.horizontalAdvance(QStringLiteral("0000")) / 3);
  a.Legende = {w - balken - 1, oben, w - 1, h - hh};
  a.LegendeTextRechts = a.Legende.Left - 3;
  const int band = (a.Legende.Bottom - a.Legende.Top) / 4;
  for (int k = 1; k <= 3; ++k) {
    // Label k sits on the border under band k-1 and shows Schwelle(4 − k), so T3 is the top label
    // and T1 the bottom one, matching the bands of LegendeFuellen.
    const QString text = WertText(ds, ds.Schwelle(4 - k), trenner);
    const int tw = normal.horizontalAdvance(text);
    const QRect box(a.LegendeTextRechts - 2 * (tw / 2), a.Legende.Top + k * band - nh / 2, tw, nh);
    bool frei = bild.contains(box);
    // Each label is checked against every text kept so far, the unit included.
    for (const TMPText& t : b.Texte) frei = frei && !Nah(box, t.Box);
    if (frei) b.Texte.push_back({text, box, normalPixel, -1});
  }

  // The map ends early enough that every point value (centred on its place) stays clear of
  // the legend's texts.
  int labelsLinks = a.LegendeTextRechts;
  for (const TMPText& t : b.Texte) labelsLinks = std::min(labelsLinks, t.Box.left());
  const int links = a.Karte.Left;
  double fx = 0, fy = 0;
  for (int i = 0; MPPunktlage(ds.Punktzahl, i, fx, fy); ++i) {
    // A point on the left edge does not move when Right changes; skipping it also avoids dividing
    // by zero.
    if (fx <= 0) continue;
    const int tw = gross.horizontalAdvance(WertText(ds, ds.RelWert(i), trenner));
    const double platz = labelsLinks - MPTextAbstand - (tw / 2 + 1) - links;
    // The value's right half (tw/2 + 1) plus the gap must stay left of labelsLinks, and x = links
    // + fx·(Right − links). E.g. labelsLinks 350, tw 40, links 100: platz = 225, so fx = 1 allows
    // Right ≤ 325.
    a.Karte.Right = std::min(a.Karte.Right, links + static_cast<int>(std::floor(platz / fx)));
  }
  // Keeps the map at least one pixel wide when platz is negative.
  a.Karte.Right = std::max(a.Karte.Right, links + 1);

  // The point values centred on their places, inside the picture.
  const TRect& m = a.Karte;
  const int th = gross.height();
  for (int i = 0; MPPunktlage(ds.Punktzahl, i, fx, fy); ++i) {
    const int x = NaechsteGanzzahl(m.Left + fx * (m.Right - m.Left));
    const int y = NaechsteGanzzahl(m.Top + fy * (m.Bottom - m.Top));
    const QString text = WertText(ds, ds.RelWert(i), trenner);
    const int tw = gross.horizontalAdvance(text);
    // y is capped so the box's bottom stays inside the picture; the point index marks it as a
    // point value for Frei.
    b.Texte.push_back({text, QRect(x - tw / 2, std::min(y - th / 2, h - th), tw, th), pixel, i});
  }
  return b;
}

QFont MPNormalschrift() { return GraphSchrift(13); }

QFont MPPunktschrift() { return GraphSchrift(MPPunktPixelMax); }

char MPDezimaltrenner()
{
  const QString s = QLocale().decimalPoint();
  // Only a single character with codes 33 to 126 is used; anything else falls back to '.'.
  if (s.size() == 1 && s[0].unicode() > 32 && s[0].unicode() < 127)
    return static_cast<char>(s[0].unicode());
  return '.';
}

bool MPPunktlage(int punktzahl, int punkt, double& fx, double& fy)
{
  const double(*lage)[2] = nullptr;
  int n = 0;
  switch (punktzahl) {
    case 9:
      lage = Lage9, n = 9;
      break;
    case 4:
      lage = Lage4, n = 4;
      break;
    case 6:
      lage = Lage6, n = 6;
      break;
    default:
      // With no layout for the point count, the callers' loops place no point values, and the map
      // keeps its first width.
      return false;
  }
  if (punkt < 0 || punkt >= n) return false;
  fx = lage[punkt][0];
  fy = lage[punkt][1];
  return true;
}

TMPBeschriftung MPBeschriftung(const TMPDataSet& ds, int w, int h)
{
  TMPBeschriftung b;
  for (int pixel = MPPunktPixelMax; pixel >= MPPunktPixelMin; --pixel) {
    b = MPBeschriftungBei(ds, w, h, pixel);
    bool passt = true;
    for (size_t i = 0; i < b.Texte.size() && passt; ++i)
      passt = b.Texte[i].Punkt < 0 || Frei(b.Texte[i], b.Texte, i, b.Aufteilung, w, h);
    if (passt) return b;
  }
  // Not all fit even at the smallest size: those that do stay, in the points' order.
  std::vector<TMPText> texte;
  for (const TMPText& t : b.Texte)
    if (t.Punkt < 0 || Frei(t, texte, texte.size(), b.Aufteilung, w, h)) texte.push_back(t);
  b.Texte = std::move(texte);
  return b;
}

TMPAufteilung MPAufteilung(const TMPDataSet& ds, int w, int h)
{
  return MPBeschriftung(ds, w, h).Aufteilung;
}
