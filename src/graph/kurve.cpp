#include "kurve.h"

#include <QPaintEngine>
#include <QPainterPath>
#include <QPolygon>
#include <algorithm>
#include <cmath>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "malen.h"
#include "zahlformat.h"

int64_t SpaltenAnfang(int64_t x, int64_t w, int64_t n)
{
  if (x <= 0) return 0;
  const int64_t zaehler = (2 * x - 1) * n, nenner = 2 * w;
  int64_t d = (zaehler + nenner - 1) / nenner;
  if (zaehler % nenner == 0 && (x & 1)) ++d;  // on an exact half the even column wins
  return d;
}

QRect StrichFeld(int x, int y1, int y2, int stiftbreite)
{
  // A 2-pixel pen reaches one pixel left and one up (the square cap); its bottom stays.
  const int d = stiftbreite == 2 ? 1 : 0;
  return QRect(QPoint(x - d, std::min(y1, y2) - d), QPoint(x, std::max(y1, y2)));
}

bool PixelGenau(const QPainter& p)
{
  // A vector device (PDF, SVG, printer) keeps lines as lines.
  return p.paintEngine() && p.paintEngine()->type() == QPaintEngine::Raster && p.device() &&
         p.device()->devicePixelRatio() == 1 && p.combinedTransform().isIdentity() &&
         !p.testRenderHint(QPainter::Antialiasing) &&
         p.compositionMode() == QPainter::CompositionMode_SourceOver;
}

bool StricheAlsFelder(const QPainter& p)
{
  const QPen& s = p.pen();
  const qreal b = s.widthF();
  return (b == 0 || b == 1 || b == 2) && s.style() == Qt::SolidLine &&
         s.capStyle() == Qt::SquareCap && s.brush().style() == Qt::SolidPattern &&
         s.color().alpha() == 255 && PixelGenau(p);
}

