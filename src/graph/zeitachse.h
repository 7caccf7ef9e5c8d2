#pragma once
// The time grid under the curves and its labels.

#include <QPainter>
#include <QRect>
#include <vector>

#include "datumzeit.h"

// A span of days in tenths of a second, to the nearest integer.
int64_t TimeInTenths(double tage);

// One grid line of the time axis.
struct TZeitMarke {
  int x;          // pixels from the plot's left edge
  int Stufe;      // 0 day, 1 hour, 2 quarter hour, 3 minute, 4 quarter minute, 5 second
  int64_t Zehntel;  // tenths of a second since the start of tStart's day
  bool MitText;   // wide enough for a label
};

// The grid lines for the plot width `w` and the width `nullBreite` of a "0".
std::vector<TZeitMarke> Zeitmarken(TDateTime tStart, TDateTime tEnd, int w, int nullBreite);

// Pass 1 draws the grid lines, pass 2 the labels along the bottom edge.
void PaintTimeAxis(QPainter& p, const QRect& plot, int pass, TDateTime tEnd, TDateTime tStart);

// The label of a grid line: weekday, "hh", "hh:nn" or "hh:nn:ss" by its level.
QString ZeitmarkenText(TDateTime tag0, const TZeitMarke& m);
