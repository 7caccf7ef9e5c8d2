/*
 * Paints through PaintStatusBox, reading the referenced measurement and cursor index anew at each
 * paint.
 */
#include "statusbox.h"

#include <QPainter>

#include "statistik.h"

TStatusBox::TStatusBox(const TMessung& m, const int32_t& mouseIndex, QWidget* parent)
    : QWidget(parent), m_(m), mouseIndex_(mouseIndex)
{
  setFixedHeight(21);
}

void TStatusBox::paintEvent(QPaintEvent*)
{
  QPainter p(this);
  PaintStatusBox(m_, mouseIndex_, p, rect());
}
