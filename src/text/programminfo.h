#pragma once
// What the programs say about themselves: version, copyright and licence.

#include <string>

#include "programmversion.h"

// The answer to --version of `programm` ("zyvsoft", "zyvtool") in the current language, ending
// in a line break. Its first line is "<programm> (ZYVsoft) <version>", as help2man reads it.
std::string Versionsauskunft(const std::string& programm);
