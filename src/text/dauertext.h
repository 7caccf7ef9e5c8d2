#pragma once
// The text of a time span as the progress window and the report show it
// ("one minute 30.0 Seconds").

#include <string>

#include "sprache.h"

// A span of `tage` days as one or two parts in the largest fitting units, named from the text
// table in `sprache`; `decsep` separates the decimal of a seconds value. A non-finite span gives
// an empty text.
std::string DauerText(double tage, TLanguage sprache = Sprache, char decsep = '.');
