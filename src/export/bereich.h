#pragma once
// The rows an export or a report covers, chosen in its dialog or on zyvtool's command line.
// Every choice is one value of TBereichArt, listed by BereichsArten with its caption and given
// its rows by ExportBereich.

#include <cstdint>
#include <vector>

#include "messung.h"
#include "sprache.h"

enum TBereichArt { br_sichtbar, br_ganzesLog, br_auswahl };

// Sample indices Von..Bis, inclusive; empty when Von > Bis.
struct TBereich {
  int32_t Von = 0, Bis = -1;
  bool Leer() const { return Von > Bis; }
  int64_t Zeilen() const { return Leer() ? 0 : int64_t{Bis} - Von + 1; }
};

// The choices in the order the dialogs offer them.
const std::vector<TBereichArt>& BereichsArten();
// The caption of a choice.
TWord BereichsText(TBereichArt art);

// The rows of a choice: the visible range (a log of one sample shows the range 0..0), every row,
// or the selection. Empty when the measurement offers none.
TBereich ExportBereich(const TMessung& m, TBereichArt art);

// The shown channels in index order: what every export and the report show.
std::vector<int32_t> AngezeigteKanaele(const TMessung& m);
