#pragma once
// One channel drawn as a line over the plot: every pixel column shows the extremes of its
// samples; faulty samples leave a gap; sparse samples get shaded dots; peak logs a hatched ribbon.

#include <QPainter>
#include <QRect>

#include "kanal.h"

// Draws samples von..bis of `k` into `rect` with the painter's pen (the channel's colour and
// the wanted width). With `spitzen`, the painter's brush style is the ribbon's hatch.
void PaintCurve(const TKanal& k, QPainter& p, const QRect& rect, int32_t von, int32_t bis,
                double yMin, double yMax, bool spitzen);