namespace {

// The column walk. The samples of a column form one run, found from the column's bounds
// without a division per sample; a column's heights come from its first, smallest, largest and
// last unmarked magnitude, since the height only grows with the magnitude. Those come from the
// channel's min/max summary (a cost per column, whatever its number of samples), or from the
// samples themselves: runs without faulty samples in one tight loop.
template <typename Ereignisse>
void Spaltenlauf(const TKanal& k, int32_t von, int32_t bis, int w, int h, double yMin, double yMax,
                 bool ausZusammenfassung, Ereignisse& e)
{
  const int64_t n = static_cast<int64_t>(bis) - von;
  const double skala = yMax - yMin;
  auto hoehe = [&](double betrag) {
    const int64_t y = NaechsteGanzzahl64(h * betrag / skala + yMin) + 1;
    return static_cast<int>(std::clamp<int64_t>(y, 0, h));
  };
  const float* werte = k.Werte.data() + von;
  const uint8_t* marken = k.Marken.data() + von;

  int lastX = 0;
  bool gesehen = false;     // an unmarked sample was met (before, the last height counts as 0)
  bool spalteLeer = true;   // the column's extremes are still unset (only at the start)
  double aMin = 0, aMax = 0, aLetzt = 0;
  bool prevMarked = false;

  // One unmarked sample of column x.
  auto probe = [&](int x, double a) {
    if (x == lastX) {
      if (spalteLeer) aMin = aMax = a;
      aMin = a < aMin ? a : aMin;
      aMax = a > aMax ? a : aMax;
    } else {
      e.NeueSpalte(lastX, gesehen ? hoehe(aLetzt) : 0, spalteLeer ? 0 : hoehe(aMin),
                   spalteLeer ? 0 : hoehe(aMax), x, hoehe(a), prevMarked);
      lastX = x;
      aMin = aMax = a;
    }
    spalteLeer = false;
    aLetzt = a;
    gesehen = true;
    prevMarked = false;
  };
  auto betrag = [&](int64_t d) { return std::fabs(static_cast<double>(werte[d])); };

  const TZusammenfassung* z = ausZusammenfassung ? &k.Zusammenfassung() : nullptr;
  const bool mitMarken =
      !z && std::any_of(marken, marken + n + 1, [](uint8_t b) { return b != 0; });
  int64_t anfang = 0;
  for (int x = 0; x <= w && anfang <= n; ++x) {
    const int64_t ende = std::min(SpaltenAnfang(x + 1, w, n), n + 1);  // one past the column
    if (ende <= anfang) continue;
    if (z) {
      // The column's edges from the samples, its inside from the summary.
      TZusammenfassung::TBereich b;
      if (z->Bereich(k.Werte.data(), k.Marken.data(), von + anfang, von + ende, b)) {
        const int64_t erste = b.Erste - von;
        prevMarked = erste > 0 && b.VorherMarkiert;
        probe(x, betrag(erste));
        aMin = std::min(aMin, static_cast<double>(b.Kleinster));
        aMax = std::max(aMax, static_cast<double>(b.Groesster));
        aLetzt = betrag(b.Letzte - von);
      }
    } else if (!mitMarken) {
      probe(x, betrag(anfang));
      if (ende - anfang > 1) {
        float lo = static_cast<float>(aMin), hi = static_cast<float>(aMax);
        BetragsExtreme(werte + anfang + 1, ende - anfang - 1, lo, hi);
        aMin = lo;
        aMax = hi;
        aLetzt = betrag(ende - 1);
      }
    } else {
      for (int64_t d = anfang; d < ende; ++d) {
        if (marken[d]) {
          prevMarked = true;
          continue;
        }
        probe(x, betrag(d));
      }
    }
    anfang = ende;
  }
}

// Leaves out the segments between neighbouring columns that lie within both columns' strokes
// (1-pixel strokes as StrichFeld's rectangles): a thin line's pixels lie within the box of its
// ends, so they would only paint again what the strokes painted. A noisy channel's segments
// mostly do; a channel that swings between two levels has each one long.
void OhneVerdeckte(QVector<QLine>& linien, const QVector<QRect>& striche, int links, int w)
{
  std::vector<std::pair<int, int>> spalte(static_cast<size_t>(w) + 1, {1, 0});  // rows, empty
  for (const QRect& r : striche) {
    const int x = r.left() - links;
    if (x >= 0 && x <= w) spalte[static_cast<size_t>(x)] = {r.top(), r.bottom()};
  }
  auto deckt = [&](int x, int oben, int unten) {
    if (x < 0 || x > w) return false;
    const auto& s = spalte[static_cast<size_t>(x)];
    return s.first <= oben && unten <= s.second;
  };
  int n = 0;
  for (const QLine& l : linien) {
    const int x = l.x1() - links, oben = std::min(l.y1(), l.y2()), unten = std::max(l.y1(), l.y2());
    if (l.x2() == l.x1() + 1 && deckt(x, oben, unten) && deckt(x + 1, oben, unten)) continue;
    linien[n++] = l;
  }
  linien.resize(n);
}

// The same pixels as 1-pixel-wide strokes of neighbouring columns (in rising x), as fewer
// and wider rectangles: rows that a run of columns covers become one rectangle each. A tall
// stroke costs a memory fill per row, and a noisy channel's strokes mostly share their rows.
std::vector<QRect> Zusammengelegt(const QVector<QRect>& striche)
{
  struct TOffen {
    int oben, unten, x0;  // rows oben..unten, covered from column x0 on
  };
  std::vector<QRect> aus;
  std::vector<TOffen> offen, neu;
  int vorX = 0;
  auto schliesse = [&](const TOffen& o, int oben, int unten, int bisX) {
    if (oben <= unten && o.x0 <= bisX) aus.push_back(QRect(QPoint(o.x0, oben), QPoint(bisX, unten)));
  };
  for (const QRect& r : striche) {
    const int x = r.left(), a = r.top(), b = r.bottom();
    if (!offen.empty() && x != vorX + 1) {
      for (const TOffen& o : offen) schliesse(o, o.oben, o.unten, vorX);
      offen.clear();
    }
    neu.clear();
    for (const TOffen& o : offen) {
      schliesse(o, o.oben, std::min(o.unten, a - 1), x - 1);  // above the new column's rows
      schliesse(o, std::max(o.oben, b + 1), o.unten, x - 1);  // below them
      if (std::max(o.oben, a) <= std::min(o.unten, b))
        neu.push_back({std::max(o.oben, a), std::min(o.unten, b), o.x0});
    }
    // The new column's rows that no open rectangle goes on with start here.
    const size_t fortgesetzt = neu.size();
    int zeile = a;
    for (size_t i = 0; i < fortgesetzt; ++i) {
      if (neu[i].oben > zeile) neu.push_back({zeile, neu[i].oben - 1, x});
      zeile = neu[i].unten + 1;
    }
    if (zeile <= b) neu.push_back({zeile, b, x});
    std::sort(neu.begin(), neu.end(), [](const TOffen& l, const TOffen& r) { return l.oben < r.oben; });
    if (neu.size() > 8) {  // too fragmented: the column starts afresh
      for (const TOffen& o : neu) schliesse(o, o.oben, o.unten, x - 1);
      neu.assign(1, TOffen{a, b, x});
    }
    std::swap(offen, neu);
    vorX = x;
  }
  for (const TOffen& o : offen) schliesse(o, o.oben, o.unten, vorX);
  return aus;
}

// Where the painter cannot clip (SVG), the points a stroke joins are kept inside the plot by
// the half of the pen that reaches beyond them, and dots are cut to the plot: the curve stays
// inside the plot by geometry alone. `plot` is the plot rectangle, `w` the pen width.
struct TGeometrieClip {
  QRect plot, innen;
  TGeometrieClip(const QRect& r, int w)
      : plot(r),
        innen(QPoint(r.left() + std::max(1, w) / 2, r.top() + std::max(1, w) / 2),
              QPoint(r.right() - (std::max(1, w) - 1) / 2, r.bottom() - (std::max(1, w) - 1) / 2))
  {
  }
  QPoint Innen(QPoint q) const
  {
    return {std::clamp(q.x(), innen.left(), std::max(innen.left(), innen.right())),
            std::clamp(q.y(), innen.top(), std::max(innen.top(), innen.bottom()))};
  }
};

// Draws what the walk reports. `dx`, `dy` move every point (the shadow); `strichNachMarke`
// draws a column's stroke also right after a faulty sample.
struct TZeichner {
  QPainter& p;
  int links, unten;  // the plot's left edge and the row just below it
  int h;
  int dx, dy;
  bool duenn, strichNachMarke, band;
  QColor farbe;
  QVector<QLine>* linien;  // batched when no dots are drawn
  QPolygon* bandPunkte;
  QVector<QRect>* striche;  // column strokes as rectangles, where they cover the same pixels
  const TGeometrieClip* clip;  // set where the painter cannot clip

