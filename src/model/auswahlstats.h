#pragma once
// The statistics of a selected sample range, computed apart from the channels: what the channel
// tree shows (its statistics, their parameters, the edge criteria) stays as it is.

#include <cstdint>
#include <vector>

#include "hintergrund.h"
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

// One channel of a selection's statistics as a job: every parameter is taken when the job is
// made, so that where it runs only the channel's samples are read.
struct TAuswahlAuftrag {
  const TKanal* Kanal = nullptr;  // null: nothing to compute (no such channel, one sample)
  TAuswahlStats Ergebnis;         // Kanal and Params at once; Stats and Gueltig when computed
  double Zeitschritt = 0;
  std::string Fehler;             // an error of the computation, naming the channel
};
TAuswahlAuftrag AuswahlAuftrag(const TMessung& m, int32_t kanal, int32_t von, int32_t bis,
                               int32_t breite);
// Computes the job (its error into Fehler).
void AuswahlRechnen(TAuswahlAuftrag& a);

// A selection's statistics on a worker thread, the channels on all cores, below the owner's
// priority. While a job runs, the samples of its channels must not change: the owner waits for
// it (Abwarten) before any command that could change them.
class THintergrundAuswahl {
  THintergrund faden_;  // first: Starter refers to it
  std::vector<TAuswahlAuftrag> auftraege_;

 public:
  THintergrundAuswahl() = default;
  THintergrundAuswahl(const THintergrundAuswahl&) = delete;
  THintergrundAuswahl& operator=(const THintergrundAuswahl&) = delete;
  ~THintergrundAuswahl();  // waits for a running job and drops its results

  // Computes `auftraege`; `fertig` runs on the worker when they are done. A job not yet taken
  // over is waited for and dropped first.
  void Starte(std::vector<TAuswahlAuftrag> auftraege, std::function<void()> fertig);
  // A job was started and its results are not yet taken.
  bool Laeuft() const { return faden_.Laeuft() || !auftraege_.empty(); }
  // Waits for the job and returns its statistics in the order of its channels (none when no job
  // was started); the first error is thrown, as AuswahlStatistik throws it.
  std::vector<TAuswahlStats> Abwarten();

  decltype(THintergrund::Starter)& Starter = faden_.Starter;
};
