#pragma once
// Small bridges between the model's types and QPainter, shared by every picture.

#include <QColor>
#include <QDateTime>
#include <QFont>
#include <QPainter>
#include <QRect>
#include <QString>

#include "typen.h"

// A colour value $BBGGRR as a QColor.
inline QColor QFarbe(TColor c) { return QColor(RotAnteil(c), GruenAnteil(c), BlauAnteil(c)); }

// A rectangle given as left, top, right, bottom with right and bottom outside it, the way the
// pictures are laid out; empty when right ≤ left or bottom ≤ top.
inline QRect Feld(int links, int oben, int rechts, int unten)
{
  return QRect(links, oben, rechts - links, unten - oben);
}

// Whether the painter's device honours a clip. Qt 6.4's SVG generator writes none, so there
// whatever must stay inside a box is cut in geometry.
bool KannClippen(const QPainter& p);

// The font of every picture: DejaVu Sans, installed by the set-up, so pictures look the same
// on every machine. Sized in pixels, independent of the screen's resolution.
QFont GraphSchrift(int pixel = 12);

// A time stamp as a QDateTime (local time, milliseconds rounded).
QDateTime AlsQDateTime(TDateTime t);

// The default date-and-time text: the locale's short date, a blank and its long time; the time
// is left out at exactly midnight.
QString DatumZeitText(TDateTime t);

// The locale's decimal separator as one character ("." where it is no single byte).
char Dezimaltrenner();

inline QString Q(const std::string& s) { return QString::fromStdString(s); }
