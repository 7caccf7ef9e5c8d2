#include "utf8text.h"

#include <algorithm>

namespace {

bool Folgebyte(unsigned char b)
{
  return (b & 0xC0) == 0x80;
}

// Length of the character a lead byte starts and the range of its second byte (Unicode's
// table of well-formed sequences); 0 for a byte that starts none.
struct TKopf {
  size_t laenge;
  unsigned char von, bis;
};
TKopf Kopf(unsigned char b)
{
  if (b < 0x80) return {1, 0, 0};
  if (b >= 0xC2 && b <= 0xDF) return {2, 0x80, 0xBF};
  if (b == 0xE0) return {3, 0xA0, 0xBF};
  if (b == 0xED) return {3, 0x80, 0x9F};  // no surrogates
  if (b >= 0xE1 && b <= 0xEF) return {3, 0x80, 0xBF};
  if (b == 0xF0) return {4, 0x90, 0xBF};
  if (b == 0xF4) return {4, 0x80, 0x8F};  // nothing past U+10FFFF
  if (b >= 0xF1 && b <= 0xF3) return {4, 0x80, 0xBF};
  return {0, 0, 0};
}

// How many bytes from `i` on belong to the start of a well-formed character: its length when
// complete, fewer when `s` ends inside it, 0 when the byte at `i` starts none.
size_t Gueltig(std::string_view s, size_t i, size_t& laenge)
{
  const auto* p = reinterpret_cast<const unsigned char*>(s.data());
  const TKopf k = Kopf(p[i]);
  laenge = k.laenge;
  if (k.laenge <= 1) return k.laenge;
  size_t n = 1;
  for (; n < k.laenge && i + n < s.size(); ++n) {
    const unsigned char b = p[i + n];
    if (n == 1 ? (b < k.von || b > k.bis) : !Folgebyte(b)) return 0;
  }
  return n;
}

}  // namespace

size_t UTF8Schnitt(std::string_view s, size_t max)
{
  max = std::min(max, s.size());
  s = s.substr(0, max);
  // The last character starts at most three bytes before the end.
  size_t i = max;
  while (i > 0 && max - i < 3 && Folgebyte(static_cast<unsigned char>(s[i - 1]))) --i;
  if (i == 0) return max;
  --i;
  size_t laenge = 0;
  const size_t n = Gueltig(s, i, laenge);
  return n > 0 && n < laenge ? i : max;
}

bool IstUTF8(std::string_view s)
{
  size_t laenge = 0;
  for (size_t i = 0; i < s.size();) {
    if (static_cast<unsigned char>(s[i]) < 0x80) {
      ++i;
      continue;
    }
    const size_t n = Gueltig(s, i, laenge);
    if (n == 0 || n < laenge) return false;
    i += n;
  }
  return true;
}

std::string GueltigesUTF8(std::string_view s)
{
  if (IstUTF8(s)) return std::string(s);
  std::string out;
  out.reserve(s.size() + 16);
  size_t laenge = 0;
  for (size_t i = 0; i < s.size();) {
    const size_t n = Gueltig(s, i, laenge);
    if (n > 0 && n == laenge) {
      out.append(s, i, n);
      i += n;
    } else {
      out += "\xEF\xBF\xBD";
      ++i;
    }
  }
  return out;
}
