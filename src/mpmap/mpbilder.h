#pragma once
// The pictures that go to the clipboard: one data set, or all of them in a grid.

#include <QImage>
#include <memory>
#include <vector>

#include "mpdataset.h"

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
