#pragma once
// The values of a channel along the track: one point per time step.

#include <functional>
#include <vector>

#include "kanal.h"
#include "posdaten.h"

// Walks the unmarked samples of `kanal` and emits a point whenever a sample's time reaches the
// next step (the first at Zeiten[0], then one step later each time, even after a gap). Each
// point carries the minimum, maximum or mean of the samples since the previous point, with the
// time of the sample that held it (for the mean: the sample's time minus half a step).
void KanalPunkte(const TKanal& kanal, TWertAuswahl auswahl, double zeitschritt,
                 const std::vector<TDateTime>& zeiten,
                 const std::function<void(double wert, TDateTime zeit)>& punkt);
