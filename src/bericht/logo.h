#pragma once
// The consultant's logo as a report draws it: a PNG, JPEG or SVG file of at most MaxLogoBytes,
// fitted into its box with its aspect kept.

#include <QByteArray>
#include <QImage>
#include <QPainter>
#include <QRectF>
#include <QString>

struct TLogo {
  QImage Bild;     // a PNG or JPEG picture
  QByteArray Svg;  // or an SVG document
  bool Leer() const { return Bild.isNull() && Svg.isEmpty(); }
  // Width over height; 0 for none.
  double Seitenverhaeltnis() const;
};

// Reads the logo at `pfad`. A file missing, too big or no picture gives an empty logo and a
// message naming the file; an empty path gives an empty logo and no message.
TLogo LadeLogo(const QString& pfad, QString& meldung);

// Draws the logo as large as fits into `box`, its aspect kept, at the box's top left.
void MaleLogo(QPainter& p, const TLogo& logo, const QRectF& box);
