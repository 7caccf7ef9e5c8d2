#pragma once
// The assessment in the report: the summary table of all channels near the top, and per
// channel its statistics (or why there are none, in words) beside the shares of its time in
// the guide-value bands, its grade and, with hours, its figures within them.

#include "berichtteile.h"
#include "bewertung.h"

struct TKanalBewertung {
  int32_t Kanal = -1;
  TBewertung Bereich;   // the whole range: whether the channel has valid samples at all
  TBewertung Bewertet;  // what the report assesses: within the hours when given, else Bereich
};

// The assessments of `kanaele` over the report's range (and hours), the channels on all cores.
std::vector<TKanalBewertung> BewerteKanaele(const TMessung& m, const std::vector<int32_t>& kanaele,
                                            const TBerichtOptionen& o);

// Why the statistics of channel k over `b` are not printed as numbers, in words: no valid
// samples (with the rows the meter flagged), constant, or varying too little for statistics.
// Empty when they are valid. `bereich` is the channel's assessment of the whole range.
QString StatistikInWorten(const TKanal& k, const TBereich& b, const TBewertung& bereich);

// The summary table: per channel its maximum, the value 95 % of the time stayed below, the
// grade and the time above the first and second guide value.
void Bewertungstabelle(TBerichtBloecke& bl, const TMessung& m, const TBerichtOptionen& o,
                       const std::vector<TKanalBewertung>& bewertungen, int breite);

// Per channel: its statistics and histogram with a value axis (or the words why not) beside
// its assessment: the bands' shares as a bar, the grade, and with hours the figures in them.
void Kanalbloecke(TBerichtBloecke& bl, TMessung& m, const TBerichtOptionen& o,
                  const std::vector<TKanalBewertung>& bewertungen, int breite);
