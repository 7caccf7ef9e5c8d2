/*
 * Translates between one-character unit codes and unit texts, and looks up each code's three
 * assessment thresholds. All three functions search fixed tables in a line, and give an empty
 * text, '_' or 0 when nothing matches.
 */
#include "einheiten.h"

std::string EinheitText(char code)
{
  switch (code) {
    case 'B': return "nT";
    case 'b': return "mG";
    case 'm': return "\xC2\xB5T";
    // 'E' and 'e' share the text "V/m" but have different thresholds below.
    case 'E':
    case 'e': return "V/m";
    case 'D': return "mV/m";
    case 'P': return "uW/m^2";
    case 'U': return "mV";
    case 'u': return "V";
    case 'f': return "Hz";
    default: return {};
  }
}

char EinheitCodeVonText(const std::string& t)
{
  // Order as the device software tests them; "e" never results from a text.
  static const struct {
    const char* text;
    char code;
  } tabelle[] = {{"mV", 'U'}, {"V/m", 'E'}, {"mG", 'b'},     {"nT", 'B'},         {"Hz", 'f'},
                 {"uW/m^2", 'P'}, {"mV/m", 'D'}, {"V", 'u'}, {"\xC2\xB5T", 'm'}};
  for (const auto& e : tabelle)
    if (t == e.text) return e.code;
  return '_';
}

double Bewertungsschwellen(char code, int index)
{
  // An index outside 0..2 gives 0, just as an unknown code does. For example, ('b', 1) gives 1,
  // while ('b', 3) gives 0.
  if (index < 0 || index > 2) return 0;
  static const struct {
    char code;
    double t[3];
  } tabelle[] = {{'B', {20, 100, 500}},  {'b', {0.2, 1, 5}},     {'m', {1, 5, 20}},
                 {'E', {0.3, 1.5, 10}},  {'e', {1, 5, 50}},      {'U', {10, 100, 1000}},
                 {'u', {100, 500, 2000}}, {'P', {0.1, 10, 1000}}};
  for (const auto& e : tabelle)
    if (e.code == code) return e.t[index];
  return 0;
}
