#pragma once
// Commands of the multi-point window on all its data sets: the nT/mG switch and the change of
// RF analyser readings (mV) into power density.

#include <memory>
#include <string>
#include <vector>

#include "mpdataset.h"

using TMPDatensaetze = std::vector<std::unique_ptr<TMPDataSet>>;

// The name with its unit tag replaced: the text before the first `alt` followed by `neu`.
// A name without `alt` keeps its text and gets " " + `neu` appended.
std::string MPNameMitEinheit(const std::string& name, const std::string& alt,
                             const std::string& neu);

// Direction 1 turns every nT data set into mG (values and thresholds / 100), direction 2 every
// mG data set back into nT. Returns the next direction; any other direction changes nothing
// and is returned as it is.
int MPTeslaGauss(TMPDatensaetze& datensaetze, int richtung);

// Whether a data set holds the DC output of an RF analyser (unit code "U", mV).
bool MPHatHFKanal(const TMPDatensaetze& datensaetze);

// Every RF analyser data set becomes a power density: code "P", name "HF uW/m^2", values
// times `faktor` (µW/m² per mV), the thresholds of "P".
void MPHFUmrechnen(TMPDatensaetze& datensaetze, double faktor);