  QPoint Punkt(int x, int y) const { return {links + x + dx, unten - y + dy}; }
  // A point that a stroke or the ribbon joins.
  QPoint Ecke(int x, int y) const { return clip ? clip->Innen(Punkt(x, y)) : Punkt(x, y); }

  void Linie(QPoint a, QPoint b)
  {
    if (linien) linien->append(QLine(a, b));
    else p.drawLine(a, b);
  }

  void Strich(QPoint a, QPoint b)
  {
    if (striche) striche->append(StrichFeld(a.x(), a.y(), b.y(), p.pen().width()));
    else Linie(a, b);
  }

  void NeueSpalte(int lastX, int lastY, int colMin, int colMax, int x, int y, bool prevMarked)
  {
    if (colMin < colMax && (strichNachMarke || !prevMarked))
      Strich(Ecke(lastX, colMin), Ecke(lastX, colMax));
    if (lastY == h && y == h) return;  // both clipped at the top
    if (!prevMarked) Linie(Ecke(lastX, lastY), Ecke(x, y));
    if (duenn) Punkt_(x, y);
    if (band) {
      if (bandPunkte->isEmpty()) bandPunkte->append(Ecke(lastX, lastY));
      bandPunkte->append(Ecke(x, y));
    }
  }

  void Punkt_(int x, int y)
  {
    const QPoint m = Punkt(x, y);
    p.save();
    p.setPen(QPen(farbe, 1));
    p.setBrush(farbe);
    const QRect kreis(m.x() - 4, m.y() - 4, 9, 9);
    if (clip && !clip->plot.contains(kreis)) {
      QPainterPath pfad, box;
      pfad.addEllipse(QRectF(kreis).adjusted(-0.5, -0.5, 0.5, 0.5));
      box.addRect(clip->plot);
      p.fillPath(pfad.intersected(box), farbe);
    } else {
      p.drawEllipse(kreis);
    }
    if (dx == 0 && dy == 0) {
      // A highlight at the dot's upper left.
      p.setPen(Qt::white);
      for (const QPoint& d : {QPoint(-2, -1), QPoint(-2, -2), QPoint(-2, 0), QPoint(-1, -2),
                              QPoint(0, -2)})
        if (!clip || clip->plot.contains(m + d)) p.drawPoint(m + d);
    }
    p.restore();
  }
};

// Qt's hatch brushes do not reach SVG: there the ribbon's hatch is drawn as lines cut to the
// ribbon. The raster draws Qt::BDiagPattern on the pixels whose x + y is 7 modulo 8, whose
// centres lie on the lines x + y = 8k.
void SchraffurAlsLinien(QPainter& p, const QPolygon& band, const QColor& c)
{
  const QRect r = band.boundingRect();
  p.setPen(QPen(c, 1, Qt::SolidLine, Qt::FlatCap));
  std::vector<double> xs;
  for (int s = (r.left() + r.top()) / 8 * 8 - 8; s <= r.right() + r.bottom() + 16; s += 8) {
    // Where the line x + y = s crosses the ribbon's edges (a vertex counts on one side only).
    xs.clear();
    for (int i = 0, n = band.size(); i < n; ++i) {
      const QPointF a = band[i], b = band[(i + 1) % n];
      const double fa = a.x() + a.y() - s, fb = b.x() + b.y() - s;
      if ((fa < 0) == (fb < 0)) continue;
      xs.push_back(a.x() + (b.x() - a.x()) * fa / (fa - fb));
    }
    std::sort(xs.begin(), xs.end());
    for (size_t j = 0; j + 1 < xs.size(); j += 2)
      p.drawLine(QPointF(xs[j], s - xs[j]), QPointF(xs[j + 1], s - xs[j + 1]));
  }
}

}  // namespace

