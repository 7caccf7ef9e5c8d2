/*
 * Computes the wizard's switch-off time, clock tick and card target. TDateTime counts days, so
 * hours become fractions of a day.
 */
#include "assistent.h"

#include <algorithm>
#include <filesystem>

TDateTime BerechneAusschaltzeit(TDateTime start, TAusschaltArt art, int anzahl)
{
  switch (art) {
    case aa_24h:
      return start + 1.0;
    case aa_36h:
      return start + 1.5;
    case aa_Stunden:
      return start + anzahl / 24.0;
    case aa_Tage:
      return start + anzahl;
    case aa_Normal:
    case aa_Zeit:
      break;
  }
  return 0;
}

int UhrIntervall(TDateTime jetzt)
{
  // At 50 ms past the second this gives 950; from 100 ms on it gives 900.
  return std::clamp(1000 - DecodeDateTime(jetzt).MSek, 900, 1100);
}

std::string KartenZiel(const std::string& programmpfad)
{
  // Only a drive-letter path such as "E:..." has a card root.
  if (programmpfad.size() < 2 || programmpfad[1] != ':') return {};
  const std::string ziel = programmpfad.substr(0, 1) + ":\\CONFIG.ZYV";
  std::error_code ec;
  return std::filesystem::exists(ziel, ec) ? ziel : std::string();
}
