#include "zeilenleser.h"

#include <algorithm>
#include <cstring>

TZeilenleser::TZeilenleser(std::istream& in, size_t blockgroesse, size_t maxLaenge)
    : in_(in), puffer_(std::max<size_t>(blockgroesse, 1)), maxLaenge_(maxLaenge)
{
}

bool TZeilenleser::Fuellen()
{
  pos_ = ende_ = 0;
  lf_ = cr_ = -1;
  if (!in_) return false;
  in_.read(puffer_.data(), static_cast<std::streamsize>(puffer_.size()));
  ende_ = static_cast<size_t>(in_.gcount());
  gesamt_ += ende_;
  return ende_ > 0;
}

size_t TZeilenleser::SucheEnde()
{
  const char* p = puffer_.data();
  auto suche = [&](int64_t& merk, char c) {
    if (merk >= static_cast<int64_t>(pos_)) return;
    const void* f = std::memchr(p + pos_, c, ende_ - pos_);
    merk = f ? static_cast<const char*>(f) - p : static_cast<int64_t>(ende_);
  };
  suche(lf_, '\n');
  suche(cr_, '\r');
  return static_cast<size_t>(std::min(lf_, cr_));
}

bool TZeilenleser::Naechste(std::string_view& zeile)
{
  zuLang_ = false;
  if (crOffen_) {
    if (pos_ == ende_) Fuellen();
    if (pos_ < ende_ && puffer_[pos_] == '\n') ++pos_;
    crOffen_ = false;
  }
  bool imRest = false;
  rest_.clear();
  for (;;) {
    if (pos_ == ende_ && !Fuellen()) {
      if (!imRest) return false;
      zeile = rest_;  // the last line has no line end
      return true;
    }
    const char* p = puffer_.data();
    const size_t e = SucheEnde();
    const size_t n = e - pos_;
    if (!imRest && e < ende_ && n <= maxLaenge_) {
      zeile = std::string_view(p + pos_, n);  // the usual case: no copy
      crOffen_ = p[e] == '\r';
      pos_ = e + 1;
      return true;
    }
    // The line crosses a block boundary (or is too long): collect it, up to maxLaenge_.
    const size_t platz = maxLaenge_ - rest_.size();
    if (n > platz) zuLang_ = true;
    rest_.append(p + pos_, std::min(n, platz));
    imRest = true;
    if (e < ende_) {
      crOffen_ = p[e] == '\r';
      pos_ = e + 1;
      zeile = rest_;
      return true;
    }
    pos_ = ende_;
  }
}

bool TZeilenleser::Block(std::string& block, size_t groesse)
{
  zuLang_ = false;
  block.clear();
  block.swap(uebrig_);
  if (crOffen_) {  // the last block ended with CR: a following LF belongs to it
    if (pos_ == ende_) Fuellen();
    if (pos_ < ende_ && puffer_[pos_] == '\n') ++pos_;
    crOffen_ = false;
  }
  const size_t grenze = maxLaenge_ == SIZE_MAX ? SIZE_MAX : maxLaenge_ + 1;
  size_t ziel = std::max<size_t>(groesse, 1);
  size_t gesucht = 0;  // the bytes before hold no line end
  for (;;) {
    while (block.size() < ziel) {
      if (pos_ < ende_) {  // what the buffer still holds first
        const size_t n = std::min(ende_ - pos_, ziel - block.size());
        block.append(puffer_.data() + pos_, n);
        pos_ += n;
        continue;
      }
      // Then straight from the stream into the block, without the buffer between.
      const size_t alt = block.size();
      block.resize(ziel);
      size_t n = 0;
      if (in_) {
        in_.read(block.data() + alt, static_cast<std::streamsize>(ziel - alt));
        n = static_cast<size_t>(in_.gcount());
      }
      block.resize(alt + n);
      gesamt_ += n;
      if (n == 0) return !block.empty();  // the rest of the stream
    }
    // Cut after the last line end; the bytes after it begin the next block.
    size_t e = block.size();
    while (e > gesucht && block[e - 1] != '\n' && block[e - 1] != '\r') --e;
    if (e > gesucht) {
      uebrig_.assign(block, e, std::string::npos);
      block.resize(e);
      crOffen_ = block[e - 1] == '\r' && uebrig_.empty();
      return true;
    }
    if (block.size() >= grenze) {  // one line longer than maxLaenge: reading ends with it
      zuLang_ = true;
      return true;
    }
    // One line longer than the block: take more until it ends.
    gesucht = block.size();
    ziel = block.size() > grenze / 2 ? grenze : std::min(grenze, block.size() * 2);
  }
}

bool TTextZeilen::Naechste(std::string_view& zeile)
{
  const size_t n = text_.size();
  if (pos_ >= n) return false;
  const char* p = text_.data();
  auto suche = [&](size_t& merk, char c) {
    if (gesucht_ && merk >= pos_) return;
    const void* f = std::memchr(p + pos_, c, n - pos_);
    merk = f ? static_cast<size_t>(static_cast<const char*>(f) - p) : n;
  };
  suche(lf_, '\n');
  suche(cr_, '\r');
  gesucht_ = true;
  const size_t e = std::min(lf_, cr_);
  zeile = text_.substr(pos_, e - pos_);
  pos_ = e + 1;
  if (e < n && p[e] == '\r' && pos_ < n && p[pos_] == '\n') ++pos_;
  return true;
}
