#pragma once
// TDateTime: days since 1899-12-30 as a double, the time of day as the fraction; local time.

#include <cstdint>
#include <string>
#include <string_view>

using TDateTime = double;

constexpr double MSekProTag = 86400000.0;

struct TDatumZeit {
  int Jahr = 1899, Monat = 12, Tag = 30;
  int Stunde = 0, Minute = 0, Sekunde = 0, MSek = 0;
};

// Composes a date and time; false when a part is out of range (year 1..9999, a real calendar
// day, hour 0..23, minute and second 0..59, milliseconds 0..999).
bool TryEncodeDateTime(const TDatumZeit& d, TDateTime& out);
// The same; throws EConvertError with the text of wUngueltigesDatum or wUngueltigeZeit.
TDateTime EncodeDateTime(const TDatumZeit& d);
TDateTime EncodeDate(int jahr, int monat, int tag);

// Splits a time stamp, rounded to the nearest millisecond (the double never holds x.1 s
// exactly, so truncating would give ",099").
TDatumZeit DecodeDateTime(TDateTime t);
// The time of day of `t` in milliseconds after midnight, rounded as DecodeDateTime rounds.
int32_t TagesMSek(TDateTime t);

// Formats a time stamp. Tokens: "dd", "mm", "yyyy", "hh", "nn", "ss", "zzz"; every other
// character is copied. Example: "dd.mm.yyyy hh:nn:ss,zzz".
std::string FormatDateTime(std::string_view pattern, TDateTime t);
// Appends the same to `out` (used by writers for every row).
void AppendDateTime(std::string& out, std::string_view pattern, TDateTime t);

// The current local time.
TDateTime Jetzt();
