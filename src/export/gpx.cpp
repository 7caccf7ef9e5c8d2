// Reading GPX files with Qt's DOM.

#include <QFile>

#include "gpszahlen.h"
#include "posdaten.h"
#include "zahlformat.h"

namespace {

// A point with its coordinates and time; false when one of them is missing.
bool LiesPunkt(const QDomElement& e, TGeoPos& p)
{
  if (!e.hasAttribute(QStringLiteral("lat")) || !e.hasAttribute(QStringLiteral("lon")))
    return false;
  const QDomElement zeit = e.firstChildElement(QStringLiteral("time"));
  if (zeit.isNull()) return false;
  const std::string text = zeit.text().trimmed().toStdString();
  if (text.empty()) return false;
  p.Lat = LeseZahl(e.attribute(QStringLiteral("lat")).toStdString());
  p.Lon = LeseZahl(e.attribute(QStringLiteral("lon")).toStdString());
  p.Zeitpunkt = XMLDateToDateTime(text);  // throws for a time that cannot be read
  return true;
}

}  // namespace

TGPXErgebnis TPosDaten::LadeGPX(const std::string& dateiname)
{
  QFile f(QString::fromStdString(dateiname));
  if (!f.open(QIODevice::ReadOnly)) {
    TGPXErgebnis e;
    e.Meldung = dateiname + ": " + f.errorString().toStdString();
    return e;
  }
  TGPXErgebnis e = LadeGPXDaten(f.readAll());
  if (!e.Gelesen) e.Meldung = dateiname + ": " + e.Meldung;
  return e;
}

TGPXErgebnis TPosDaten::LadeGPXDaten(const QByteArray& daten)
{
  TGPXErgebnis erg;
  QDomDocument gpx;
  QString fehler;
  int zeile = 0, spalte = 0;
  if (!gpx.setContent(daten, false, &fehler, &zeile, &spalte)) {
    erg.Meldung = "line " + std::to_string(zeile) + ", column " + std::to_string(spalte) + ": " +
                  fehler.toStdString();
    return erg;
  }
  Wegpunkte.clear();
  const QString wpt = QStringLiteral("wpt"), trkseg = QStringLiteral("trkseg"),
                trkpt = QStringLiteral("trkpt");
  try {
    const QDomElement wurzel = gpx.documentElement();
    for (QDomNode knoten = wurzel.firstChild(); !knoten.isNull(); knoten = knoten.nextSibling()) {
      TGeoPos p;
      if (knoten.nodeName() == wpt) {
        if (LiesPunkt(knoten.toElement(), p)) {
          Wegpunkte.push_back(p);
          Erweitere(p);
        } else {
          ++erg.Uebersprungen;
        }
        continue;
      }
      // Of a track only its first segment is read.
      const QDomElement segment = knoten.firstChildElement(trkseg);
      for (QDomElement e = segment.firstChildElement(trkpt); !e.isNull();
           e = e.nextSiblingElement(trkpt)) {
        if (LiesPunkt(e, p)) {
          Track.push_back(p);
          Erweitere(p);
        } else {
          ++erg.Uebersprungen;
        }
      }
    }
  } catch (const EConvertError& e) {
    erg.Meldung = e.what();
    return erg;
  }
  erg.Gelesen = true;
  return erg;
}
