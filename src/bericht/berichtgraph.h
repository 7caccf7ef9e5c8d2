#pragma once
// The course of the reported range in the report: one graph per unit of the shown channels, each
// under its quantity's heading, with its unit's guide-value bands and their legend, and the
// comments as numbered markers above the plot.

#include <QRect>
#include <QString>
#include <QStringList>
#include <string>
#include <vector>

#include "berichtteile.h"
#include "kommentarmarken.h"

// The channels of one graph: the shown ones of one unit code, in index order. Codes decide, not
// texts ("E" and "e" both read V/m but have different guide values); a code without a unit of
// its own gets a graph per unit text.
struct TEinheitGraph {
  char Code = '_';
  std::string Einheit;
  std::vector<int32_t> Kanaele;
};

// The graphs of the shown channels, in the order of their first channels.
std::vector<TEinheitGraph> GraphenNachEinheit(const TMessung& m);

// A graph's heading in the current language: "Magnetic flux density [nT]".
QString GroessenText(char code, const std::string& einheit);

// The band legend of a unit, in the current language and locale: "below 20 nT — no anomaly",
// "20 to 100 nT — slight anomaly", ...; empty for a unit without guide values.
QStringList Baendertexte(char code, const std::string& einheit);

// Where the graph block of `g` places its parts, from (0, 0): the markers' strip over the rect
// handed to PaintGraph, and the plot in that.
struct TGraphLage {
  TMarkenLage Kommentare;  // the markers
  int StreifenUnten = 0;   // the strip's bottom
  QRect Graph, Plot;
  int Hoehe = 0;
};
TGraphLage GraphLage(const TMessung& m, const TBerichtOptionen& o, const TEinheitGraph& g,
                     int breite);

// Appends the course's blocks to `bl`; true when the graphs refer to the comments by their
// numbers in the comment table (which then gives them).
bool VerlaufBloecke(TBerichtBloecke& bl, TMessung& m, const TBerichtOptionen& o, int breite);
