#pragma once
// Where a window opens whose geometry was remembered, and which splitter sizes count: whatever the
// settings hold, the window opens visible and usable.

#include <QList>
#include <QRect>
#include <QSize>
#include <QVariant>

// The geometry a window opens with when `gespeichert` was remembered: wholly on the screen (its
// available area) that holds most of it, no larger than that screen and no smaller than
// `minimum`. A geometry on no screen keeps its size and is centred on the first screen; one
// without a valid size opens at `vorgabe`, centred there.
QRect SichtbareGeometrie(const QRect& gespeichert, const QList<QRect>& bildschirme,
                         const QSize& vorgabe, const QSize& minimum);

// Remembered splitter sizes: two sizes, none negative, not both 0; else none (the default stays).
QList<int> SplitterGroessen(const QVariant& wert);
