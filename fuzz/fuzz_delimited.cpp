// Delimited text: splitting never fails, and joining what was split splits back the same.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "delimited.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
  if (size == 0) return 0;
  const char delim = static_cast<char>(data[0]);
  const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
  const auto items = SplitDelimited(text, delim);
  const auto back = SplitDelimited(JoinDelimited(items, ','), ',');
  if (back != items) std::abort();
  return 0;
}
