/*
 * Splits and joins delimited lines so that JoinDelimited's output splits back into the same items.
 * SplitDelimited walks the text once and takes each item either as a quoted run or as a run up to
 * a blank or the delimiter. It writes the items into the caller's vector in place.
 */
#include "delimited.h"

namespace {

bool IstLeer(char c) { return static_cast<unsigned char>(c) <= ' '; }

}  // namespace

size_t SplitDelimited(std::string_view text, char delimiter, std::vector<std::string>& items,
                      char quote)
{
  size_t n = 0;
  // Reuses the string already at position n, keeping its capacity across lines.
  auto add = [&](std::string_view s) -> std::string& {
    if (n == items.size()) items.emplace_back();
    std::string& item = items[n++];
    item.assign(s.data(), s.size());
    return item;
  };

  const size_t len = text.size();
  size_t i = 0;
  bool first = true;
  while (i < len) {
    // One delimiter between items; blanks around it are skipped below.
    if (!first && text[i] == delimiter) ++i;
    while (i < len && IstLeer(text[i])) ++i;

    if (i < len) {
      if (text[i] == quote) {
        // Quoted item: runs to the next single quote; a doubled quote stands for one.
        size_t j = i + 1;
        // In a, "b ""c""", the quoted item reads b "c" and the trailing comma adds an empty third
        // item. An unclosed quote takes the rest of the text.
        while (j < len && (text[j] != quote || (j + 1 < len && text[j + 1] == quote)))
          j += text[j] == quote ? 2 : 1;
        std::string& item = add({});
        for (size_t k = i + 1; k < j && k < len; ++k) {
          item += text[k];
          if (text[k] == quote && k + 1 < j) ++k;
        }
        i = j + 1;
      } else {
        size_t j = i;
        while (j < len && !IstLeer(text[j]) && text[j] != delimiter) ++j;
        // A blank ends the item without consuming a delimiter, so "a b" splits into two items.
        add(text.substr(i, j - i));
        i = j;
      }
    } else if (!first) {
      add({});  // a trailing delimiter ends in an empty item
    }

    while (i < len && IstLeer(text[i])) ++i;
    first = false;
  }
  // Drops items left over from a longer earlier line. Empty text gives zero items.
  items.resize(n);
  return n;
}

std::vector<std::string> SplitDelimited(std::string_view text, char delimiter, char quote)
{
  std::vector<std::string> items;
  SplitDelimited(text, delimiter, items, quote);
  return items;
}

bool BrauchtAnfuehrung(std::string_view item, char delimiter, char quote)
{
  for (char c : item)
    if (IstLeer(c) || c == delimiter || c == quote) return true;
  return false;
}

std::string JoinDelimited(const std::vector<std::string>& items, char delimiter, char quote)
{
  std::string out;
  for (size_t i = 0; i < items.size(); ++i) {
    const std::string& s = items[i];
    if (BrauchtAnfuehrung(s, delimiter, quote)) {
      out += quote;
      for (char c : s) {
        out += c;
        if (c == quote) out += quote;
      }
      out += quote;
    } else {
      out += s;
    }
    if (i + 1 < items.size()) out += delimiter;
  }
  // Two quotes split back into one empty item, whereas an empty string would split into none.
  if (out.empty() && items.size() == 1) out.assign(2, quote);
  return out;
}
