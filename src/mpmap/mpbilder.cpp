#include "mpbilder.h"

#include <QFontMetrics>
#include <QPainter>
#include <cmath>

#include "malen.h"
#include "mpkarte.h"
#include "zahlformat.h"

namespace {

constexpr QRgb Hintergrund = 0xFFE0E0E0;

// 96 dpi, so that the pictures do not depend on the screen they were made on.
QImage NeuesBild(int w, int h)
{
  QImage bild(w, h, QImage::Format_RGB32);
  bild.setDotsPerMeterX(3780);
  bild.setDotsPerMeterY(3780);
  bild.fill(Hintergrund);
  return bild;
}

void Zelle(QPainter& p, const TMPDataSet& ds, int x, int y, int th)
{
  p.drawText(QRect(x, y, MPKopierMass, th), Qt::AlignLeft | Qt::AlignTop,
             QString::fromStdString(ds.Bezeichnung));
  // A picture of its own: its size differs from the window's cells, so their cache stays.
  TMPBild bild;
  Zeichnen(ds, bild, p, QRect(x, y + th, MPKopierMass, MPKopierMass));
}

}  // namespace

QFont MPKopierschrift() { return GraphSchrift(27); }

int MPKopierZeilenhoehe()
{
  return QFontMetrics(MPKopierschrift()).height();
}

QImage MPEinzelbild(const TMPDataSet& ds)
{
  const int th = MPKopierZeilenhoehe();
  QImage bild = NeuesBild(MPKopierMass, MPKopierMass);
  QPainter p(&bild);
  p.setFont(MPKopierschrift());
  p.setPen(Qt::black);
  p.drawText(QRect(0, 0, MPKopierMass, th), Qt::AlignLeft | Qt::AlignTop,
             QString::fromStdString(ds.Bezeichnung));
  TMPBild karte;
  Zeichnen(ds, karte, p, QRect(QPoint(0, th), QPoint(MPKopierMass - 1, MPKopierMass - 1)));
  return bild;
}

QImage MPGesamtbild(const std::vector<std::unique_ptr<TMPDataSet>>& datensaetze)
{
  const int n = static_cast<int>(datensaetze.size());
  if (n == 0) return {};
  const int spalten = std::max(1, NaechsteGanzzahl(std::sqrt(static_cast<double>(n))));
  const int zeilen = (n + spalten - 1) / spalten;
  const int th = MPKopierZeilenhoehe();
  QImage bild = NeuesBild(spalten * MPKopierMass, zeilen * (th + MPKopierMass));
  QPainter p(&bild);
  p.setFont(MPKopierschrift());
  p.setPen(Qt::black);
  for (int k = 0; k < n; ++k) {
    const int c = k % spalten, r = k / spalten;
    Zelle(p, *datensaetze[k], MPKopierMass * c, (th + MPKopierMass) * r, th);
  }
  return bild;
}
