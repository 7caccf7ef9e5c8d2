#pragma once
// --help and --version of zyvsoft: answered from the command line alone, before any window
// system is touched, so that they work without a display (help2man runs them at build time).

#include <optional>
#include <string>
#include <vector>

// The text that --help, -h or --version among `args` (argument 0 is the program) ask for, in
// the current language; nothing when the program is to start.
std::optional<std::string> Kommandozeilenauskunft(const std::vector<std::string>& args);
