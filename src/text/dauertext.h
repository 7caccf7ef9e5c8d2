#pragma once
// The text of a time span as the progress window and the report show it
// ("one minute 30.0 Seconds").

#include <string>

#include "sprache.h"

// A span of `tage` days as one or two parts in the largest fitting units, named from the text
// table in `sprache`; `decsep` separates the decimal of a seconds value. A non-finite span gives
// an empty text.
std::string DauerText(double tage, TLanguage sprache = Sprache, char decsep = '.');

// A span of `tage` days in SI symbols, the same in every language, from its largest unit down
// to the tenth of a second, each part truncated: "5 h 59 min 41.3 s", "1 d 0 h 0 min 5.0 s".
// The span is first taken to the millisecond, so that 0.3 s held as 0.29999 s stays 0.3 s. A
// non-finite span, or one beyond a million days, gives an empty text.
std::string DauerSI(double tage, char decsep = '.');
