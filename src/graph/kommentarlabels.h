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
  TLabelPlatz Platz;            // a row < 0: only a marker, or nothing
  std::vector<QString> Zeilen;  // as written: shortened in the middle where the box is narrower
};

// `s` shortened in the middle to at most `platz` pixels, as much of it kept as fits, no fewer
// characters at its end than at its start: "Measu…t 12".
QString InDerMitteGekuerzt(const QFontMetrics& fm, const QString& s, int platz);

// What the comment labels keep clear of: the legend's box and the value labels.
std::vector<QRect> KommentarHindernisse(const QRect& legende,
                                        const std::vector<TWertLabel>& wertLabels);

// The labels of the view's "C" and "c" comments in `plot`, kept clear of `hindernisse`, in the
// order of their samples.
std::vector<TKommentarLabel> PlatziereKommentare(const TMessung& m, TTexte& texte,
                                                 const QRect& plot,
                                                 const std::vector<QRect>& hindernisse);

// The comment labels as PaintGraph places them into `rect`.
std::vector<TKommentarLabel> KommentarLabels(const TMessung& m, const QRect& rect,
                                             const TGraphOptionen& o);

// Draws the labels and markers into the plot. Returns how far the audio bands move down so that
// the labels' rows do not cover them: 0 while every label stands in the first row.
int MaleKommentare(QPainter& p, TTexte& texte, const std::vector<TKommentarLabel>& labels,
                   const QRect& plot);
