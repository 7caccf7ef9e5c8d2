#pragma once
// Number and time texts of GPX and KML files.

#include <string>
#include <string_view>

#include "datumzeit.h"

// A GPX time such as 2012-05-14T10:22:33Z: the first six digit groups are year, month, day,
// hour, minute and second, taken as written (fractions and zone figures are ignored). An empty
// text gives 0. Throws EConvertError "XMLDateToDateTime: <reason>\n<text>" when it cannot.
TDateTime XMLDateToDateTime(std::string_view text);

// A coordinate text: every character other than a digit or "-" counts as the decimal point
// (so "48,1234" reads 48.1234); a leading "+" is a sign. Anything else that is no number gives 0.
double LeseZahl(std::string_view text);

// A number in plain decimal notation with up to 15 significant digits and "." as separator,
// whatever the locale ("-0.000123", "8.12345678901234"). Not finite numbers give "0".
std::string ZahlText(double x);
