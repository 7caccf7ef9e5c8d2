#pragma once
// --details FILE of the commands that write reports: the consultant's and the client's details
// from a small INI file; zyvtool never reads the viewer's settings.

#include "befehle.h"
#include "berichtangaben.h"

namespace zyvtool {

// Reads --details into `angaben`: the consultant's fields always, the client's where the file
// gives them (a survey's own fields stay otherwise). Its messages go to standard error; a logo
// that cannot be used is said and left out. False when the file cannot be read at all.
bool LiesDetails(const TOptionen& o, TBerichtAngaben& angaben);

}  // namespace zyvtool
