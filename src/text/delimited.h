#pragma once
// Delimited text as a classic string list reads and writes it (non-strict delimiter):
// items are separated by the delimiter and, outside double quotes, also by runs of blanks and
// control characters; a quoted item may hold anything, with inner quotes doubled.

#include <string>
#include <string_view>
#include <vector>

// Splits `text` into `items` (resized to the item count), reusing their storage: readers call it
// once per line. Returns the number of items.
size_t SplitDelimited(std::string_view text, char delimiter, std::vector<std::string>& items,
                      char quote = '"');

std::vector<std::string> SplitDelimited(std::string_view text, char delimiter, char quote = '"');

// Joins items; an item containing a blank, a control character, the delimiter or the quote is
// quoted with inner quotes doubled. A list of exactly one empty item gives two quotes.
std::string JoinDelimited(const std::vector<std::string>& items, char delimiter,
                          char quote = '"');

// Whether JoinDelimited would quote this item.
bool BrauchtAnfuehrung(std::string_view item, char delimiter, char quote = '"');

// Comma text: the same rules with "," as delimiter.
inline std::vector<std::string> SplitCommaText(std::string_view text)
{
  return SplitDelimited(text, ',');
}
inline std::string JoinCommaText(const std::vector<std::string>& items)
{
  return JoinDelimited(items, ',');
}
