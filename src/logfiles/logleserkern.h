#pragma once
// The log reader's parts: the reader itself (logleser.cpp), its line parser (logzeile.cpp) and
// its block-parallel driver (logbloecke.cpp). Only for those three files.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <limits>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "logleser.h"
#include "zeilenleser.h"

namespace logleser {

// Sample indices are 32-bit.
constexpr int64_t MaxZeilen = std::numeric_limits<int32_t>::max() - 1;

// The plain files next to the log, listed once at the first audio remark: a remark may offer
// many names, and asking the file system for each would make a hostile log slow. A FIFO would
// block, so only regular files count, and links only when they end at one in the same
// directory (a link must not lead elsewhere). One listing serves every worker of a read.
class TNebendateien {
 public:
  explicit TNebendateien(const std::string& verzeichnis);
  bool Gibt(const std::string& name);

 private:
  void Auflisten();
  // A regular file, or a link to one in the log's directory.
  bool Erlaubt(const std::filesystem::path& pfad);

  std::filesystem::path ordner_;
  std::filesystem::path echterOrdner_;  // ordner_ with its links resolved, once listed
  std::once_flag einmal_;
  bool gelistet_ = false;
  std::unordered_set<std::string> namen_;
};

// A block of whole lines of a big log and what a worker thread read from it.
struct TTeil {
  std::string Text;
  int64_t Verbraucht = 0;  // bytes of the stream up to the block's end
  TMessung Daten{1};       // the block's rows: times, values, markers, comments, recordings
  int64_t Zeilen = 0;      // rows read, numbered from 0 in the block
  // "#" records, read when the block is taken over, after the rows before them.
  struct TSatz {
    size_t Pos, Laenge;
    int64_t Zeilen;
  };
  std::vector<TSatz> Saetze;
  size_t Halt = std::string::npos;  // where the line starts that ended the worker's reading
};

// Where the taking over of a block stands.
struct TUebernahme {
  int64_t Zeile = 0;  // the block's next row
  size_t Kommentar = 0, Audio = 0;
};

class TLogLeser {
 public:
  TLogLeser(TMessung& m, std::istream& in, int64_t groesse, const std::string& verzeichnis,
            const TLadeOptionen& o);

  // `alteFlags`: the shown flags of the measurement read before.
  TLadeErgebnis Lies(const std::vector<bool>& alteFlags);

  // The lines of a block, read on a worker thread into the block's own measurement.
  static void LiesTeil(TTeil& t, int32_t n, const std::string& verzeichnis,
                       TNebendateien& dateien);

 private:
  TLogLeser(TTeil& t, int32_t n, const std::string& verzeichnis, TNebendateien& dateien);
  bool Kopf(std::string_view kopf);
  // "Invalid file", with the file's name when it is known.
  std::string Ungueltig() const;
  void Zeilen();
  bool Verarbeite(std::string_view zeile, bool zuLang = false);
  void ZeilenParallel(unsigned helfer);
  bool Uebernimm(TTeil& t);
  bool Anhaengen(TTeil& t, TUebernahme& u, int64_t bis);
  bool Zeile(std::string_view zeile);
  bool Vormerken(std::string_view zeile);
  bool Satz(std::string_view zeile);
  void Bemerkung(TDateTime t);
  void Audio(std::string_view bemerkung, TDateTime t);
  void Teile(std::string_view zeile);
  TDateTime Zeitpunkt(std::string_view datum, std::string_view zeit);
  void Kapazitaet(size_t laenge, bool raute, int64_t zeilen);
  void MachePlatz(int64_t zeilen);
  void Abschluss(const std::vector<bool>& alteFlags);
  // Whether the caller asked to stop (it is asked with each progress report).
  bool Abbruch();

  TMessung& m_;
  std::optional<TZeilenleser> leser_;  // none in a block's reader
  int64_t groesse_;
  std::string verzeichnis_;
  std::optional<TNebendateien> eigeneDateien_;  // none in a block's reader
  TNebendateien& nebendateien_;
  const TLadeOptionen& o_;
  std::function<void(double)> fortschritt_;
  TTeil* teil_ = nullptr;  // a block's reader: the rows are counted when the block is taken over
  TLadeErgebnis erg_;
  bool abgebrochen_ = false;  // the caller asked to stop

  int64_t cap_ = 1;                      // rows the arrays are expected to hold
  int64_t zeilen_ = 0;                   // rows read
  int64_t gelesen_ = 0;                  // bytes taken from the stream
  int32_t n_ = 0;                        // channel columns
  std::vector<std::string> items_;       // items of a line with quotes
  std::vector<std::string_view> teile_;  // the items of the current line
  size_t anzahl_ = 0;
  std::vector<TKanal*> kanaele_;
  std::string bemerkung_;
  std::string datum_;  // the date text of the last row, and its days
  double tage_ = -1;
};

}  // namespace logleser
