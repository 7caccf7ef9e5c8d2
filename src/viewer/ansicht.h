#pragma once
// The view's arithmetic: moving and zooming the visible sample range, and the gesture
// recogniser's helpers. Plain functions, so that they are tested without a window.

#include <cstdint>
#include <string>

// A visible range of sample indices; valid when Von < Bis.
struct TSichtbereich {
  int32_t Von = 0, Bis = -1;
  bool operator==(const TSichtbereich& o) const { return Von == o.Von && Bis == o.Bis; }
};

// Centres the view on `center`, keeping its width, inside 0..letzter.
TSichtbereich ScrollToPos(TSichtbereich v, int64_t center, int32_t letzter);
// Moves the view by a fraction of its width.
TSichtbereich Scroll(TSichtbereich v, double fraction, int32_t letzter);
// Scales the distances from `pos` to both ends by `factor`, each at least 10 samples; zooming
// out stops one sample before the end. Factor 1 and a range that would become empty leave the
// view as it was.
TSichtbereich RelZoomHere(TSichtbereich v, int64_t pos, double factor, int32_t letzter);
TSichtbereich RelZoom(TSichtbereich v, double factor, int32_t letzter);

// How far a click beside the scroll bar's thumb moves the view: half of the smallest of the
// view's width, the room left after its start and 1000; at least 1.
int32_t Seitenschritt(TSichtbereich v, int32_t letzter);

// The factor of one wheel notch: ln(width / 10) / 20 + 1, at most 1.5; inverted for a
// positive wheel delta (zoom in).
double RadFaktor(TSichtbereich v, bool vorwaerts);

// The pixel column of a sample in a paint box `breite` wide (outside it for a sample outside
// the view).
int64_t PixelBei(TSichtbereich v, int64_t sample, int breite);

// The sample under pixel x of a paint box `breite` wide, and clamped to the view.
int64_t SampleBei(TSichtbereich v, int x, int breite);
int32_t SampleBeiBegrenzt(TSichtbereich v, int x, int breite);

// The gesture recogniser's helpers; screen y grows downwards.
double PointAngle(int dx, int dy);
// "A" right, "B" up-right, "C" up, ... "H" down-right; "0" for no move.
char DirectionChar(int dx, int dy);
// Appends a direction; the last character is provisional and enters for good only when two
// consecutive moves give it, and repeats are stored once.
std::string AppendDirection(const std::string& gesture, char dir);
// The change of angle between two vectors, in [−π, π].
double AngleStep(int dx1, int dy1, int dx2, int dy2);
// A full circle in either direction among the last confirmed directions.
bool IstKreis(const std::string& gesture);
// The stroke that asks for a new comment: left, bending down, ending to the right.
bool IstKommentarGeste(const std::string& gesture);
// The zoom factor of one step of a circling gesture that turned by `d` radians.
double KreisFaktor(double d);
