#pragma once
// The KML export of a measurement along a GPS track: options, the default clock offset, and
// filling the document with the channels and comments.

#include <string>
#include <vector>

#include "messung.h"
#include "posdaten.h"

struct TKMLOptionen {
  bool AlleKanaele = false;  // false: the shown channels only
  double Skalierung = 1;     // metres of height per unit of the value
  TWertAuswahl Wertauswahl = wa_max;
  double Zeitschritt = 0.1 / 86400;  // days
  double Zeitverschiebung = 0;       // days: the meter's clock minus the GPS clock
};

// The default clock offset in seconds. With recordings and waypoints the first recording is
// taken to start at the first waypoint; otherwise the log's start minus the track's start,
// as whole hours (under an hour gives 0).
double StandardZeitverschiebung(const std::vector<TDateTime>& audioStarts, const TPosDaten& p,
                                TDateTime logStart);

// The text of a comment on the map: its lines (or comma-text values) joined by single blanks.
std::string KommentarAnzeigetext(const std::string& gespeichert);

// Appends every exported channel (shown ones, or all) and every comment that is not removed.
void ErzeugeKML(TPosDaten& p, const TMessung& m, const TKMLOptionen& o);

// The output name next to a GPX file: its last three characters replaced by "kml".
std::string KMLDateiname(const std::string& gpxDatei);

// The file name without its directory.
std::string OhneVerzeichnis(const std::string& pfad);
