#pragma once
// The course of the reported range in the report: the heading and the graph.

#include "berichtteile.h"

// Appends the course's blocks to `bl`; true when the graph refers to the comments by their
// numbers in the comment table (which then gives them).
bool VerlaufBloecke(TBerichtBloecke& bl, TMessung& m, const TBerichtOptionen& o, int breite);
