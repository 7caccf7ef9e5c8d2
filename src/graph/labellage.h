#pragma once
// Where the comment labels of the graph stand. Left to right by position, each label sits over
// its sample in one of three rows; one that would overlap a label placed before it moves to the
// next row below. One that still has no room shares a row with that row's last label, both
// narrowed around their samples (their texts then shortened in the middle), as long as a few
// characters still fit; a label without room for that gets only a marker over its sample, in a
// strip above the first row. No box or "V" covers an obstacle (the legend, the value labels of
// the y axis): beside one a label moves aside or narrows. Plain arithmetic on pixel boxes.

#include <vector>

#include "typen.h"

// The rows of labels, and the pixels of the "V" under a box that points at the sample.
constexpr int LabelZeilen = 3;
constexpr int LabelSpitze = 5;
// Free pixels between a box's "V" and the box in the row below.
constexpr int LabelAbstand = 2;
// The strip between the plot's top and the first row, where the markers stand; a marker is a
// small triangle pointing down at its sample.
constexpr int LabelMarkenStreifen = 6;
constexpr int LabelMarkeBreite = 7, LabelMarkeHoehe = 4;
// Free pixels kept around an obstacle.
constexpr int LabelRand = 2;

// One label as it stands alone: its box centred over the sample, kept inside the plot.
struct TLabelWunsch {
  int X = 0;                  // the sample's pixel column
  int Links = 0, Rechts = 0;  // the box's edges, right outside
  int Hoehe = 0;              // the box's height
};

struct TLabelRahmen {
  int Links = 0, Rechts = 0;       // the plot, right outside
  int Oben = 0;                    // the plot's top: the markers' strip, then the first row
  std::vector<TRect> Hindernisse;  // what no label covers; right and bottom outside
  int Mindestbreite = 0;           // the narrowest box worth writing in: a few characters
};

struct TLabelPlatz {
  TRect Box = LeeresRechteck;  // the label's box, or its marker's; right and bottom outside
  int Zeile = -1;              // 0 .. LabelZeilen − 1; −1: only the marker (LeeresRechteck: none)
  bool Gekuerzt = false;       // narrower than it would stand alone
};

// The distance of two rows: the highest label, its "V" and a gap.
int LabelZeilenabstand(const std::vector<TLabelWunsch>& labels);

// The top of row `zeile`.
int LabelZeilenOben(const TLabelRahmen& rahmen, int abstand, int zeile);

// The places of the labels, given in the order of their samples. A label that collides with
// nothing stands where it would stand alone in the first row.
std::vector<TLabelPlatz> PlatziereLabels(const std::vector<TLabelWunsch>& labels,
                                         const TLabelRahmen& rahmen);
