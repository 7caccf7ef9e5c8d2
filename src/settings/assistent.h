#pragma once
// The settings wizard's arithmetic, apart from its window.

#include <string>

#include "datumzeit.h"

// How the device switches off after a timed switch-on.
enum TAusschaltArt { aa_Normal, aa_24h, aa_36h, aa_Stunden, aa_Tage, aa_Zeit };

// The switch-off time for a switch-on at `start`: 1 day, 1.5 days, `anzahl` hours or `anzahl`
// days later; 0 for aa_Normal and aa_Zeit (nothing to compute).
TDateTime BerechneAusschaltzeit(TDateTime start, TAusschaltArt art, int anzahl);

// The next interval of the clock display's timer, so that it ticks just after each full
// second: 1000 ms minus the millisecond part of `jetzt`, kept within 900..1100.
int UhrIntervall(TDateTime jetzt);

// CONFIG.ZYV on the memory card the program was started from: for a program path "X:..." the
// file "X:\CONFIG.ZYV" when it exists, else empty.
std::string KartenZiel(const std::string& programmpfad);
