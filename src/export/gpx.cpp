// Reading GPX files. A stream reader rather than a DOM: one pass, little memory, and no cost
// that grows with the nesting of hostile files.

#include <QFile>
#include <QXmlStreamReader>

#include "gpszahlen.h"
#include "posdaten.h"
#include "sprache.h"
#include "zahlformat.h"

namespace {

struct TGPXLeser {
  QXmlStreamReader& r;
  std::vector<TGeoPos> track, wegpunkte;
  int uebersprungen = 0;
  std::string zeitFehler;  // the first time that could not be read; reading points stops there

  // A point element with its coordinates and the text of its first "time" child; consumes the
  // element. Points without one of them are skipped.
  void Punkt(std::vector<TGeoPos>& ziel)
  {
    const QXmlStreamAttributes a = r.attributes();
    const bool lat = a.hasAttribute(QStringLiteral("lat")),
               lon = a.hasAttribute(QStringLiteral("lon"));
    TGeoPos p;
    if (lat) p.Lat = LeseZahl(a.value(QStringLiteral("lat")).toString().toStdString());
    if (lon) p.Lon = LeseZahl(a.value(QStringLiteral("lon")).toString().toStdString());
    bool zeit = false;
    std::string text;
    while (r.readNextStartElement()) {
      if (!zeit && r.qualifiedName() == QLatin1String("time")) {
        zeit = true;
        text = r.readElementText(QXmlStreamReader::IncludeChildElements).trimmed().toStdString();
      } else {
        r.skipCurrentElement();
      }
    }
    if (!zeitFehler.empty()) return;
    if (!lat || !lon || text.empty()) {
      ++uebersprungen;
      return;
    }
    try {
      p.Zeitpunkt = XMLDateToDateTime(text);
    } catch (const EConvertError& e) {
      zeitFehler = e.what();
      return;
    }
    ziel.push_back(p);
  }

  // The children of the document element: waypoints, and of every other element the points of
  // its first "trkseg" child (so of a track only its first segment).
  void Dokument()
  {
    if (!r.readNextStartElement()) return;
    while (r.readNextStartElement()) {
      if (r.qualifiedName() == QLatin1String("wpt")) {
        Punkt(wegpunkte);
        continue;
      }
      bool segment = false;
      while (r.readNextStartElement()) {
        if (segment || r.qualifiedName() != QLatin1String("trkseg")) {
          r.skipCurrentElement();
          continue;
        }
        segment = true;
        while (r.readNextStartElement()) {
          if (r.qualifiedName() == QLatin1String("trkpt"))
            Punkt(track);
          else
            r.skipCurrentElement();
        }
      }
    }
  }
};

}  // namespace

TGPXErgebnis TPosDaten::LadeGPX(const std::string& dateiname)
{
  QFile f(QString::fromStdString(dateiname));
  TGPXErgebnis e;
  if (!f.open(QIODevice::ReadOnly)) {
    e.Meldung = dateiname + ": " + f.errorString().toStdString();
    return e;
  }
  QXmlStreamReader r(&f);
  e = LadeGPX(r);
  if (!e.Gelesen) e.Meldung = dateiname + ": " + e.Meldung;
  return e;
}

TGPXErgebnis TPosDaten::LadeGPXDaten(const QByteArray& daten)
{
  QXmlStreamReader r(daten);
  return LadeGPX(r);
}

TGPXErgebnis TPosDaten::LadeGPX(QXmlStreamReader& r)
{
  TGPXErgebnis erg;
  // Names as written, prefixes included; an undeclared prefix is no error.
  r.setNamespaceProcessing(false);
  TGPXLeser leser{r, {}, {}, 0, {}};
  leser.Dokument();
  // The whole file must be well-formed before anything of it counts.
  while (!r.atEnd() && !r.hasError()) r.readNext();
  if (r.hasError()) {
    erg.Meldung =
        SprachtextMit(wXMLFehler, {std::to_string(r.lineNumber()), std::to_string(r.columnNumber()),
                                   r.errorString().toStdString()});
    return erg;
  }
  Wegpunkte.clear();
  for (const TGeoPos& p : leser.wegpunkte) {
    Wegpunkte.push_back(p);
    Erweitere(p);
  }
  for (const TGeoPos& p : leser.track) {
    Track.push_back(p);
    Erweitere(p);
  }
  erg.Uebersprungen = leser.uebersprungen;
  if (!leser.zeitFehler.empty()) {
    erg.Meldung = leser.zeitFehler;
    return erg;
  }
  erg.Gelesen = true;
  return erg;
}
