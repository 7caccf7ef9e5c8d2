#include "seite.h"

#include <QPaintDevice>
#include <cmath>

QSize LogischeKoordinaten(QPainter& p)
{
  const QPaintDevice* d = p.device();
  const double fx = double(BildschirmDpi) / d->logicalDpiX();
  const double fy = double(BildschirmDpi) / d->logicalDpiY();
  const QSize groesse(int(std::floor(d->width() * fx)), int(std::floor(d->height() * fy)));
  // The viewport covers as many device dots as the whole units do, so that both axes keep one
  // scale.
  p.setViewport(0, 0, int(std::lround(groesse.width() / fx)), int(std::lround(groesse.height() / fy)));
  p.setWindow(0, 0, groesse.width(), groesse.height());
  return groesse;
}

void LogischeKoordinaten(QPainter& p, QSize groesse)
{
  const QPaintDevice* d = p.device();
  p.setViewport(0, 0, d->width(), d->height());
  p.setWindow(0, 0, groesse.width(), groesse.height());
}
