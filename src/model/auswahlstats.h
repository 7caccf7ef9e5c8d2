#pragma once
// The statistics of a selected sample range, computed apart from the channels: what the channel
// tree shows (its statistics, their parameters, the edge criteria) stays as it is.

#include <cstdint>
#include <vector>

#include "messung.h"

struct TAuswahlStats {
  int32_t Kanal = -1;       // index in Kanaele
  TKanalstats Stats;        // over the selection, with the channel's edge criterion
  TKanalStatParams Params;  // what was computed: the selection, the mark columns, the criterion
                            // (an automatic one decided over the selection)
  bool Gueltig = false;     // as StatsGueltig: false for one sample or a flat range
};

// The statistics of channel `kanal` over the samples von..bis (inclusive) as the tree would show
// them for that range at `breite` edge-mark columns (at most bis − von, as makestats limits them).
// Each call reads only its own channel, so that several run side by side.
TAuswahlStats AuswahlStatistikKanal(const TMessung& m, int32_t kanal, int32_t von, int32_t bis,
                               int32_t breite);

// The same for every channel of `kanaele`, in their order.
std::vector<TAuswahlStats> AuswahlStatistik(const TMessung& m, const std::vector<int32_t>& kanaele,
                                            int32_t von, int32_t bis, int32_t breite);
