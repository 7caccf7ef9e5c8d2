#pragma once
// The rows a zyvtool command covers, from --from and --to: row numbers or times.

#include <optional>

#include "befehle.h"
#include "bewertung.h"
#include "messung.h"

namespace zyvtool {

// Sets the visible range from --from and --to (default: the range the log set); false, after
// saying why, for a malformed bound, a time outside the log, a row past the rows or an end
// before the start. A single row is a range too; the statistics the reading left are then
// dropped: they are the whole log's, and one sample has none.
bool SetzeBereich(const TOptionen& opt, TMessung& m, const char* befehl);

// The hours of --hours H1-H2 (none without it); throws with a message for a malformed value.
std::optional<TStunden> Stunden(const TOptionen& opt);

}  // namespace zyvtool
