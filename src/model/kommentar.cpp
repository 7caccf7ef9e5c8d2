#include "kommentar.h"

std::string KommentarKodieren(const std::string& text)
{
  static const char hex[] = "0123456789ABCDEF";
  const size_t n = std::min(text.size(), MaxKommentarLaenge);
  std::string out = "c";
  out.reserve(1 + 2 * n);
  for (size_t i = 0; i < n; ++i) {
    const auto b = static_cast<unsigned char>(text[i]);
    out += hex[b >> 4];
    out += hex[b & 0xF];
  }
  if (out.size() > MaxKommentarLaenge) out.resize(MaxKommentarLaenge);
  return out;
}

std::string KommentarText(const std::string& stored)
{
  const std::string s = stored.substr(0, MaxKommentarLaenge);
  if (s.empty()) return {};
  if (s[0] == 'C') return s.substr(1);
  if (s[0] != 'c') return s;
  auto wert = [](char c) -> int {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return 0;
  };
  std::string out;
  for (size_t i = 1; i + 1 < s.size(); i += 2)
    out += static_cast<char>(16 * wert(s[i]) + wert(s[i + 1]));
  return out;
}
