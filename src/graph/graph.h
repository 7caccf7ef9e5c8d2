#pragma once
// The viewer's graph: guide-value bands, time and value grids, the curves of the shown
// channels, the edge band, legend, title, comment labels and audio bands.

#include <QPainter>
#include <QRect>
#include <vector>

#include "malen.h"
#include "messung.h"

// A second measurement drawn thin and pale behind the curves: the reference ("before") of a
// comparison. Its channel Referenz stands behind the own channel Eigener, in a paler shade of
// that one's colour, its times shifted by
// VerschiebungMSek; the value axis makes room for it, and the legend names it "(before)".
struct TGraphReferenz {
  struct TPaar {
    int32_t Referenz = -1, Eigener = -1;
  };
  const TMessung* Messung = nullptr;
  int64_t VerschiebungMSek = 0;
  std::vector<TPaar> Paare;
};

struct TGraphOptionen {
  bool Interaktiv = true;        // on screen: wider pens only for the current channel, click boxes stored
  bool MitFlanken = false;       // the edge band above the plot
  bool HintergrundWeiss = false; // no guide-value bands
  int32_t ManualTop = -1;        // a fixed top of the y axis; below 1 automatic
  // For paper; the defaults draw the viewer's graph.
  std::vector<int32_t> Kanaele;  // only these shown channels: scale, bands, legend; empty: all
  bool AchsenAussen = false;     // value labels left of the plot under the unit, times under it
  bool MitKommentaren = true;    // the comment labels and audio words in the plot
  bool MitTitel = true;          // the title's lines under the plot
  bool OhneLigaturen = false;    // text copied out of a PDF reads as typed ("fl", not "ﬂ")
  const TGraphReferenz* Referenz = nullptr;  // none: the graph as ever
};

// Whether channel i is drawn: shown, and one of `nur` unless that is empty.
bool ImGraph(const TMessung& m, int32_t i, const std::vector<int32_t>& nur);

// The top of the plot in `rect`: below the edge band when it is drawn.
int PlotOben(const TMessung& m, const QRect& rect, const TGraphOptionen& o);

// The plot in `rect`: below the edge band, above the title's lines.
QRect PlotRechteck(const TMessung& m, const QRect& rect, const TGraphOptionen& o);

// The value labels of the y axis in `plot` as PaintGraph writes them, each on a white box: for
// k = 1..9 the one at the left edge, then the one at the right edge.
struct TWertLabel {
  QString Text;
  QRect Box;
};
std::vector<TWertLabel> WertLabels(TTexte& texte, const QRect& plot, double yMax, double yMin);

// Where the legend of the channels drawn with `o` stands in a plot with this top and right edge
// (right outside); empty when no channel is drawn.
QRect LegendenBox(const TMessung& m, int oben, int rechts, const TGraphOptionen& o = {});

// The y axis' top by the scaling rule: the fixed top, or the largest magnitude of the shown
// channels' (of `nur`, when given) statistics rounded up to 10, 20, 50, 100, ... 200000.
// With `referenz`, its drawn channels' magnitudes in the view's time count as well.
double YSkalaOben(const TMessung& m, int32_t manualTop, const std::vector<int32_t>& nur = {},
                  const TGraphReferenz* referenz = nullptr);

// The reference's rows whose shifted time (at whole milliseconds) lies from `von` to `bis`, as
// first and last; first > last when none. The reference's times are taken as rising.
std::pair<int32_t, int32_t> ReferenzZeilen(const TGraphReferenz& r, TDateTime von, TDateTime bis);

// A channel's colour as the reference's curves show it: paler, towards white.
QColor Blass(TColor farbe);
// The channel's statistics are those of the visible range.
bool StatistikDerSicht(const TMessung& m, const TKanal& k);

// Paints the whole graph into `rect`; sets yMax and yMin (the axis always starts at 0). When
// interactive, draws the selection as a translucent band and stores the comments' label boxes
// and the recordings' band rectangles.
void PaintGraph(TMessung& m, QPainter& p, const QRect& rect, const TGraphOptionen& o,
                double& yMax, double& yMin);

// The guide-value bands of unit `code` behind the plot; white for a unit without them.
void PaintBackground(QPainter& p, char code, const QRect& plot, double yMax, double yMin);

// Dotted black horizontal lines from x = links to rechts (both included) at the rows `zeilen`,
// as a 1-pixel dotted pen draws them.
void PunktLinien(QPainter& p, int links, int rechts, const std::vector<int>& zeilen);

// The value label k (1..9) of the y axis: one decimal when the range is below 20, else none,
// right-aligned in five characters.
std::string WertLabel(int k, double yMax, double yMin, char dezimal);

// The band colours from 0 to T1, T1 to T2, T2 to T3 and above T3.
TColor Bandfarbe(int band);

