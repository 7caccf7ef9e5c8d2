#pragma once
// What the program remembers of reports between runs: the consultant's own details (name,
// company, address, phone, e-mail, logo) and the last report's client, site, date of the
// survey, purpose and findings, which the next report's dialog offers again.

#include <QString>

#include "berichtangaben.h"

TBerichtAngaben GemerkteAngaben();
void AngabenMerken(const TBerichtAngaben& a);

// The folder in the user's settings that keeps the copy of the consultant's logo.
QString LogoOrdner();
