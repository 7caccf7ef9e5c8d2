/*
 * Draws the program's pictures in code: the start picture with its two mode tiles, and the icon at
 * five sizes. Startbild paints a gradient ground, faint ellipses, the title and the units, then
 * calls Kachel once per mode at exactly the rectangles the start window later tests for clicks, so
 * what is drawn and what is clickable coincide.
 */
#include "startbild.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <cmath>

#include "malen.h"
#include "sprache.h"

namespace {

void Kachel(QPainter& p, const QRect& r, const QString& titel, const QString& text, bool graph)
{
  // The tile's ground runs from near white at the top to a light blue at the bottom; the frame is
  // inset 2 px so the 3 px pen stays inside r.
  QLinearGradient g(r.topLeft(), r.bottomLeft());
  g.setColorAt(0, QColor(250, 252, 255));
  g.setColorAt(1, QColor(214, 226, 242));
  p.setPen(QPen(QColor(30, 63, 110), 3));
  p.setBrush(g);
  p.drawRoundedRect(r.adjusted(2, 2, -2, -2), 14, 14);

  // The picture band is inset 24 px on three sides and is 110 px high; the title and the caption
  // are placed below its bottom edge.
  const QRect bild(r.left() + 24, r.top() + 24, r.width() - 48, 110);
  if (graph) {
    // Guide-value bands and a curve: the viewer.
    p.setPen(Qt::NoPen);
    p.fillRect(QRect(bild.left(), bild.top() + 70, bild.width(), 40), QColor(0xDD, 0xFF, 0xDD));
    p.fillRect(QRect(bild.left(), bild.top() + 35, bild.width(), 35), QColor(0xFF, 0xFF, 0xAA));
    p.fillRect(QRect(bild.left(), bild.top(), bild.width(), 35), QColor(0xFF, 0xDD, 0xDD));
    QPainterPath kurve;
    for (int x = 0; x <= bild.width(); x += 3) {
      // y counts down from the band's top: at x = 0 both sines are 0, so the curve starts 75 px
      // down, in the lowest band, and the second wave fades as x grows.
      const double y = 75 - 30 * std::sin(x / 22.0) - 18 * std::sin(x / 7.0) * std::exp(-x / 90.0);
      const QPointF pt(bild.left() + x, bild.top() + y);
      // The first point starts the path and every later one extends it.
      x == 0 ? kurve.moveTo(pt) : kurve.lineTo(pt);
    }
    p.setPen(QPen(QColor(210, 20, 20), 3));
    p.setBrush(Qt::NoBrush);
    p.drawPath(kurve);
  } else {
    // The meter with its memory card: the settings editor.
    p.setPen(QPen(QColor(30, 63, 110), 2));
    p.setBrush(QColor(60, 70, 80));
    const QRect geraet(bild.left() + 20, bild.top(), 80, 110);
    p.drawRoundedRect(geraet, 10, 10);
    p.setBrush(QColor(190, 220, 170));
    p.drawRect(geraet.left() + 10, geraet.top() + 12, 60, 30);
    p.setBrush(QColor(230, 180, 40));
    p.drawRect(bild.left() + 120, bild.top() + 40, 40, 52);
    p.setPen(QPen(QColor(30, 63, 110), 3));
    p.drawLine(bild.left() + 104, bild.top() + 66, bild.left() + 116, bild.top() + 66);
  }
  p.setPen(QColor(30, 63, 110));
  QFont f = GraphSchrift(26);
  f.setBold(true);
  p.setFont(f);
  p.drawText(QRect(r.left(), bild.bottom() + 10, r.width(), 34), Qt::AlignCenter, titel);
  p.setFont(GraphSchrift(14));
  p.drawText(QRect(r.left() + 8, bild.bottom() + 44, r.width() - 16, 30), Qt::AlignCenter, text);
}

}  // namespace

QImage Startbild()
{
  // A new QImage holds undefined pixels and this format has no alpha, so the full-size gradient
  // fill below is what gives every pixel its colour.
  QImage bild(StartbildBreite, StartbildHoehe, QImage::Format_RGB32);
  QPainter p(&bild);
  p.setRenderHint(QPainter::Antialiasing);
  QLinearGradient grund(0, 0, StartbildBreite, StartbildHoehe);
  grund.setColorAt(0, QColor(18, 40, 74));
  grund.setColorAt(1, QColor(44, 94, 150));
  p.fillRect(bild.rect(), grund);

  // Field lines behind the title.
  p.setPen(QPen(QColor(255, 255, 255, 40), 2));
  for (int i = 0; i < 9; ++i) {
    // Nine ellipses around (330, 420), with half-heights from 90 to 474 in steps of 48, each 1.4
    // times as wide as it is high.
    const double r = 90 + i * 48;
    p.drawEllipse(QPointF(330, 420), r * 1.4, r);
  }
  p.setPen(Qt::white);
  QFont titel = GraphSchrift(96);
  titel.setBold(true);
  p.setFont(titel);
  p.drawText(QRect(60, 150, 700, 140), Qt::AlignLeft | Qt::AlignVCenter, "ZYVsoft");
  p.setFont(GraphSchrift(21));
  p.drawText(QRect(66, 300, 740, 40), Qt::AlignLeft,
             QString::fromUtf8("Niederfrequenz-Feldanalysator · Low-frequency field analyser"));
  p.setFont(GraphSchrift(18));
  p.drawText(QRect(66, 350, 700, 120), Qt::AlignLeft | Qt::TextWordWrap,
             QString::fromUtf8("nT · mG · µT · V/m · mV/m · µW/m²"));

  Kachel(p, ViewerBereich, "ZYVsee", Q(Sprachtext(wLangzeitaufzeichnung)), true);
  Kachel(p, SetBereich, "ZYVset", Q(Sprachtext(wGeraeteeinstellungen)), false);
  return bild;
}

QIcon ProgrammIcon()
{
  QIcon icon;
  for (int groesse : {16, 32, 48, 64, 128}) {
    QImage bild(groesse, groesse, QImage::Format_ARGB32);
    bild.fill(Qt::transparent);
    QPainter p(&bild);
    p.setRenderHint(QPainter::Antialiasing);
    // Drawn in a 128-unit space and scaled down: at 16 px the scale is 0.125, so the 120-unit
    // rounded square becomes 15 px.
    p.scale(groesse / 128.0, groesse / 128.0);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x1d, 0x3f, 0x6e));
    p.drawRoundedRect(QRectF(4, 4, 120, 120), 18, 18);
    p.fillRect(QRectF(14, 62, 100, 30), QColor(0xdd, 0xff, 0xdd));
    p.fillRect(QRectF(14, 42, 100, 20), QColor(0xff, 0xff, 0xaa));
    p.fillRect(QRectF(14, 22, 100, 20), QColor(0xff, 0xdd, 0xdd));
    const QPointF punkte[] = {{18, 80}, {30, 74}, {40, 78}, {50, 50}, {58, 56},
                              {68, 40}, {80, 62}, {92, 58}, {104, 34}, {110, 44}};
    p.setPen(QPen(QColor(0xd0, 0x10, 0x10), 5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPolyline(punkte, 10);
    // The painter is ended before the image becomes a pixmap, so all the drawing is in it.
    p.end();
    icon.addPixmap(QPixmap::fromImage(bild));
  }
  return icon;
}
