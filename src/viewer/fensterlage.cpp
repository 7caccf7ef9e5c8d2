#include "fensterlage.h"

#include <algorithm>

namespace {

int64_t Flaeche(const QRect& r) { return r.isValid() ? int64_t(r.width()) * r.height() : 0; }

}  // namespace

QRect SichtbareGeometrie(const QRect& gespeichert, const QList<QRect>& bildschirme,
                         const QSize& vorgabe, const QSize& minimum)
{
  QList<QRect> schirme;
  for (const QRect& s : bildschirme)
    if (s.isValid() && !s.isEmpty()) schirme << s;
  if (schirme.isEmpty()) return QRect(QPoint(0, 0), vorgabe);

  const bool gueltig = gespeichert.isValid() && gespeichert.width() > 0 && gespeichert.height() > 0;
  QRect schirm = schirme.first();
  int64_t beste = 0;
  if (gueltig)
    for (const QRect& s : schirme)
      if (Flaeche(s & gespeichert) > beste) beste = Flaeche(s & gespeichert), schirm = s;

  QSize groesse = gueltig ? gespeichert.size() : vorgabe;
  groesse = groesse.expandedTo(minimum).boundedTo(schirm.size());
  QRect r(QPoint(0, 0), groesse);
  if (beste > 0) {
    r.moveTopLeft(gespeichert.topLeft());
    // Wholly on the screen: pushed back over the right and bottom edges, then the left and top.
    if (r.right() > schirm.right()) r.moveRight(schirm.right());
    if (r.bottom() > schirm.bottom()) r.moveBottom(schirm.bottom());
    if (r.left() < schirm.left()) r.moveLeft(schirm.left());
    if (r.top() < schirm.top()) r.moveTop(schirm.top());
  } else {
    r.moveCenter(schirm.center());
  }
  return r;
}

QList<int> SplitterGroessen(const QVariant& wert)
{
  const QVariantList roh = wert.toList();
  if (roh.size() != 2) return {};
  QList<int> groessen;
  for (const QVariant& v : roh) {
    bool ok = false;
    const int g = v.toString().trimmed().toInt(&ok);
    if (!ok || g < 0) return {};
    groessen << g;
  }
  if (groessen[0] == 0 && groessen[1] == 0) return {};
  return groessen;
}
