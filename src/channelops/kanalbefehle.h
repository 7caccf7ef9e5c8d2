#pragma once
// Channel commands of the viewer without their dialogs: the nT/mG switch, the RF conversion,
// the sum of the shown channels, rename and delete.

#include <cstdint>
#include <string>

#include "messung.h"

// The nT/mG switch. Tag 1 turns every nT channel into mG, tag 2 every mG channel into nT; the
// statistics are recomputed from the new samples. Sets Geaendert. Returns the switch's next tag
// (2 after 1, 1 after 2, any other tag unchanged).
int TeslaGaussUmschalten(TMessung& m, int tag);

// The switch's caption for a tag: "nT -> mG" for 1, "mG -> nT" for 2.
std::string TeslaGaussText(int tag);

// Appends "HF": |faktor × sample| of channel `quelle` in uW/m^2, shown; sets Geaendert. Null
// when there is no such channel or no room.
TKanal* HFUmrechnen(TMessung& m, int32_t quelle, double faktor);

// What became of a sum of the shown channels.
enum class TSummenErgebnis { KeinKanal, UngleicheEinheiten, KeinPlatz, Angehaengt };

// Appends the vector magnitude of the shown channels as a new channel (not shown) with their
// names joined by blanks, when they all have the same unit.
TSummenErgebnis KanaeleSummieren(TMessung& m);

// Renames channel i; sets Geaendert.
void KanalUmbenennen(TMessung& m, int32_t i, const std::string& name);

// Deletes channel i (the last channel moves into its place); false when there is none.
bool KanalLoeschen(TMessung& m, int32_t i);

// The message when a command would need a channel beyond MaxKanaele.
std::string KeinPlatzText();
