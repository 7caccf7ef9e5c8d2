#pragma once
// One end of an export's rows given as a time, as zyvtool's --from and --to take it: a date
// and time, or a time of day that stands for its next occurrence. Times are the logs' own:
// local, without a zone.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "datumzeit.h"

struct TZeitangabe {
  TDateTime Zeit = 0;  // with a date the time itself, else the time of day as a fraction
  bool MitDatum = false;
};

// Reads "2024-03-12T22:00:00" (or with a blank for the T) or a time of day "22:00"; seconds are
// optional, and up to three decimals of them after a point or a comma. Nothing for any other
// text, a day that is not in the calendar or an hour past 23.
std::optional<TZeitangabe> LeseZeitangabe(std::string_view text);

// The time meant: a date and time is itself, a time of day its first occurrence at or after `ab`.
TDateTime Zeitpunkt(const TZeitangabe& z, TDateTime ab);

// The first row whose time is at or after `t`, and the last one at or before it; -1 when there
// is none. The logs keep milliseconds, so times within half a millisecond count as equal.
int32_t ErsteZeileAb(const std::vector<TDateTime>& zeiten, TDateTime t);
int32_t LetzteZeileBis(const std::vector<TDateTime>& zeiten, TDateTime t);

// "2024-03-12T22:00:00", with ".250" when the time has milliseconds.
std::string ZeitangabeText(TDateTime t);
