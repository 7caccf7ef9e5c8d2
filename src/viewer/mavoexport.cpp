// The viewer's exports: clipboard pictures and texts, the value table and KML.

#include "mavoform.h"

void TMAVOForm::VerbindeExporte() {}
