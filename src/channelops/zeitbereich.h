#pragma once
// The time-range command without its dialog: the edit's text form of a time stamp, the
// nearest-sample search and the rules that turn two times into the visible range.

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "datumzeit.h"
#include "messung.h"

// "YYYY-MM-DD hh:mm:ss", milliseconds dropped.
std::string ZeitText(TDateTime t);

// Reads "YYYY-MM-DD hh:mm:ss" by position; throws EConvertError when the text is no valid date
// and time (an unfilled field, month 13, ...).
TDateTime TextZeit(const std::string& s);

// The index of the time nearest to t, the first of equally near ones; `start` when no time is
// nearer than 2147483647 days (no times, or t not a number).
int32_t NaechsterIndex(const std::vector<TDateTime>& zeiten, TDateTime t, int32_t start);

// Sets ViewFrom..ViewTo to the samples nearest to the two times, in order, at least 100 samples
// wide around the end where the measurement allows. False (nothing changed) without samples.
bool ZeitbereichSetzen(TMessung& m, TDateTime von, TDateTime bis);

// The visible range a sample range f..l becomes: in order; when fewer than 100 samples apart, the
// 100 samples from l − 50 to l + 50; inside 0..letzter.
std::pair<int32_t, int32_t> SichtAufweiten(int32_t f, int32_t l, int32_t letzter);

// Makes the selection the visible range, widened as a short time range is. False (nothing
// changed) without a selection.
bool AuswahlZeigen(TMessung& m);
