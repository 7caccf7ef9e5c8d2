// The KML document: styles and line placemarks of channels, point placemarks of comments.

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#include <cstdio>

#include "gpszahlen.h"
#include "kanalpunkte.h"
#include "posdaten.h"
#include "utf8text.h"

namespace {

// Texts from the log may hold control characters that XML 1.0 cannot carry.
QString XMLText(const std::string& s)
{
  QString q = QString::fromStdString(GueltigesUTF8(s));
  // Each UTF-16 unit is checked on its own. Only C0 controls other than tab, LF and CR become a
  // blank, so the text keeps its length.
  for (QChar& c : q)
    if (c.unicode() < 0x20 && c != QLatin1Char('\t') && c != QLatin1Char('\n') &&
        c != QLatin1Char('\r'))
      c = QLatin1Char(' ');
  return q;
}

// Each line gets its own LF, the last one too. fromLatin1 maps each byte to one character, which
// suits the number lines built in AddKanal.
QString Lines(const std::vector<std::string>& zeilen)
{
  std::string s;
  size_t laenge = 0;
  // The exact size is reserved: every line plus its LF.
  for (const std::string& z : zeilen) laenge += z.size() + 1;
  s.reserve(laenge);
  for (const std::string& z : zeilen) {
    s += z;
    s += '\n';
  }
  return QString::fromLatin1(s.data(), static_cast<qsizetype>(s.size()));
}

}  // namespace

TPosDaten::TPosDaten(const std::string& name)
{
  // The processing instruction is appended before the root, so toByteArray writes the XML
  // declaration first.
  Dokument.appendChild(Dokument.createProcessingInstruction(
      QStringLiteral("xml"), QStringLiteral("version=\"1.0\" encoding=\"utf-8\"")));
  QDomElement kml = Dokument.createElement(QStringLiteral("kml"));
  kml.setAttribute(QStringLiteral("xmlns"), QStringLiteral("http://www.opengis.net/kml/2.2"));
  Dokument.appendChild(kml);
  // DocumentElement later finds this element by name; every style and placemark is appended under
  // it.
  QDomElement document = NeuesElement(kml, QStringLiteral("Document"));
  NeuesElement(document, QStringLiteral("name"), XMLText(name));
}

QDomElement TPosDaten::DocumentElement() const
{
  return Dokument.documentElement().firstChildElement(QStringLiteral("Document"));
}

// The default null text gives an element without a text node; an empty but non-null QString still
// adds an empty text node.
QDomElement TPosDaten::NeuesElement(QDomElement& eltern, const QString& name, const QString& text)
{
  QDomElement e = Dokument.createElement(name);
  if (!text.isNull()) e.appendChild(Dokument.createTextNode(text));
  eltern.appendChild(e);
  return e;
}

