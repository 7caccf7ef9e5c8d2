#pragma once
// The rules of the edge criteria dialog without the dialog: defaults, decimals, quantisation,
// and writing, saving and restoring the channels' criteria.

#include <cstdint>
#include <string>
#include <vector>

#include "messung.h"

// The default parameter of criterion `art` (ordinal 0..3) for a channel's mean and deviation.
double FlKritVorgabe(int art, double mittel, double stdAbw);

// Decimals of the parameter: none for a channel in "nT" (except the relative increment), else 1.
int FlKritDezimalen(const std::string& einheit, int art);

// x to 10^-dezimalen, halves to even.
double FlKritQuantisieren(double x, int dezimalen);

// The unit shown beside the parameter: the channel's unit, nothing for the relative increment,
// the unit + "/s" for the slope.
std::string FlKritEinheitText(const std::string& einheit, int art);

// Writes criterion and parameter into channel `index`, or into every channel when `alle`, and
// sets Geaendert. A criterion outside 0..3 changes nothing.
void FlankenkritSetzen(TMessung& m, int32_t index, bool alle, int art, double wert);

// Every channel's statistics parameters, in channel order, and back.
std::vector<TKanalStatParams> KriterienSichern(const TMessung& m);
void KriterienWiederherstellen(TMessung& m, const std::vector<TKanalStatParams>& sicherung);
