#pragma once
// The picture of one multi-point data set: a colour map of the measured area with the value
// of every point at its place and a colour bar of the thresholds, cached between paints.

#include <QImage>
#include <QRect>
#include <cstdint>

#include "mpbeschriftung.h"
#include "mpdataset.h"
#include "typen.h"

class QPainter;

// The picture of a data set at one state and size, kept until either changes.
class TMPBild {
 public:
  // Whether the stored picture shows `ds` as it is now, at this size.
  bool Aktuell(const TMPDataSet& ds, QSize groesse) const;
  const QImage& Bild() const { return bild_; }
  void Verwerfen() { bild_ = QImage(); }

 private:
  friend void Zeichnen(const TMPDataSet& ds, TMPBild& bild, QPainter& p, const QRect& q);
  QImage bild_;
  uint64_t stand_ = 0;
  int32_t punktzahl_ = -1;
};

// Draws the data set's picture into q, rendering it afresh only when the cached one is stale.
void Zeichnen(const TMPDataSet& ds, TMPBild& bild, QPainter& p, const QRect& q);

// Renders the picture of a data set at a size, white where nothing is drawn.
QImage MPKarteRendern(const TMPDataSet& ds, QSize groesse);

// The two layers of that picture: the colour fill of the map and the legend's bar as pixels,
// and the lines and texts over it, drawn with the painter from its origin.
QImage MPKarteFuellung(const TMPDataSet& ds, QSize groesse);
void MPKarteBeschriften(QPainter& p, const TMPDataSet& ds, QSize groesse);

// The picture into q with its lines and texts drawn by the painter: vectors in SVG and PDF, only
// the fill embedded as an image. Not cached.
void ZeichnenVektor(const TMPDataSet& ds, QPainter& p, const QRect& q);

// How many pictures have been rendered so far (for tests and benchmarks of the cache).
uint64_t MPKartenGerendert();
