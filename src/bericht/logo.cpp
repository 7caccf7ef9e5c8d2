#include "logo.h"

#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QSvgRenderer>

#include "berichtangaben.h"
#include "malen.h"
#include "sprache.h"

namespace {

QRectF Eingepasst(double verhaeltnis, const QRectF& box)
{
  if (verhaeltnis <= 0) return {};
  double w = box.width(), h = w / verhaeltnis;
  if (h > box.height()) {
    h = box.height();
    w = h * verhaeltnis;
  }
  return QRectF(box.left(), box.top(), w, h);
}

}  // namespace

double TLogo::Seitenverhaeltnis() const
{
  if (!Bild.isNull()) return Bild.height() > 0 ? double(Bild.width()) / Bild.height() : 0;
  if (Svg.isEmpty()) return 0;
  QSvgRenderer svg(Svg);
  const QSizeF s = svg.defaultSize();
  return s.height() > 0 ? s.width() / s.height() : 0;
}

TLogo LadeLogo(const QString& pfad, QString& meldung)
{
  TLogo logo;
  meldung.clear();
  if (pfad.isEmpty()) return logo;
  const QFileInfo info(pfad);
  const auto fehler = [&](const std::string& grund) {
    meldung = Q(SprachtextMit(wLogoNichtGelesen, {pfad.toStdString(), grund}));
    return TLogo{};
  };
  if (!info.isFile()) return fehler(Sprachtext(wLogoFehlt));
  if (info.size() > MaxLogoBytes) return fehler(Sprachtext(wLogoZuGross));
  QFile f(pfad);
  if (!f.open(QIODevice::ReadOnly)) return fehler(f.errorString().toStdString());
  const QByteArray daten = f.readAll();
  if (info.suffix().compare(QLatin1String("svg"), Qt::CaseInsensitive) == 0) {
    QSvgRenderer svg(daten);
    if (!svg.isValid() || svg.defaultSize().isEmpty()) return fehler(Sprachtext(wLogoKeinBild));
    logo.Svg = daten;
    return logo;
  }
  if (!logo.Bild.loadFromData(daten) || logo.Bild.isNull()) return fehler(Sprachtext(wLogoKeinBild));
  return logo;
}

void MaleLogo(QPainter& p, const TLogo& logo, const QRectF& box)
{
  const QRectF ziel = Eingepasst(logo.Seitenverhaeltnis(), box);
  if (ziel.isEmpty()) return;
  if (!logo.Bild.isNull()) {
    p.save();
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.drawImage(ziel, logo.Bild);
    p.restore();
  } else {
    QSvgRenderer svg(logo.Svg);
    svg.render(&p, ziel);
  }
}
