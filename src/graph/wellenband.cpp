/*
 * Draws one recording's band: a light face, black loudness bars for the blocks between `von` and
 * `bis`, and the file name cut to fit. On screen it also draws the play button as three offset
 * triangles, at the same box AbspielKnopf returns. The painter state is saved and restored around
 * all of it.
 */
#include "wellenband.h"

#include <QFileInfo>

#include "malen.h"
#include "zahlformat.h"

QColor Knopffarbe() { return QColor(0xEF, 0xEF, 0xEF); }

TRect AbspielKnopf(const TRect& r)
{
  // Side s is the band height plus 2: a band 14 high gives a 16-by-16 box ending at the band's
  // left edge.
  const int s = (r.Bottom - r.Top) + 2;
  return {r.Left - s, r.Top - 1, r.Left, r.Bottom + 1};
}

void Zeichnen(TWaveFile& w, QPainter& p, TRect r, TDateTime von, TDateTime bis, bool merken)
{
  if (r.Right - r.Left < 20) r.Right = r.Left + 20;
  if (merken) w.Rechteck = r;
  p.save();
  p.fillRect(Feld(r.Left, r.Top, r.Right, r.Bottom), Knopffarbe());
  const int breite = r.Right - r.Left, hoehe = r.Bottom - r.Top;
  const int bloecke = w.Bloecke();
  const double dauer = w.Endzeit - w.Startzeit;
  if (w.Chunk && w.Chunk->Samples.size() > 3 && bloecke > 0 && dauer > 0) {
    // A time maps to a block by its share of the duration: with 101 blocks, a quarter of the way
    // in gives block 25. Both ends are clamped to existing blocks.
    const int b0 = std::max(0, NaechsteGanzzahl((von - w.Startzeit) / dauer * (bloecke - 1)));
    const int b1 = std::min(bloecke - 1, NaechsteGanzzahl((bis - w.Startzeit) / dauer * (bloecke - 1)));
    // A floor of 1 keeps a single-block span from dividing by zero.
    const double spanne = std::max(1, b1 - b0);
    for (int b = b0; b <= b1; ++b) {
      const int x1 = r.Left + NaechsteGanzzahl((b - b0) / spanne * breite);
      const int x2 = r.Left + NaechsteGanzzahl((b - b0 + 1) / spanne * breite);
      const int hb = NaechsteGanzzahl(w.Pegel[static_cast<size_t>(b)] * hoehe);
      // The last block's right edge lies one block width past the band, so it is clipped to
      // r.Right.
      if (hb > 0 && x2 > x1) p.fillRect(Feld(x1, r.Bottom - hb, std::min(x2, r.Right), r.Bottom), Qt::black);
    }
  }
  // The file name in blue with a white edge, as much of it as fits the band: cut in geometry,
  // since not every device clips (SVG).
  p.setFont(GraphSchrift());
  const QFontMetrics fm(p.font());
  QString name = QFileInfo(Q(w.Dateiname)).fileName();
  while (!name.isEmpty() && 2 + fm.horizontalAdvance(name) > breite) name.chop(1);
  const int a = fm.ascent();
  p.setPen(Qt::white);
  // A white copy one pixel up and left, under the blue text, gives the edge.
  p.drawText(r.Left + 1, r.Top + 1 + a, name);
  p.setPen(Qt::blue);
  p.drawText(r.Left + 2, r.Top + 2 + a, name);

  if (merken) {
    const int s = hoehe + 2;
    const TRect knopf = AbspielKnopf(r);
    p.fillRect(Feld(knopf.Left, knopf.Top, knopf.Right, knopf.Bottom), Knopffarbe());
    const QPoint ecken[3] = {{r.Left - s + s / 4, r.Top - 1 + s / 5},
                             {r.Left - s / 4, r.Top - 1 + s / 2},
                             {r.Left - s + s / 4, r.Bottom + 1 - s / 5}};
    const struct {
      QColor farbe;
      int d;
    } lagen[] = {{Qt::white, -1}, {Qt::black, 1}, {Qt::green, 0}};
    for (const auto& l : lagen) {
      QPoint dreieck[3];
      for (int i = 0; i < 3; ++i) dreieck[i] = ecken[i] + QPoint(l.d, l.d);
      p.setPen(l.farbe);
      p.setBrush(l.farbe);
      p.drawPolygon(dreieck, 3);
    }
  }
  p.restore();
}
