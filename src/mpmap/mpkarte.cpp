/*
 * Renders one data set's picture in two layers. Fuellung paints the map fill and the colour bar
 * into a white image, and Beschriften draws the lines and texts over it with a painter. Both take
 * their rectangles from one MPBeschriftung result, so the fill and the texts line up. Zeichnen
 * keeps the rendered image in a TMPBild and reuses it while the size, Stand() and the point count
 * stay the same. A counter records how many fills have been made.
 */
#include "mpkarte.h"

#include <QPainter>
#include <atomic>

#include "malen.h"
#include "mpfuellen.h"

namespace {

// Counts every call to Fuellung, empty sizes included; relaxed order is enough because only the
// count itself is read.
std::atomic<uint64_t> gerendert{0};

QImage Fuellung(const TMPDataSet& ds, QSize groesse, const TMPAufteilung& a)
{
  gerendert.fetch_add(1, std::memory_order_relaxed);
  QImage bild(groesse, QImage::Format_RGB32);
  bild.fill(Qt::white);
  // An empty size returns before the colour scale is built.
  if (groesse.isEmpty()) return bild;
  const TMPFarbskala skala = ds.Farbskala();
  const int n = ds.Punktzahl;
  // Any other point count leaves the map white, but the bar is still filled.
  if (n == 9) Karte9(bild, ds, skala, a.Karte);
  if (n == 4) Karte4(bild, ds, skala, a.Karte);
  if (n == 6) Karte6(bild, ds, skala, a.Karte);
  LegendeFuellen(bild, skala, ds, a.Legende);
  return bild;
}

void Beschriften(QPainter& p, const TMPDataSet& ds, const TMPBeschriftung& b)
{
  p.save();
  p.setPen(Qt::black);
  p.setRenderHint(QPainter::TextAntialiasing, true);
  // The lines come before the texts, so the texts' white boxes cover them.
  if (ds.Punktzahl == 4) Karte4Linien(p, b.Aufteilung.Karte);
  if (ds.Punktzahl == 6) Karte6Linien(p, b.Aufteilung.Karte);
  // The legend's texts, then the point values, so that nothing covers them.
  for (const TMPText& t : b.Texte) {
    p.setFont(GraphSchrift(t.Pixel));
    p.fillRect(t.Box, Qt::white);
    p.drawText(t.Box, Qt::AlignLeft | Qt::AlignTop, t.Text);
  }
  p.restore();
}

}  // namespace

QImage MPKarteFuellung(const TMPDataSet& ds, QSize groesse)
{
  // MPKarteFuellung and MPKarteBeschriften each work out the layout themselves; the same data set
  // and size give the same rectangles.
  return Fuellung(ds, groesse, MPAufteilung(ds, groesse.width(), groesse.height()));
}

void MPKarteBeschriften(QPainter& p, const TMPDataSet& ds, QSize groesse)
{
  if (groesse.isEmpty()) return;
  Beschriften(p, ds, MPBeschriftung(ds, groesse.width(), groesse.height()));
}

QImage MPKarteRendern(const TMPDataSet& ds, QSize groesse)
{
  const TMPBeschriftung b = MPBeschriftung(ds, groesse.width(), groesse.height());
  QImage bild = Fuellung(ds, groesse, b.Aufteilung);
  if (groesse.isEmpty()) return bild;
  QPainter p(&bild);
  Beschriften(p, ds, b);
  return bild;
}

void ZeichnenVektor(const TMPDataSet& ds, QPainter& p, const QRect& q)
{
  if (q.width() <= 0 || q.height() <= 0) return;
  const TMPBeschriftung b = MPBeschriftung(ds, q.width(), q.height());
  p.drawImage(q.topLeft(), Fuellung(ds, q.size(), b.Aufteilung));
  p.save();
  p.translate(q.topLeft());
  Beschriften(p, ds, b);
  p.restore();
}

uint64_t MPKartenGerendert()
{
  return gerendert.load(std::memory_order_relaxed);
}

bool TMPBild::Aktuell(const TMPDataSet& ds, QSize groesse) const
{
  // A null image never counts as current, so the first Zeichnen always renders.
  return !bild_.isNull() && bild_.size() == groesse && stand_ == ds.Stand() &&
         punktzahl_ == ds.Punktzahl;
}

void Zeichnen(const TMPDataSet& ds, TMPBild& bild, QPainter& p, const QRect& q)
{
  if (q.width() <= 0 || q.height() <= 0) return;
  if (!bild.Aktuell(ds, q.size())) {
    // The stand and point count are stored with the image, so the next paint at this size reuses
    // it.
    bild.bild_ = MPKarteRendern(ds, q.size());
    bild.stand_ = ds.Stand();
    bild.punktzahl_ = ds.Punktzahl;
  }
  p.drawImage(q.topLeft(), bild.bild_);
}
