#pragma once
// Where the texts of a multi-point picture stand: the point values at their places on the map,
// the unit above the colour bar and the threshold labels beside it. No two texts touch: the
// point values get smaller until they fit, and what does not fit even at the smallest size is
// left out.

#include <QFont>
#include <QRect>
#include <QString>
#include <vector>

#include "mpdataset.h"
#include "typen.h"

// The rectangles of the picture of `ds` at width w and height h: the map (bounds as stored) and
// the colour bar of the legend. The map narrows where its point values would reach the
// legend's texts.
struct TMPAufteilung {
  TRect Karte, Legende;
  int LegendeTextRechts = 0;  // threshold labels end at this x
};

// A text of the picture, written on a white box of its own size.
struct TMPText {
  QString Text;
  QRect Box;       // as wide as the text's advance, as high as its font's height
  int Pixel = 0;   // the font's size in pixels
  int Punkt = -1;  // the point whose value it is; -1 for the legend's texts
};

struct TMPBeschriftung {
  TMPAufteilung Aufteilung;
  int PunktPixel = 0;          // the size of the point values
  std::vector<TMPText> Texte;  // the legend's texts, then the point values that fit
};

// The point values are written at most this large, and at least this small.
constexpr int MPPunktPixelMax = 27, MPPunktPixelMin = 10;
// The least free pixels between two texts, and between a text and the colour bar.
constexpr int MPTextAbstand = 4;

TMPBeschriftung MPBeschriftung(const TMPDataSet& ds, int w, int h);
TMPAufteilung MPAufteilung(const TMPDataSet& ds, int w, int h);

// The same with the point values at `pixel`, every one of them, whether they fit or not.
TMPBeschriftung MPBeschriftungBei(const TMPDataSet& ds, int w, int h, int pixel);

// Where point `punkt` of a layout with `punktzahl` points stands, as a fraction of the map;
// false for a point the layout does not show.
bool MPPunktlage(int punktzahl, int punkt, double& fx, double& fy);

// The fonts of the pictures: the normal one for the legend and the largest one for point values.
QFont MPNormalschrift();
QFont MPPunktschrift();

// The decimal separator of the user's locale when it is one ASCII character, else ".".
char MPDezimaltrenner();
