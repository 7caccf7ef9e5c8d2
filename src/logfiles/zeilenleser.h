#pragma once
// Lines of a text stream, read in large blocks: CR LF, LF and CR each end a line.

#include <cstddef>
#include <cstdint>
#include <istream>
#include <string>
#include <string_view>
#include <vector>

class TZeilenleser {
 public:
  // `blockgroesse` is the size of each read; `maxLaenge` the longest line handed out whole.
  explicit TZeilenleser(std::istream& in, size_t blockgroesse = size_t(1) << 20,
                        size_t maxLaenge = SIZE_MAX);

  // The next line without its end; false at the end of the stream. The view stays valid until
  // the next call.
  bool Naechste(std::string_view& zeile);

  // Whole lines, line ends included, of about `groesse` bytes into `block` (more when one line
  // is longer; of a line longer than maxLaenge only its first maxLaenge + 1 bytes, after which
  // reading must end); false at the end of the stream. The stream's last line may lack its end.
  // Goes on where Naechste() stopped; after it, only Block() reads on.
  bool Block(std::string& block, size_t groesse);

  // Bytes of the stream taken so far, line ends included.
  uint64_t Verbraucht() const { return gesamt_ - (ende_ - pos_) - uebrig_.size(); }

  // Whether the line just returned was longer than maxLaenge (it holds the first part only).
  bool ZuLang() const { return zuLang_; }

 private:
  bool Fuellen();
  size_t SucheEnde();  // offset of the next CR or LF at or after pos_, ende_ when none

  std::istream& in_;
  std::vector<char> puffer_;
  size_t pos_ = 0, ende_ = 0;
  uint64_t gesamt_ = 0;  // bytes read from the stream
  // Where the next LF and CR of the block are; found once per block run, not per line.
  int64_t lf_ = -1, cr_ = -1;
  bool crOffen_ = false;  // the last line ended with CR: a following LF belongs to it
  bool zuLang_ = false;
  size_t maxLaenge_;
  std::string rest_;  // a line that crosses block boundaries
  std::string uebrig_;  // Block(): the start of a line that the next block begins with
};

// The lines of a text in memory, such as a Block(): CR LF, LF and CR each end a line; a last
// line without its end counts unless it is empty.
class TTextZeilen {
 public:
  explicit TTextZeilen(std::string_view text, size_t ab = 0) : text_(text), pos_(ab) {}

  // The next line without its end; false after the last.
  bool Naechste(std::string_view& zeile);
  // Where the next line starts.
  size_t Position() const { return pos_; }

 private:
  std::string_view text_;
  size_t pos_;
  // Where the next LF and CR are, found once per run as in TZeilenleser.
  size_t lf_ = 0, cr_ = 0;
  bool gesucht_ = false;
};
