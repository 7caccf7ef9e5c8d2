#pragma once
// Replacing a file only after its successor has been written completely.

#include <functional>
#include <ostream>
#include <string>

// Writes a new file at `pfad` through `schreiben` into a temporary file in the same directory
// and renames it over the old file once everything is on disk. On any failure the old file is
// left as it was, the temporary file is removed and std::runtime_error is thrown with a
// readable message. An exception from `schreiben` is passed on after the same clean-up.
void SchreibeDateiSicher(const std::string& pfad,
                         const std::function<void(std::ostream&)>& schreiben);
