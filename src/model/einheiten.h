#pragma once
// Unit codes, unit texts and the assessment thresholds per unit.

#include <string>

// The unit text of a code ("B" -> "nT", "m" -> "µT"); empty for an unknown code.
std::string EinheitText(char code);

// The code of a unit text, compared exactly; "_" for any text not in the table.
char EinheitCodeVonText(const std::string& text);

// The assessment thresholds T1 < T2 < T3 (index 0..2) of a unit code; 0 for unknown codes.
double Bewertungsschwellen(char code, int index);
