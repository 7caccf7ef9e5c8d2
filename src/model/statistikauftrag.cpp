#include "statistikauftrag.h"

#include <exception>
#include <stdexcept>

#include "parallel.h"

std::vector<TStatistikAuftrag> StatistikAuftraege(const std::vector<TKanal*>& kanaele)
{
  std::vector<TStatistikAuftrag> auftraege;
  auftraege.reserve(kanaele.size());
  for (TKanal* k : kanaele) {
    TStatistikAuftrag a;
    a.Kanal = k;
    // Vorher stays as taken, the key for StatistikUebernehmen, while Params may be changed by the
    // computation.
    a.Vorher = a.Params = k->StatParams;
    a.Zeitschritt = k->Zeitschritt;
    a.Stats = k->Stats;
    a.Gueltig = k->StatsGueltig;
    auftraege.push_back(std::move(a));
  }
  return auftraege;
}

bool StatistikUebernehmen(std::vector<TStatistikAuftrag>& auftraege)
{
  bool genommen = false;
  std::string fehler;
  for (TStatistikAuftrag& a : auftraege) {
    TKanal& k = *a.Kanal;
    // A channel whose range or step changed since, e.g. after the view scrolled, keeps its own
    // statistics; the stale result is dropped.
    if (k.StatParams != a.Vorher || k.Zeitschritt != a.Zeitschritt) continue;
    k.StatParams = a.Params;
    k.Stats = std::move(a.Stats);
    k.StatsGueltig = a.Gueltig;
    genommen = true;
    // Only the first error is kept, but the loop goes on so later jobs are still taken over.
    if (!a.Fehler.empty() && fehler.empty()) fehler = a.Fehler;
  }
  if (!fehler.empty()) throw std::runtime_error(fehler);
  return genommen;
}

THintergrundStatistik::~THintergrundStatistik() { Abwarten(); }

void THintergrundStatistik::Starte(std::vector<TStatistikAuftrag> auftraege,
                                   std::function<void()> fertig)
{
  // The worker reads auftraege_, so the previous job must end before the vector is replaced.
  Abwarten();
  auftraege_ = std::move(auftraege);
  faden_.Starte(
      [this] {
        ParallelFuer(auftraege_.size(), [this](size_t i) {
          TStatistikAuftrag& a = auftraege_[i];
          try {
            // Each task writes only its own job, auftraege_[i], so tasks share nothing they
            // change.
            a.Gueltig = BerechneKanalstats(a.Kanal->Werte, a.Params, a.Zeitschritt, a.Stats);
          } catch (const std::exception& e) {
            // As BerechneStats: the channel's statistics are not valid, the error names it.
            a.Gueltig = false;
            a.Fehler = std::string(e.what()) + "\r\n" + a.Kanal->GetName();
          }
        });
      },
      std::move(fertig));
}

std::vector<TStatistikAuftrag> THintergrundStatistik::Abwarten()
{
  faden_.Abwarten();
  std::vector<TStatistikAuftrag> ergebnisse;
  // Swapping leaves auftraege_ empty, so Laeuft is false once the results are handed over.
  ergebnisse.swap(auftraege_);
  return ergebnisse;
}
