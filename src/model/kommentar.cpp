/*
 * Converts comment text to and from its stored form and into the lines its label shows.
 * KommentarKodieren writes "c" plus hex digits after a UTF-8-safe cut. KommentarText reverses that
 * form and strips the "C" of a plain one. KommentarZeilen splits a "c" comment's decoded text at
 * line breaks, or a "C" comment's comma text. KommentarGanz joins those lines again, and gives
 * other stored forms back through KommentarText.
 */
#include "kommentar.h"

#include "delimited.h"
#include "utf8text.h"

std::string KommentarKodieren(const std::string& text)
{
  static const char hex[] = "0123456789ABCDEF";
  // Half a character would turn every export of the comment into invalid UTF-8.
  const size_t n = UTF8Schnitt(text, MaxKommentarBytes);
  std::string out = "c";
  // One byte for "c", two digits per byte: n = 127 reserves 255, exactly MaxKommentarLaenge.
  out.reserve(1 + 2 * n);
  for (size_t i = 0; i < n; ++i) {
    const auto b = static_cast<unsigned char>(text[i]);
    // High nibble first, so byte 0xC3 becomes "C3".
    out += hex[b >> 4];
    out += hex[b & 0xF];
  }
  return out;
}

std::string KommentarText(const std::string& stored)
{
  // Decoding stops at the stored limit, so a longer stored string still yields at most
  // MaxKommentarBytes bytes.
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
  // The bound needs both digits of a pair: "cA" decodes to nothing, "cABC" to one byte.
  for (size_t i = 1; i + 1 < s.size(); i += 2)
    out += static_cast<char>(16 * wert(s[i]) + wert(s[i + 1]));
  return out;
}

std::vector<std::string> KommentarZeilen(const std::string& stored)
{
  if (stored.empty()) return {};
  if (stored[0] == 'C') return SplitCommaText(std::string_view(stored).substr(1));
  if (stored[0] != 'c') return {};
  // The editor ends every line with a line feed; any of CR LF, LF or CR separates lines.
  const std::string text = KommentarText(stored);
  std::vector<std::string> zeilen;
  size_t a = 0;
  while (a < text.size()) {
    size_t e = text.find_first_of("\r\n", a);
    if (e == std::string::npos) e = text.size();
    zeilen.push_back(text.substr(a, e - a));
    // CR LF counts as one break, while a lone CR or LF counts alone; a final break adds no empty
    // last line because the loop ends once a reaches the end.
    if (e < text.size() && text[e] == '\r' && e + 1 < text.size() && text[e + 1] == '\n') ++e;
    a = e + 1;
  }
  return zeilen;
}

std::string KommentarGanz(const std::string& stored)
{
  if (stored.empty() || (stored[0] != 'c' && stored[0] != 'C')) return KommentarText(stored);
  const std::vector<std::string> zeilen = KommentarZeilen(stored);
  std::string text;
  for (size_t i = 0; i < zeilen.size(); ++i) text += (i > 0 ? "\n" : "") + zeilen[i];
  return text;
}
