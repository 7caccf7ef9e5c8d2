#pragma once
// The statistics row of a channel in the tree (a small table and a histogram) and the status
// box with every shown channel's value at the cursor.

#include <QPainter>
#include <QRect>
#include <QString>
#include <vector>

#include "messung.h"

// A value with a precision that follows its size: 3, 2, 1 or no decimals.
QString FormatValue(double x);

// One line of a channel's statistics table: the label with its colon, the value with its unit.
struct TStatistikZeile {
  QString Bezeichnung, Wert;
};

// The table of the statistics row as it stands: minimum, maximum, average, deviation, 95th
// percentile, edges per hour, the edge criterion's threshold and, when there are peaks, their
// average.
std::vector<TStatistikZeile> StatistikZeilen(const TKanal& k);
// The same for statistics computed apart from the channel, with the criterion they used.
std::vector<TStatistikZeile> StatistikZeilen(const TKanal& k, const TKanalstats& s,
                                             const TKanalStatParams& params);
// A statistic of channel k as the table writes it, without the unit.
QString StatistikZahl(const TKanal& k, double x);

// The statistics row of channel `index` into `r`; `fett` writes the table in bold (the
// current channel), `ausstehend` its numbers in grey (those of an earlier view, while the
// view's own are being computed). Brings invalid statistics up to date first, unless pending
// or `rechnen` is false (known to stay invalid for these parameters).
void PaintStats(TMessung& m, int index, QPainter& p, const QRect& r, bool fett = false,
                bool ausstehend = false, bool rechnen = true);

// The histogram's bar colour for the value v of a channel with unit `code`: blue without
// guide values, else green, yellow, red or magenta by the guide values.
TColor BalkenFarbe(char code, double v);

// The status box: the cursor's time and every shown channel's value there.
void PaintStatusBox(const TMessung& m, int32_t mouseIndex, QPainter& p, const QRect& r);
