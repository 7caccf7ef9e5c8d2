#pragma once
// The histogram numbers of the shown channels as text ("Copy histogram data").

#include <string>

#include "messung.h"

// One block per shown channel in index order: its display name, then one line per class with
// lower bound, upper bound ("%0:10.2f"), count and cumulative count ("%0:10.0d"), separated by
// blanks; every line ends in a line feed. The statistics are used as they stand. A channel
// without a histogram gives its name line only.
std::string HistogrammDaten(const TMessung& m, char decsep);
