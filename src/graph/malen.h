#pragma once
// Small bridges between the model's types and QPainter, shared by every picture.

#include <QColor>
#include <QDateTime>
#include <QFont>
#include <QFontMetrics>
#include <QHash>
#include <QPainter>
#include <QRect>
#include <QStaticText>
#include <QString>
#include <optional>

#include "typen.h"
#include "utf8text.h"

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

// For its lifetime GraphSchrift's fonts leave text unshaped, so that no ligature glyph stands
// for "fi" or "fl": text copied out of a report's PDF then reads as typed. The report sets it
// on the window's thread; the screen's pictures keep Qt's shaping.
class TSchriftWieGetippt {
 public:
  TSchriftWieGetippt();
  ~TSchriftWieGetippt();
  TSchriftWieGetippt(const TSchriftWieGetippt&) = delete;
  TSchriftWieGetippt& operator=(const TSchriftWieGetippt&) = delete;

 private:
  bool vorher_;
};

// A time stamp as a QDateTime (local time, milliseconds rounded).
QDateTime AlsQDateTime(TDateTime t);

// The default date-and-time text: the locale's short date, a blank and its long time; the time
// is left out at exactly midnight.
QString DatumZeitText(TDateTime t);
// The date and time to the tenth of a second, as the status bar shows the cursor's sample:
// the date, the long time (midnight too), "," and the tenth, all from the nearest tenth.
QString DatumZeitZehntel(TDateTime t);

// The locale's decimal separator as one character ("." where it is no single byte).
char Dezimaltrenner();

// A text of the model for a picture or a window: bytes that are no UTF-8 (a log may hold
// any) become U+FFFD, as in every file the program writes.
inline QString Q(const std::string& s)
{
  return QString::fromStdString(IstUTF8(s) ? s : GueltigesUTF8(s));
}

// The frame of `feld` (right and bottom outside) in a 1-pixel pen of `farbe`, as drawRect draws
// it; as four filled edges where they give the same pixels: a stroked rectangle costs the
// line painter far more, and a long log has hundreds of comment boxes.
void Umrahme(QPainter& p, const QRect& feld, const QColor& farbe);

// Texts of one picture in the painter's font, each laid out once however often it is written:
// a long log's comments repeat their few texts hundreds of times.
class TTexte {
 public:
  explicit TTexte(const QFont& f) : fm_(f), font_(f) {}

  int Breite(const QString& s) { return Eintrag(s).breite; }
  const QFontMetrics& Metrik() const { return fm_; }

  // Writes `s` with its top-left corner at (x, y), as drawText at the font's ascent writes it.
  void Schreibe(QPainter& p, int x, int y, const QString& s);

 private:
  struct TEintrag {
    int breite = 0;
    std::optional<QStaticText> satz;  // laid out when first written: many are only measured
  };
  TEintrag& Eintrag(const QString& s);
  QFontMetrics fm_;
  QFont font_;
  QHash<QString, TEintrag> texte_;
};
