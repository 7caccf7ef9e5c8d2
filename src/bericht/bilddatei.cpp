#include "bilddatei.h"

#include <QBuffer>
#include <QFileInfo>
#include <QImage>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>
#include <QSvgGenerator>

#include "seite.h"
#include "sprache.h"

namespace {

QString T(TWord w)
{
  return QString::fromStdString(Sprachtext(w));
}

// Opens the painter on the device and paints; false when the device would not take a painter.
bool Malen(QPaintDevice& geraet, QSize groesse, const std::function<void(QPainter&)>& malen,
           const QColor& hintergrund)
{
  QPainter p;
  if (!p.begin(&geraet)) return false;
  LogischeKoordinaten(p, groesse);
  p.fillRect(QRect(QPoint(0, 0), groesse), hintergrund);
  malen(p);
  return p.end();
}

}  // namespace

TBildFormat BildFormatVon(const QString& pfad)
{
  const QString endung = QFileInfo(pfad).suffix().toLower();
  if (endung == QLatin1String("png")) return TBildFormat::PNG;
  if (endung == QLatin1String("svg")) return TBildFormat::SVG;
  if (endung == QLatin1String("pdf")) return TBildFormat::PDF;
  return TBildFormat::Unbekannt;
}

QString NichtGeschrieben(const QString& pfad, const QString& grund)
{
  // One pass, so that a path holding "%1" stays whole.
  return QString::fromStdString(
      SprachtextMit(wNichtGeschrieben, {pfad.toStdString(), grund.toStdString()}));
}

TSchreibErgebnis SchreibeDatei(const QString& pfad, const QByteArray& inhalt)
{
  TSchreibErgebnis erg;
  QSaveFile f(pfad);
  // Unbuffered, so that a short write (a full disk) is seen here and not lost in a flush.
  if (!f.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
    erg.Meldung = NichtGeschrieben(pfad, f.errorString());
    return erg;
  }
  if (f.write(inhalt) != inhalt.size()) {
    const QString grund = f.errorString();
    f.cancelWriting();
    erg.Meldung = NichtGeschrieben(pfad, grund);
    return erg;
  }
  if (!f.commit()) {
    erg.Meldung = NichtGeschrieben(pfad, f.errorString());
    return erg;
  }
  erg.Geschrieben = true;
  return erg;
}

TSchreibErgebnis SchreibeBild(const QString& pfad, QSize groesse,
                              const std::function<void(QPainter&)>& malen,
                              const QColor& hintergrund, const QString& titel)
{
  TSchreibErgebnis erg;
  const TBildFormat format = BildFormatVon(pfad);
  if (format == TBildFormat::Unbekannt) {
    const QString endung = QFileInfo(pfad).suffix();
    erg.Meldung = T(wDateitypUnbekannt)
                      .replace(QLatin1String("%0"),
                               endung.isEmpty() ? QFileInfo(pfad).fileName() : "." + endung);
    return erg;
  }
  if (groesse.isEmpty()) {
    erg.Meldung = NichtGeschrieben(pfad, QStringLiteral("0 × 0"));
    return erg;
  }
  // The picture is made in memory and written in one piece: the painters of SVG and PDF do not
  // report failing writes.
  QByteArray inhalt;
  QBuffer puffer(&inhalt);
  puffer.open(QIODevice::WriteOnly);
  bool gemalt = false;
  switch (format) {
    case TBildFormat::PNG: {
      QImage bild(groesse, QImage::Format_RGB32);
      // 96 dpi, so that a word processor places the picture at its pixel size.
      bild.setDotsPerMeterX(3780);
      bild.setDotsPerMeterY(3780);
      gemalt = Malen(bild, groesse, malen, hintergrund) && bild.save(&puffer, "PNG");
      break;
    }
    case TBildFormat::SVG: {
      QSvgGenerator svg;
      svg.setOutputDevice(&puffer);
      svg.setSize(groesse);
      svg.setViewBox(QRect(QPoint(0, 0), groesse));
      svg.setResolution(BildschirmDpi);
      svg.setTitle(titel);
      svg.setDescription(QStringLiteral("ZYVsoft"));
      gemalt = Malen(svg, groesse, malen, hintergrund);
      break;
    }
    case TBildFormat::PDF: {
      QPdfWriter pdf(&puffer);
      pdf.setCreator(QStringLiteral("ZYVsoft"));
      pdf.setTitle(titel);
      // One page of the picture's size: 96 pixels make 72 points.
      pdf.setPageSize(QPageSize(QSizeF(groesse.width() * 0.75, groesse.height() * 0.75),
                                QPageSize::Point, QString(), QPageSize::ExactMatch));
      pdf.setPageMargins(QMarginsF(0, 0, 0, 0));
      gemalt = Malen(pdf, groesse, malen, hintergrund);
      break;
    }
    case TBildFormat::Unbekannt:
      break;
  }
  if (!gemalt) {  // no memory for a picture that large, as a rule
    erg.Meldung = NichtGeschrieben(
        pfad, QStringLiteral("%1 × %2").arg(groesse.width()).arg(groesse.height()));
    return erg;
  }
  return SchreibeDatei(pfad, inhalt);
}
