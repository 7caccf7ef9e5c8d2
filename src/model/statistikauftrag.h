#pragma once
// The statistics of a view computed on a worker thread while the window paints the curves. A
// job reads only the samples of its channels and writes only its own copies of their
// statistics; the owner's thread takes them over when the job is done. While a job runs, the
// owner must not change or remove its channels' samples: it waits for the job first.

#include <functional>
#include <string>
#include <vector>

#include "hintergrund.h"
#include "kanal.h"

struct TStatistikAuftrag {
  TKanal* Kanal = nullptr;
  TKanalStatParams Vorher;  // the channel's parameters when the job was made
  TKanalStatParams Params;  // the same, with an automatic threshold decided by the computation
  double Zeitschritt = 0;
  TKanalstats Stats;        // starts as the channel's, as BerechneStats changes them in place
  bool Gueltig = false;
  std::string Fehler;       // an error, naming the channel
};

// One job per channel of `kanaele`, as their statistics stand now.
std::vector<TStatistikAuftrag> StatistikAuftraege(const std::vector<TKanal*>& kanaele);

// Gives each channel the results of its job when its parameters and time step are still those
// the job was made with; true when any was taken over. The first error is thrown (as
// BerechneStats throws it) after the others are taken over.
bool StatistikUebernehmen(std::vector<TStatistikAuftrag>& auftraege);

class THintergrundStatistik {
  THintergrund faden_;  // first: Starter refers to it
  std::vector<TStatistikAuftrag> auftraege_;

 public:
  THintergrundStatistik() = default;
  THintergrundStatistik(const THintergrundStatistik&) = delete;
  THintergrundStatistik& operator=(const THintergrundStatistik&) = delete;
  ~THintergrundStatistik();  // waits for a running job and drops its results

  // Computes `auftraege` on a worker thread, the channels on all cores at a lower priority than
  // the owner's thread; `fertig` runs on that thread when they are done (the owner then calls
  // Abwarten). A job still running or not yet taken over is waited for and dropped first.
  void Starte(std::vector<TStatistikAuftrag> auftraege, std::function<void()> fertig);
  // A job was started and its results are not yet taken.
  bool Laeuft() const { return faden_.Laeuft() || !auftraege_.empty(); }
  // Waits for the job and hands its results over; none when no job was started.
  std::vector<TStatistikAuftrag> Abwarten();

  // The worker thread's starter (see THintergrund).
  decltype(THintergrund::Starter)& Starter = faden_.Starter;
};
