#pragma once
// The viewer's pictures for the clipboard: the graph, the composed picture of statistics and
// graph, and the statistics with histograms.

#include <QImage>
#include <QPainter>
#include <QSize>
#include <string>

#include "graph.h"
#include "messung.h"

// The composed picture's size.
constexpr int AllesBreite = 1500;
constexpr int AllesHoehe = 1000;
// Height of one channel's block in the histogram picture.
constexpr int HistoBlockHoehe = 192;

// The graph of the size `groesse` as the screen shows it, without the interactive extras.
// The measurement's y scale and click boxes are left as they are.
QImage GraphBild(TMessung& m, QSize groesse, TGraphOptionen o);

// 1500 × 1000: the statistics of each shown channel in a left column that keeps the on-screen
// proportion of the tree panel (`links` wide) to the graph panel (`rechts` wide), the graph
// beside it. A null image when no channel is shown.
QImage AllesBild(TMessung& m, int links, int rechts, TGraphOptionen o);

// The statistics rows of the shown channels, `breite` wide and 192 pixels per channel, after
// computing the statistics of all channels for `graphBreite` edge columns. A null image when
// no channel is shown or the width is 0.
QImage HistogrammBild(TMessung& m, int breite, int graphBreite);

// The same pictures on any painter (a file in PNG, SVG or PDF) at any size, from the painter's
// origin on a background the caller filled: the composed picture keeps its proportions of tree
// and graph, the statistics rows share the height.
void MaleAlles(TMessung& m, QPainter& p, QSize groesse, int links, int rechts, TGraphOptionen o);
void MaleHistogramme(TMessung& m, QPainter& p, QSize groesse, int graphBreite);
// The histogram picture's size at this width: 192 pixels per shown channel.
QSize HistogrammGroesse(const TMessung& m, int breite);

// Puts a picture on the system clipboard (as an image: PNG, BMP and the platform's formats).
void BildInZwischenablage(const QImage& bild);
// Puts a text on the system clipboard.
void TextInZwischenablage(const std::string& text);
