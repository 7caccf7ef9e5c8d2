#pragma once
// The time grid under the curves and its labels.

#include <QFontMetrics>
#include <QPainter>
#include <QRect>
#include <QString>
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

// Pass 1 draws the grid lines, pass 2 the labels along the bottom edge; with `unter` under it
// instead, each clear of the others (a coarser level wins) and within the plot's width.
void PaintTimeAxis(QPainter& p, const QRect& plot, int pass, TDateTime tEnd, TDateTime tStart,
                   bool unter = false);

// The label of a grid line: weekday, "hh", "hh:nn" or "hh:nn:ss" by its level.
QString ZeitmarkenText(TDateTime tag0, const TZeitMarke& m);

// A label under the plot: its text and its left and right edge (outside) from the plot's left.
struct TZeitLabel {
  QString Text;
  int Links = 0, Rechts = 0;
};

// The labels under a plot `w` wide in the font of `fm`, left to right: a coarser level's first
// (the day's name before the hours beside it), none within a "0" of another, none beyond the
// plot's ends.
std::vector<TZeitLabel> ZeitLabelsUnter(const std::vector<TZeitMarke>& marken, TDateTime tag0,
                                        const QFontMetrics& fm, int w);