void PaintCurve(const TKanal& k, QPainter& p, const QRect& rect, int32_t von, int32_t bis,
                double yMin, double yMax, bool spitzen, TSpaltenQuelle quelle)
{
  const int w = rect.width(), h = rect.height();
  const int64_t n = static_cast<int64_t>(bis) - von;
  if (n <= 0 || w <= 0 || h <= 0 || von < 0 || bis >= k.Anzahl() ||
      k.Marken.size() < k.Werte.size() || !(yMax > yMin))
    return;
  const bool duenn = w / n > 16;
  // The summary pays once many samples share a column; a few are read faster directly, and a
  // narrow view after a change need not wait for the whole channel's summary.
  const bool ausZ = quelle == TSpaltenQuelle::Zusammenfassung ||
                    (quelle == TSpaltenQuelle::Automatisch && n >= 512 * static_cast<int64_t>(w));
  const QPen stift = p.pen();
  const QColor c = stift.color();
  const int unten = rect.top() + h;
  const TGeometrieClip geometrie(rect, stift.width());
  const TGeometrieClip* clip = KannClippen(p) ? nullptr : &geometrie;
  // SVG would write the hatch as a pattern, which Qt's own SVG renderer cannot read; there the
  // painter leaves without it.
  const QBrush schraffur = p.brush();
  if (clip) p.setBrush(Qt::NoBrush);

  if (duenn && n <= 10000) {
    // The shadow: one pixel right and down, in a darker shade.
    const QColor dunkel(c.red() / 2, c.green() / 2, c.blue() / 2);
    QPen sp = stift;
    sp.setColor(dunkel);
    p.setPen(sp);
    TZeichner z{p,      rect.left(), unten,   h,       1,      1, true, true, false,
                dunkel, nullptr,     nullptr, nullptr, clip};
    Spaltenlauf(k, von, bis, w, h, yMin, yMax, ausZ, z);
    p.setPen(stift);
  }

  QPolygon band;
  if (spitzen) band.reserve(2 * (w + 5));
  QVector<QLine> linien;
  if (!duenn) linien.reserve(2 * w + 8);
  // A long stroke costs the line painter a call per pixel row, a rectangle a memory fill.
  QVector<QRect> striche;
  const bool alsFeld = !duenn && StricheAlsFelder(p);
  if (alsFeld) striche.reserve(w + 2);
  TZeichner z{p, rect.left(), unten, h, 0, 0, duenn, false, spitzen, c,
              duenn ? nullptr : &linien, &band, alsFeld ? &striche : nullptr, clip};
  Spaltenlauf(k, von, bis, w, h, yMin, yMax, ausZ, z);
  if (alsFeld && p.pen().widthF() <= 1) {
    OhneVerdeckte(linien, striche, rect.left(), w);
    for (const QRect& r : Zusammengelegt(striche)) p.fillRect(r, c);
  } else {
    for (const QRect& r : striche) p.fillRect(r, c);
  }
  if (!linien.isEmpty()) p.drawLines(linien);

  if (spitzen && !band.isEmpty()) {
    const int m = band.size();
    for (int j = m - 1; j >= 0; --j)
      band.append(QPoint(band[j].x(), std::min(band[j].y() + 20, unten)));
    p.save();
    p.setPen(Qt::NoPen);
    QBrush b = schraffur;
    b.setColor(c);
    p.setBrush(b);
    if (clip && b.style() == Qt::BDiagPattern) {
      p.setBrush(Qt::NoBrush);
      SchraffurAlsLinien(p, band, c);
    } else {
      p.drawPolygon(band);
    }
    p.restore();
  }
}
