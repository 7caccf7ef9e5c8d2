#pragma once
// Reading the analyser's semicolon-separated logs into the open measurement.

#include <cstdint>
#include <functional>
#include <istream>
#include <string>
#include <string_view>
#include <vector>

#include "messung.h"

// How a log is read.
struct TLadeOptionen {
  int32_t Breite = 1000;                    // edge-mark columns of the statistics after reading
  std::function<void(double)> Fortschritt;  // share read (0..1), from the calling thread only
  // Asked with every progress report, on the calling thread: true stops reading, and the
  // measurement stays as it was.
  std::function<bool()> Abbrechen;
  // Logs from this size on are read on all cores: blocks of whole lines of about Blockgroesse
  // bytes, read by Helfer worker threads (0: one per core, none on a machine with one).
  int64_t ParallelAb = int64_t(4) << 20;
  size_t Blockgroesse = size_t(1) << 20;
  unsigned Helfer = 0;
  std::string Dateiname{};  // named when the file is refused; LadeDatei sets it
};

// What became of a file.
enum class TLadeArt {
  Gelesen,    // read into the measurement (Meldungen may still report a stop midway)
  Ungueltig,  // refused or not opened; the open measurement stays as it was
  Mehrpunkt,  // a multi-point file: for the multi-point window, nothing changed here
  QLG,        // a QLG file: that format is not read; only Dateiname changed
  Abgebrochen,  // stopped by the caller (TLadeOptionen::Abbrechen); nothing changed
};

struct TLadeErgebnis {
  TLadeArt Art = TLadeArt::Gelesen;
  std::vector<std::string> Meldungen;  // the messages to show, in order
};

// Longest line a log may hold; a longer one ends reading with a message.
constexpr size_t MaxZeilenLaenge = size_t(64) << 20;

// Reads a log file (or routes it by its extension) into `m`: channels, times, comments, audio
// recordings, title, peak mode, edge criteria and visible range; then the statistics over the
// visible range with o.Breite columns. Geaendert is false afterwards. A file refused, not
// opened or whose reading was cancelled leaves `m` as it was, Dateiname included.
TLadeErgebnis LadeDatei(TMessung& m, const std::string& fileName, const TLadeOptionen& o = {});

// The same from a stream of `dateigroesse` bytes (0 when unknown); audio recordings are looked
// up in `verzeichnis`. Dateiname is left alone.
TLadeErgebnis LadeLog(TMessung& m, std::istream& in, int64_t dateigroesse,
                      const std::string& verzeichnis, const TLadeOptionen& o = {});

// The upper-cased extension with its dot (".TXT"), empty when the name has none.
std::string DateiEndung(const std::string& fileName);
// Whether the extension's letters 3-4 are "PM" (".4PM", ".6PM", ...).
bool IstMehrpunktDatei(const std::string& fileName);
bool IstQLGDatei(const std::string& fileName);

// A value text: "," counts as ".", every character but "-", "." and digits is dropped, the rest
// is read as a decimal number; 0 when that fails.
double ParseZahl(std::string_view text);

// "dd.mm.yyyy" and "hh:nn:ss,z..." at fixed positions (tenths of a second only). Throws
// EConvertError when a part is no integer or the date or time is invalid.
TDateTime ParseDatumZeit(std::string_view datum, std::string_view zeit);

// The viewer's caption: "ZYV: " + Dateiname, and the word for peak values in peak mode.
std::string FensterTitel(const TMessung& m);
