#pragma once
// The parts of the survey report: the summary of all places, a place's section, the appendix
// of the guide values.

#include <QString>
#include <vector>

#include "berichtteile.h"
#include "umfragebericht.h"

// A place's heading: its number and name.
QString MessortTitel(const TMessortDaten& d, size_t nr);

// The summary table, one row per place and channel in the order of `zeilen`, the grade as a
// coloured chip and in words; then the places that could not be read.
void Uebersichtsbloecke(TBerichtBloecke& bl, const std::vector<TMessortDaten>& orte,
                        const std::vector<TUebersichtZeile>& zeilen, bool rangfolge, int breite);

// The section of place number `nr` (from 1): a log as the single report draws its whole range,
// a multi-point file with its maps and point values.
void Messortbloecke(TBerichtBloecke& bl, TMessortDaten& d, size_t nr, const TUmfrageBerichtOptionen& o,
                    int breite);

// The guide values of every unit code that a place was graded by.
void Richtwertbloecke(TBerichtBloecke& bl, const std::vector<TMessortDaten>& orte, int breite);
