// The viewer's channel commands, edge criteria, comments, title, clock and time range.

#include "mavoform.h"

void TMAVOForm::VerbindeBefehle() {}
