#pragma once
// The samples of a log as CSV for spreadsheets and scripts: a header line, then one line per
// sample with its time (ISO 8601 with milliseconds), one value per shown channel and the row's
// remarks. RFC 4180 quoting, UTF-8, lines ended by CR LF.

#include <functional>
#include <string>
#include <string_view>

#include "bereich.h"
#include "messung.h"

struct TCSVOptionen {
  TBereich Bereich;             // the rows written
  char Feldtrenner = ',';       // ',', ';' or a tab
  char Dezimalzeichen = '.';    // '.' or ','
  bool Bytereihenfolge = false; // a UTF-8 byte order mark first, for spreadsheet programs
};

// Writes the CSV text of the shown channels in portions to `ausgabe`. The header names the
// columns in the current language: the time, "name [unit]" per channel, the remarks.
void SchreibeCSV(const TMessung& m, const TCSVOptionen& o,
                 const std::function<void(std::string_view)>& ausgabe);

// The shortest decimal text that reads back as the same float; "." becomes `dezimal`.
std::string FloatText(float x, char dezimal);

// A field as RFC 4180 writes it: quoted, inner quotes doubled, when it holds the separator, a
// quote or a line break; a byte that is no UTF-8 becomes U+FFFD.
std::string CSVFeld(std::string_view text, char trenner);

// What the viewer shows of row `zeile` besides its values, joined by " | ": the file names of
// the recordings that start there, the comment's text (its lines joined by " / "), and "E" when
// the device flagged the row as faulty.
std::string Zeilenbemerkung(const TMessung& m, int32_t zeile);

struct TExportErgebnis {
  bool Geschrieben = false;
  std::string Meldung;  // why not, for the user
};

// Writes the CSV file through a temporary file renamed over the target once complete; a
// failure leaves an existing file as it was. An empty range or no shown channel writes nothing
// and says so.
TExportErgebnis SpeichereCSV(const TMessung& m, const TCSVOptionen& o, const std::string& pfad);

// The reasons an export of these rows cannot start: an empty range or no shown channel.
// Empty when it can.
std::string ExportHindernis(const TMessung& m, const TBereich& b);
