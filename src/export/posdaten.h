#pragma once
// A GPS track read from a GPX file, positions interpolated in time along it, and the KML
// document in which channels become coloured lines over the track.

#include <QDomDocument>
#include <QDomElement>
#include <QXmlStreamReader>
#include <cstdint>
#include <string>
#include <vector>

#include "datumzeit.h"
#include "kanal.h"

// One GPS fix.
struct TGeoPos {
  double Lat = 0;           // degrees
  double Lon = 0;           // degrees
  TDateTime Zeitpunkt = 0;  // as written in the GPX file
};

// Which value of an interval goes to a track point.
enum TWertAuswahl { wa_min, wa_max, wa_avg };

// The outcome of reading a GPX file.
struct TGPXErgebnis {
  bool Gelesen = false;  // false: Meldung says why; the points read so far are kept
  std::string Meldung;
  int Uebersprungen = 0;  // points without "lat", "lon" or "time"
};

// The outcome of writing the KML file.
struct TKMLErgebnis {
  bool Geschrieben = false;
  std::string Meldung;
};

class TPosDaten {
 public:
  // Empty lists and a new document kml/Document/name with `name`.
  explicit TPosDaten(const std::string& name);

  QDomDocument Dokument;
  double LatMin = 1000, LatMax = -1000;
  double LonMin = 1000, LonMax = -1000;
  std::vector<TGeoPos> Track;      // "trkpt" of the first segment of each track, file order
  std::vector<TGeoPos> Wegpunkte;  // "wpt", file order

  // Reads a GPX file (or its bytes) into Track and Wegpunkte. Nothing is taken from a file
  // that is not well-formed; a time that cannot be read ends reading with its message.
  TGPXErgebnis LadeGPX(const std::string& dateiname);
  TGPXErgebnis LadeGPXDaten(const QByteArray& daten);

  // The position at time t: a parabola of parabolas over five neighbouring track points, a
  // straight line between neighbours when the track has two to four points.
  void PositionBei(TDateTime t, double& lat, double& lon) const;

  // Appends the style and the line placemark(s) of one channel: one point per time step, the
  // value chosen from the samples since the previous point, its height `skalierung` metres
  // per unit; `verschiebung` is the meter's clock minus the GPS clock (days).
  void AddKanal(const TKanal& kanal, TColor farbe, double skalierung, TWertAuswahl auswahl,
                double zeitschritt, double verschiebung, const std::vector<TDateTime>& zeiten);

  // Appends a point placemark named `text` at the position of the meter's time `zeit`.
  void AddKommentarPunkt(const std::string& text, double verschiebung, TDateTime zeit);

  // Writes the document; an existing file is replaced only when the whole text was written.
  TKMLErgebnis SpeichereKML(const std::string& dateiname) const;

 private:
  TGPXErgebnis LadeGPX(QXmlStreamReader& r);
  void Erweitere(const TGeoPos& p);
  QDomElement DocumentElement() const;
  QDomElement NeuesElement(QDomElement& eltern, const QString& name, const QString& text = {});
};

// Placemarks of a channel hold at most this many points.
constexpr size_t KMLPunkteJeStueck = 31999;
