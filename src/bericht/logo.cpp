#include "logo.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QSvgRenderer>
#include <cmath>

#include "berichtangaben.h"
#include "malen.h"

namespace {

QRectF Eingepasst(double verhaeltnis, const QRectF& box)
{
  if (!(verhaeltnis > 0) || !std::isfinite(verhaeltnis)) return {};
  double w = box.width(), h = w / verhaeltnis;
  if (h > box.height()) {
    h = box.height();
    w = h * verhaeltnis;
  }
  return QRectF(box.left(), box.top(), w, h);
}

// An SVG document, plain or gzip-compressed, by its first bytes: anything else is not handed to
// the SVG parser, whose complaints would go to standard error.
bool SiehtNachSvgAus(const QByteArray& daten)
{
  if (daten.startsWith("\x1f\x8b")) return true;
  qsizetype i = daten.startsWith("\xEF\xBB\xBF") ? 3 : 0;
  while (i < daten.size() && QChar::isSpace(uchar(daten[i]))) ++i;
  return i < daten.size() && daten[i] == '<';
}

}  // namespace

double TLogo::Seitenverhaeltnis() const
{
  if (!Bild.isNull()) return Bild.height() > 0 ? double(Bild.width()) / Bild.height() : 0;
  if (Svg.isEmpty()) return 0;
  // The view box rather than defaultSize(), which rounds a huge width into an int.
  const QSizeF s = QSvgRenderer(Svg).viewBoxF().size();
  return s.height() > 0 ? s.width() / s.height() : 0;
}

TLogo LadeLogo(const QString& pfad, QString& meldung, TWord rahmen, QByteArray* gelesen)
{
  TLogo logo;
  meldung.clear();
  if (pfad.isEmpty()) return logo;
  const QFileInfo info(pfad);
  const auto fehler = [&](const std::string& grund) {
    meldung = Q(SprachtextMit(rahmen, {pfad.toStdString(), grund}));
    return TLogo{};
  };
  if (!info.isFile()) return fehler(Sprachtext(wLogoFehlt));
  if (info.size() > MaxLogoBytes) return fehler(Sprachtext(wLogoZuGross));
  QFile f(pfad);
  if (!f.open(QIODevice::ReadOnly)) return fehler(f.errorString().toStdString());
  // At most one byte more than allowed: the file may have grown since it was asked.
  const QByteArray daten = f.read(MaxLogoBytes + 1);
  if (daten.size() > MaxLogoBytes) return fehler(Sprachtext(wLogoZuGross));
  if (gelesen) *gelesen = daten;
  // The content decides, not the name: a GIF or BMP renamed to .png is still refused.
  QBuffer puffer;
  puffer.setData(daten);
  puffer.open(QIODevice::ReadOnly);
  const QByteArray format = QImageReader::imageFormat(&puffer);
  if (format == "png" || format == "jpeg") {
    QImageReader leser(&puffer, format);
    logo.Bild = leser.read();
    if (logo.Bild.isNull()) return fehler(Sprachtext(wLogoKeinBild));
    return logo;
  }
  if (SiehtNachSvgAus(daten)) {
    QSvgRenderer svg(daten);
    logo.Svg = daten;
    if (svg.isValid() && logo.Seitenverhaeltnis() > 0 && std::isfinite(logo.Seitenverhaeltnis()))
      return logo;
  }
  return fehler(Sprachtext(wLogoKeinBild));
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
