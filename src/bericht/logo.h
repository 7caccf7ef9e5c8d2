#pragma once
// The consultant's logo as a report draws it: a PNG, JPEG or SVG file of at most MaxLogoBytes,
// fitted into its box with its aspect kept.

#include <QByteArray>
#include <QImage>
#include <QPainter>
#include <QRectF>
#include <QString>

#include "sprache.h"

struct TLogo {
  QImage Bild;     // a PNG or JPEG picture
  QByteArray Svg;  // or an SVG document
  bool Leer() const { return Bild.isNull() && Svg.isEmpty(); }
  // Width over height; 0 for none.
  double Seitenverhaeltnis() const;
};

// Reads the logo at `pfad`: a PNG, JPEG or SVG file by its content. A file missing, too big or
// no such picture gives an empty logo and a message naming the file, `rahmen` with the file as
// %0 and the reason as %1; an empty path gives an empty logo and no message. `daten`, when
// given, gets the bytes read, so that a copy is of what was checked.
TLogo LadeLogo(const QString& pfad, QString& meldung, TWord rahmen = wLogoNichtGelesen,
               QByteArray* daten = nullptr);

// Draws the logo as large as fits into `box`, its aspect kept, at the box's top left.
void MaleLogo(QPainter& p, const TLogo& logo, const QRectF& box);
