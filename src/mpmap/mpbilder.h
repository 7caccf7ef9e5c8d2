#pragma once
// The pictures that go to the clipboard: one data set, or all of them in a grid.

#include <QColor>
#include <QImage>
#include <memory>
#include <vector>

#include "mpdataset.h"

class QPainter;

// Edge of one data set's square in the copy pictures.
constexpr int MPKopierMass = 500;

// The font of the copy pictures and its line height (the text height of "dg").
QFont MPKopierschrift();
int MPKopierZeilenhoehe();

// One data set: its name at the top, the picture below, 500 × 500 on light grey.
QImage MPEinzelbild(const TMPDataSet& ds);

// All data sets in round(√n) columns, each cell its name and a 500 × 500 picture below it.
// A null image when there is no data set.
QImage MPGesamtbild(const std::vector<std::unique_ptr<TMPDataSet>>& datensaetze);

// The same picture on any painter (PNG, SVG, PDF), from the painter's origin; the caller fills
// the background (MPKopierHintergrund). Its size for n data sets: empty for none.
QSize MPGesamtGroesse(size_t n);
void MaleMPGesamtbild(QPainter& p, const std::vector<std::unique_ptr<TMPDataSet>>& datensaetze);

// The light grey the copy pictures stand on.
QColor MPKopierHintergrund();
