#pragma once
// Colour-map fills, pixel by pixel on the threshold colour scale, and the map layouts.

#include <QImage>

#include "mpdataset.h"
#include "typen.h"

class QPainter;

// Fills w × h pixels from (x0, y0) with the bilinear blend of four corner values.
void FuelleRechteck(QImage& bild, const TMPFarbskala& skala, int x0, int y0, int w, int h,
                    double obenLinks, double obenRechts, double untenLinks, double untenRechts);

// Fills the right triangle with the corner (x0, y0) and signed legs w (horizontal) and h
// (vertical); c is the value at the corner, x and y those at the ends of the legs.
void FuelleDreieck(QImage& bild, const TMPFarbskala& skala, int x0, int y0, int w, int h, double c,
                   double x, double y);

// The map backgrounds of the 9-, 4- and 6-point layouts inside m (bounds as stored).
void Karte9(QImage& bild, const TMPDataSet& ds, const TMPFarbskala& skala, const TRect& m);
void Karte4(QImage& bild, const TMPDataSet& ds, const TMPFarbskala& skala, const TRect& m);
void Karte6(QImage& bild, const TMPDataSet& ds, const TMPFarbskala& skala, const TRect& m);

// The lines drawn over the 4-point map (walls and the walked path) and the 6-point map.
void Karte4Linien(QPainter& p, const TRect& m);
void Karte6Linien(QPainter& p, const TRect& m);

// The colour bar: four bands from E down to T1/10, one per threshold step, top to bottom.
void LegendeFuellen(QImage& bild, const TMPFarbskala& skala, const TMPDataSet& ds, const TRect& r);
