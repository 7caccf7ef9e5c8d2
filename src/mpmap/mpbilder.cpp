/*
 * Builds the pictures for the clipboard and for export: one data set, its name above its cached
 * picture, or all data sets in a grid of about √n columns. MPGesamtbild sizes an image with
 * MPGesamtGroesse and hands it to MaleMPGesamtbild, which paints from any painter's origin and
 * fills the cells row by row. Each cell is a name line of the copy font's height over a 500-pixel
 * square.
 */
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
  // The name takes a strip th high and the picture stands right below it, so a cell is th +
  // MPKopierMass high.
  p.drawText(QRect(x, y, MPKopierMass, th), Qt::AlignLeft | Qt::AlignTop, Q(ds.Bezeichnung));
  // Drawn afresh: its size differs from the window's cells, so their cache stays, and the
  // painter keeps lines and texts as vectors where the device has them.
  ZeichnenVektor(ds, p, QRect(x, y + th, MPKopierMass, MPKopierMass));
}

int Spalten(size_t n)
{
  // Rounded √n, but at least one: n = 5 gives √5 ≈ 2.24, so 2 columns and 3 rows; n = 7 gives
  // 2.65, so 3 columns.
  return std::max(1, NaechsteGanzzahl(std::sqrt(static_cast<double>(n))));
}

}  // namespace

QColor MPKopierHintergrund() { return QColor::fromRgb(Hintergrund); }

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
  p.drawText(QRect(0, 0, MPKopierMass, th), Qt::AlignLeft | Qt::AlignTop, Q(ds.Bezeichnung));
  TMPBild karte;
  // A new TMPBild each time, so Zeichnen always renders; the picture gets MPKopierMass − th rows
  // below the name, not the full edge.
  Zeichnen(ds, karte, p, QRect(QPoint(0, th), QPoint(MPKopierMass - 1, MPKopierMass - 1)));
  return bild;
}

QSize MPGesamtGroesse(size_t n)
{
  if (n == 0) return {};
  const int spalten = Spalten(n);
  // Rounds up: 7 sets in 3 columns need 3 rows.
  const int zeilen = (static_cast<int>(n) + spalten - 1) / spalten;
  return {spalten * MPKopierMass, zeilen * (MPKopierZeilenhoehe() + MPKopierMass)};
}

void MaleMPGesamtbild(QPainter& p, const std::vector<std::unique_ptr<TMPDataSet>>& datensaetze)
{
  const int n = static_cast<int>(datensaetze.size());
  const int spalten = Spalten(datensaetze.size());
  const int th = MPKopierZeilenhoehe();
  // The caller's font and pen come back afterwards.
  p.save();
  p.setFont(MPKopierschrift());
  p.setPen(Qt::black);
  for (int k = 0; k < n; ++k) {
    // E.g. 3 columns: k = 4 goes to column 1, row 1.
    const int c = k % spalten, r = k / spalten;
    Zelle(p, *datensaetze[k], MPKopierMass * c, (th + MPKopierMass) * r, th);
  }
  p.restore();
}

QImage MPGesamtbild(const std::vector<std::unique_ptr<TMPDataSet>>& datensaetze)
{
  if (datensaetze.empty()) return {};
  const QSize groesse = MPGesamtGroesse(datensaetze.size());
  QImage bild = NeuesBild(groesse.width(), groesse.height());
  QPainter p(&bild);
  MaleMPGesamtbild(p, datensaetze);
  return bild;
}
