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
