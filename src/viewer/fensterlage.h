#pragma once
// Where a window opens whose geometry was remembered, and which splitter sizes count: whatever the
// settings hold, the window opens visible and usable.

#include <QList>
#include <QMargins>
#include <QRect>
#include <QSize>
#include <QVariant>

class QWidget;

// The geometry (client area) a window opens with when `gespeichert` was remembered: with its
// frame `rahmen` (title bar included) wholly on the screen (its available area) that holds most
// of it, no larger than that screen and no smaller than `minimum`. A geometry on no screen keeps
// its size and is centred on the first screen; one without a valid size opens at `vorgabe`,
// centred there. Any corners, up to the ends of int, are taken without overflow.
QRect SichtbareGeometrie(const QRect& gespeichert, const QList<QRect>& bildschirme,
                         const QSize& vorgabe, const QSize& minimum, const QMargins& rahmen = {});

// The frame around a window's client area as far as it is known (none before the window manager
// has framed it).
QMargins Fensterrahmen(const QWidget& fenster);

// The available areas of all screens.
QList<QRect> Bildschirmflaechen();

// Places `fenster` by SichtbareGeometrie once more when it is first exposed, now that its frame
// is known (on X11 only then); not when it is maximised or full screen.
void NachDemZeigenPlatzieren(QWidget* fenster, const QSize& minimum);

// Remembered splitter sizes, taken as proportions: two, none negative, not both 0 and together
// no more than SplitterSummeMax; else none (the default stays).
QList<int> SplitterGroessen(const QVariant& wert);
constexpr int SplitterSummeMax = 100000;
