#pragma once
// Where the comment labels of the graph stand. Left to right by position, each label sits over
// its sample; one that would overlap a label placed before it moves to the next row below (up to
// three rows); one that still has no room shares a row with that row's last label, both
// narrowed around their samples (their texts then end in "…"), and is left out only where not
// even an ellipsis fits. Labels in the legend's columns take the rows below the legend. Plain
// arithmetic on pixel boxes.

#include <vector>

#include "typen.h"

// The rows of labels, and the pixels of the "V" under a box that points at the sample.
constexpr int LabelZeilen = 3;
constexpr int LabelSpitze = 5;
// Free pixels between a box's "V" and the box in the row below.
constexpr int LabelAbstand = 2;

// One label as it stands alone: its box centred over the sample, kept inside the plot.
struct TLabelWunsch {
  int X = 0;                  // the sample's pixel column
  int Links = 0, Rechts = 0;  // the box's edges, right outside
  int Hoehe = 0;              // the box's height
};

struct TLabelRahmen {
  int Links = 0, Rechts = 0;       // the plot, right outside
  int Oben = 0;                    // the top of the first row
  TRect Legende = LeeresRechteck;  // right and bottom outside; LeeresRechteck without a legend
  int Mindestbreite = 0;           // the narrowest box worth drawing: an ellipsis and its margins
};

struct TLabelPlatz {
  TRect Box = LeeresRechteck;  // right and bottom outside; LeeresRechteck: no room at all
  int Zeile = -1;              // counted from the top; below the legend from its first free row
  bool Gekuerzt = false;       // narrower than it would stand alone
};

// The distance of two rows: the highest label, its "V" and a gap.
int LabelZeilenabstand(const std::vector<TLabelWunsch>& labels);

// The places of the labels, given in the order of their samples. A label that collides with
// nothing stands where it would stand alone in the first row (below the legend in its columns).
std::vector<TLabelPlatz> PlatziereLabels(const std::vector<TLabelWunsch>& labels,
                                         const TLabelRahmen& rahmen);
