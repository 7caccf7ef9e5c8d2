#include <cstdio>

#include "befehle.h"

namespace {
TBefehl version("version", "zyvtool version\n  Prints the program version.", [](const auto&) {
  std::puts("ZYVsoft 176");
  return 0;
});
}  // namespace
