/*
 * Registers a version command that prints the same text as --version and exits with status 0.
 */
#include <cstdio>

#include "befehle.h"
#include "programminfo.h"

namespace {
TBefehl version("version", "zyvtool version\n  Prints the program version, as --version does.",
                [](const auto&) {
                  std::fputs(Versionsauskunft("zyvtool").c_str(), stdout);
                  return 0;
                });
}  // namespace
