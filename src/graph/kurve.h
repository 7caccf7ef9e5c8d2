#pragma once
// One channel drawn as a line over the plot: every pixel column shows the extremes of its
// samples; faulty samples leave a gap; sparse samples get shaded dots; peak logs a hatched ribbon.

#include <QPainter>
#include <QRect>

#include "kanal.h"

// The first sample offset d = i − von that lies in column x, where a sample's column is
// nearest(w·d / n) (halves to even): the columns' runs of samples without a division per sample.
int64_t SpaltenAnfang(int64_t x, int64_t w, int64_t n);

// Where the column walk takes a column's extremes from; every way gives the same picture.
// Automatisch: the channel's min/max summary when the columns hold many samples, else the samples.
enum class TSpaltenQuelle { Automatisch, Proben, Zusammenfassung };

// Draws samples von..bis of `k` into `rect` with the painter's pen (the channel's colour and
// the wanted width). With `spitzen`, the painter's brush style is the ribbon's hatch.
void PaintCurve(const TKanal& k, QPainter& p, const QRect& rect, int32_t von, int32_t bis,
                double yMin, double yMax, bool spitzen,
                TSpaltenQuelle quelle = TSpaltenQuelle::Automatisch);
