#pragma once
// The statistics row of a channel in the tree (a small table and a histogram) and the status
// box with every shown channel's value at the cursor.

#include <QFont>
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
// Where one line of the table is written in a statistics row: the boxes of the label's and of
// the value's text (their tops, their widths in the font, one text line high).
struct TStatistikZelle {
  QRect Bezeichnung, Wert;
};
// The table in the statistics row `r`, written in `schrift`: every label at r.left() + 30, on
// a line of its own; its value ends 4 pixels left of r's right edge, on the label's line when
// both fit side by side with a gap, else on a line of its own below it (and starts at the
// labels' left when it is wider still). Whether a value moves down is measured in the bold
// form, so that the current channel's table keeps the layout of the others.
std::vector<TStatistikZelle> StatistikTabelle(const std::vector<TStatistikZeile>& zeilen,
                                              const QFont& schrift, const QRect& r);

// A statistic of channel k as the table writes it, without the unit.
QString StatistikZahl(const TKanal& k, double x);

// What a report adds to a statistics row; the defaults draw it as the tree shows it.
struct TStatistikZusatz {
  // Under the histogram its value axis: the first and last class bounds and the guide values
  // of the unit that fall between them. On paper no mouse tells what a bar stands for.
  bool Wertachse = false;
};

// The height the value axis takes at the bottom of a statistics row.
int WertachsenHoehe();

// The statistics row of channel `index` into `r`; `fett` writes the table in bold (the
// current channel), `ausstehend` its numbers in grey (those of an earlier view, while the
// view's own are being computed). Brings invalid statistics up to date first, unless pending
// or `rechnen` is false (known to stay invalid for these parameters).
void PaintStats(TMessung& m, int index, QPainter& p, const QRect& r, bool fett = false,
                bool ausstehend = false, bool rechnen = true, const TStatistikZusatz& zusatz = {});

// The histogram's bar colour for the value v of a channel with unit `code`: blue without
// guide values, else green, yellow, red or magenta by the guide values.
TColor BalkenFarbe(char code, double v);

// The status box: the cursor's time and every shown channel's value there.
void PaintStatusBox(const TMessung& m, int32_t mouseIndex, QPainter& p, const QRect& r);
