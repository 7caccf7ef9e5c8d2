#pragma once
// The report as a column of blocks of known height, which the pagination places on pages: the
// heading block, section headings, the graph, rows of statistics blocks and table rows.

#include <QFont>
#include <QPainter>
#include <QRect>
#include <functional>
#include <vector>

#include "bericht.h"

struct TBlock {
  int Hoehe = 0;
  std::function<void(QPainter&, const QRect&)> Malen;
  int MitNaechsten = 0;  // that many following blocks go on the same page (under a heading)
  int Kopf = -1;         // the head repeated above this block when it starts a page (tables)
};

struct TBerichtBloecke {
  std::vector<TBlock> Bloecke;
  std::vector<TBlock> Koepfe;  // heads of tables continued on a new page
};

// The fonts of the report, in pixels at 96 dpi.
QFont BerichtSchrift(int pixel, bool fett = false);

// A section heading with a rule under it; it stays on the page of the `folgende` blocks after it.
TBlock Ueberschrift(const QString& text, int folgende);

// The comments of the range that have a text, as indices into Kommentare in the order of their
// rows: the rows of the comment table, numbered from 1, and the numbers of their markers.
std::vector<size_t> KommentareImBereich(const TMessung& m, const TBereich& b);

// Every block of a report `breite` pixels wide, in order. The measurement's visible range and
// statistics must already be the report's.
TBerichtBloecke BerichtBloecke(TMessung& m, const TBerichtOptionen& o, int breite);
