#pragma once
// The start window's picture, drawn by the program: the viewer's area above, the settings
// editor's below.

#include <QIcon>
#include <QImage>
#include <QRect>

constexpr int StartbildBreite = 1208, StartbildHoehe = 743;

// The click areas in the picture's own pixels (bounds inclusive).
constexpr QRect ViewerBereich(QPoint(830, 110), QPoint(1052, 330));
constexpr QRect SetBereich(QPoint(830, 393), QPoint(1052, 615));

QImage Startbild();

// The application icon: a small graph over coloured guide-value bands.
QIcon ProgrammIcon();
