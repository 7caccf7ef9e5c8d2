#pragma once
// Where the numbered comment markers stand above a graph on paper, which has no tooltip: every
// comment gets a tick at its sample's column on the plot's top edge, and over the ticks, in rows
// from the plot up, a box with its number in the comment table and a leader from the box down
// to its tick. Left to right, a box stands over its leader in the lowest row where it keeps
// clear of the boxes beside it and from which its leader passes the rows below. Ticks too close
// to be told apart share one box "12–17", its leader ending on a bar over their ticks; a box
// that finds no row takes in the marker on its left, as often as needed, so that markers are
// combined only where they are dense. Plain arithmetic on pixel boxes.

#include <functional>
#include <string>
#include <vector>

#include "typen.h"

constexpr int MarkenZeilenMax = 4;
constexpr int MarkenStrich = 4;          // the ticks at the strip's bottom, under the bars
constexpr int MarkenZeiger = 4;          // under a box, before the next row or the ticks
constexpr int MarkenLuecke = 3;          // free pixels beside a box or leader
constexpr int MarkenRand = 2;            // between a box's frame and its text, left and right
constexpr int MarkenMindestabstand = 3;  // columns closer than this always share a box and bar

struct TKommentarMarke {
  int Von = 0, Bis = 0;  // the numbers of its comments, from 1; equal for one comment
  int X1 = 0, X2 = 0;    // the columns of its first and last comment
  int Mitte = 0;         // the column of its leader
  std::string Text;      // "12" or "12–17"
  TRect Box;             // right and bottom outside
  int Zeile = 0;         // 0 next to the plot
};

struct TMarkenLage {
  std::vector<TKommentarMarke> Marken;
  int Zeilen = 0;
  int Hoehe = 0;  // of the whole strip, ticks included; 0 without comments
};

// The text of a marker: "12", or "12–17" with an en dash.
std::string MarkenText(int von, int bis);

// The top of row `zeile` in a strip whose bottom (the plot's top) is `unten`.
int MarkenZeileOben(int unten, int boxHoehe, int zeile);

// The markers of the comments at the columns `spalten` (the comments numbered 1, 2, ... in this
// order, the columns not decreasing) over a plot from `links` to `rechts` (right outside) whose
// top is `unten`. Boxes are `boxHoehe` high and as wide as `textbreite` of their text plus
// 2·MarkenRand.
TMarkenLage LegeMarken(const std::vector<int>& spalten, int links, int rechts, int unten,
                       int boxHoehe, const std::function<int(const std::string&)>& textbreite);
