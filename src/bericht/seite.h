#pragma once
// Drawing on paper and PDF in the screen's units: printers and PDF writers count 1200 dots or
// more per inch, our fonts and pens count pixels.

#include <QPainter>
#include <QSize>

// The pixels of the screen per inch, in which every picture and report is laid out.
constexpr int BildschirmDpi = 96;

// Sets the painter's window over the whole device so that one unit is one pixel at 96 dpi, and
// returns the device's size in those units.
QSize LogischeKoordinaten(QPainter& p);

// The same with a given size: `groesse` units fill the device.
void LogischeKoordinaten(QPainter& p, QSize groesse);
