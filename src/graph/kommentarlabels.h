#pragma once
// The comment labels of the graph: their lines, where they stand (labellage.h) and how they are
// drawn.

#include <QFontMetrics>
#include <QPainter>
#include <QRect>
#include <QString>
#include <vector>

#include "graph.h"
#include "labellage.h"
#include "malen.h"
#include "messung.h"

struct TKommentarLabel {
  size_t Kommentar = 0;         // index in Kommentare
  int X = 0;                    // the sample's pixel column
  TLabelPlatz Platz;            // an empty box: no room at all
  std::vector<QString> Zeilen;  // as written: shortened with "…" where the box is narrower
};

// The labels of the view's "C" and "c" comments in `plot` (its left, right and top count), kept
// clear of the legend's box, in the order of their samples.
std::vector<TKommentarLabel> PlatziereKommentare(const TMessung& m, TTexte& texte,
                                                 const QRect& plot, const QRect& legende);

// The comment labels as PaintGraph places them into `rect`.
std::vector<TKommentarLabel> KommentarLabels(const TMessung& m, const QRect& rect,
                                             const TGraphOptionen& o);

// Draws the labels into the plot. Returns how far the audio bands move down so that the labels'
// rows do not cover them: 0 while every label stands in the first row.
int MaleKommentare(QPainter& p, TTexte& texte, const std::vector<TKommentarLabel>& labels,
                   const QRect& plot);
