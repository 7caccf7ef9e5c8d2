#pragma once
// The rows a zyvtool command covers, from --from and --to: row numbers or times.

#include "befehle.h"
#include "messung.h"

namespace zyvtool {

// Sets the visible range from --from and --to (default: the range the log set); false, after
// saying why, for a malformed bound, a time outside the log, a row past the rows or an end
// before the start. A single row is a range too; the statistics the reading left are then
// dropped: they are the whole log's, and one sample has none.
bool SetzeBereich(const TOptionen& opt, TMessung& m, const char* befehl);

}  // namespace zyvtool
