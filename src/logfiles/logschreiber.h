#pragma once
// Writing the open measurement back in the analyser's log format.

#include <functional>
#include <string>
#include <string_view>

#include "messung.h"

struct TSpeicherOptionen {
  std::function<void(double)> Fortschritt;  // share of the rows written (0..1), every 5000 rows
  // Asked with every progress report: true stops writing, the old file stays as it was.
  std::function<bool()> Abbrechen;
};

enum class TSpeicherArt {
  Gespeichert,    // the file was replaced completely
  LeererBereich,  // ViewFrom = ViewTo (a log of one row): nothing written
  QLG,            // a ".QLG" name: that format is not written
  Fehler,         // nothing replaced; Meldung says why
  Abgebrochen,    // stopped by the caller (TSpeicherOptionen::Abbrechen): nothing replaced
};

struct TSpeicherErgebnis {
  TSpeicherArt Art = TSpeicherArt::Gespeichert;
  std::string Meldung;
};

// Writes `m` to `fileName`: first into a temporary file in the same directory, which replaces
// the old file only once it is complete, so a failure leaves the old file as it was. The caller
// clears Geaendert on Gespeichert only.
TSpeicherErgebnis SpeichereDatei(const TMessung& m, const std::string& fileName,
                                 const TSpeicherOptionen& o = {});

// The log text in pieces of about a megabyte, handed to `ausgabe` in order (it may throw to
// stop). Header, one line per sample, then the "#C", "#R" and "#T" records; LF line ends.
void SchreibeLog(const TMessung& m, const std::function<void(std::string_view)>& ausgabe,
                 const std::function<void(double)>& fortschritt = {});
// The whole text at once (for small logs).
std::string LogText(const TMessung& m);

// A value as the meter writes it: "0.000" below 10 (and for negatives), "00.00" below 100,
// "000.0" below 1000, else "0000"; with a decimal comma. Same text as FormatFloat.
void AppendFestformat(std::string& out, double x);

// A value as the log is saved: the meter's text when the reader (ParseZahl, stored as a
// float) gets the same float back from it, so a meter's log saves unchanged; otherwise, as a
// converted value may need, the fewest significant digits that give that float back, without
// exponent or trailing zeros ("0,0778" where the meter's text would be "0,078").
void AppendWert(std::string& out, double x);
std::string WertText(double x);

// "dd.mm.yyyy hh:nn:ss,zzz", as FormatDateTime writes it.
void AppendZeitstempel(std::string& out, TDateTime t);