void TPosDaten::AddKanal(const TKanal& kanal, TColor farbe, double skalierung, TWertAuswahl auswahl,
                         double zeitschritt, double verschiebung,
                         const std::vector<TDateTime>& zeiten)
{
  QDomElement document = DocumentElement();
  char hex[8];
  // Only the low 24 bits are printed, as six hex digits; `hex` holds those six plus the
  // terminator. 0x0000FF gives "0000FF" and the style id "Stil0000FF", so channels of the same
  // colour produce Style elements with equal ids.
  std::snprintf(hex, sizeof hex, "%06X", static_cast<unsigned>(farbe & 0xFFFFFF));
  const QString h = QString::fromLatin1(hex);
  const QString stil = QStringLiteral("Stil") + h;

  QDomElement style = NeuesElement(document, QStringLiteral("Style"));
  style.setAttribute(QStringLiteral("id"), stil);
  QDomElement linie = NeuesElement(style, QStringLiteral("LineStyle"));
  // An alpha byte is prefixed to the six digits: "FF" makes the line opaque, "80" makes the
  // extruded wall fill half transparent.
  NeuesElement(linie, QStringLiteral("color"), QStringLiteral("FF") + h);
  NeuesElement(linie, QStringLiteral("width"), QStringLiteral("1"));
  QDomElement flaeche = NeuesElement(style, QStringLiteral("PolyStyle"));
  NeuesElement(flaeche, QStringLiteral("color"), QStringLiteral("80") + h);

  const QString name = XMLText(kanal.GetName());
  // Each piece is a new placemark with the same style and name. Its LineString is extruded down to
  // the ground and its heights are taken above the ground.
  auto neuesStueck = [&]() {
    QDomElement pm = NeuesElement(document, QStringLiteral("Placemark"));
    NeuesElement(pm, QStringLiteral("styleUrl"), QStringLiteral("#") + stil);
    NeuesElement(pm, QStringLiteral("name"), name);
    QDomElement ls = NeuesElement(pm, QStringLiteral("LineString"));
    NeuesElement(ls, QStringLiteral("extrude"), QStringLiteral("1"));
    NeuesElement(ls, QStringLiteral("tessellate"), QStringLiteral("1"));
    NeuesElement(ls, QStringLiteral("altitudeMode"), QStringLiteral("relativeToGround"));
    return ls;
  };

  QDomElement lineString = neuesStueck();
  std::vector<std::string> zeilen;
  // The reserve is at most one piece's worth, since the list is cleared after each full piece.
  zeilen.reserve(std::min(KMLPunkteJeStueck, zeiten.size()));
  KanalPunkte(kanal, auswahl, zeitschritt, zeiten, [&](double wert, TDateTime zeit) {
    double lat = 0, lon = 0;
    // `verschiebung` is the meter's clock minus the GPS clock, so subtracting it turns a meter
    // time into a track time.
    PositionBei(zeit - verschiebung, lat, lon);
    // KML orders coordinates as lon,lat,height; the height is `skalierung` times the value.
    zeilen.push_back(ZahlText(lon) + "," + ZahlText(lat) + "," + ZahlText(skalierung * wert));
    // A full piece is closed and a new one begun. 64000 points give pieces of 31999, 31999 and 2.
    if (zeilen.size() == KMLPunkteJeStueck) {
      NeuesElement(lineString, QStringLiteral("coordinates"), Lines(zeilen));
      zeilen.clear();
      lineString = neuesStueck();
    }
  });
  // This closes the last piece. It gets an empty coordinates element when there were no points or
  // the count was an exact multiple of KMLPunkteJeStueck.
  NeuesElement(lineString, QStringLiteral("coordinates"), Lines(zeilen));
}

void TPosDaten::AddKommentarPunkt(const std::string& text, double verschiebung, TDateTime zeit)
{
  QDomElement document = DocumentElement();
  double lat = 0, lon = 0;
  PositionBei(zeit - verschiebung, lat, lon);
  QDomElement pm = NeuesElement(document, QStringLiteral("Placemark"));
  // Comment placemarks have no style, and their point has no height.
  NeuesElement(pm, QStringLiteral("name"), XMLText(text));
  QDomElement punkt = NeuesElement(pm, QStringLiteral("Point"));
  NeuesElement(punkt, QStringLiteral("coordinates"),
               QString::fromStdString(ZahlText(lon) + "," + ZahlText(lat)));
}

TKMLErgebnis TPosDaten::SpeichereKML(const std::string& dateiname) const
{
  TKMLErgebnis erg;
  const QString name = QString::fromStdString(dateiname);
  // A temporary file next to the target, renamed over it once complete; unbuffered, so that
  // a full disk fails the write instead of a flush inside commit() that might go unnoticed.
  QSaveFile f(name);
  // Geschrieben stays false, and Meldung names the file and Qt's error text.
  if (!f.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
    erg.Meldung = dateiname + ": " + f.errorString().toStdString();
    return erg;
  }
  const QByteArray text = Dokument.toByteArray(2);
  // The write is unbuffered, so a short write shows in the byte count. cancelWriting drops the
  // temporary file and leaves any existing target as it was.
  if (f.write(text) != text.size() || !f.commit()) {
    erg.Meldung = dateiname + ": " + f.errorString().toStdString();
    f.cancelWriting();
    return erg;
  }
  erg.Geschrieben = true;
  return erg;
}
