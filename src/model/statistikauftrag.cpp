#include "statistikauftrag.h"

#include <exception>
#include <stdexcept>
#include <system_error>

#include "parallel.h"

#if defined(__linux__)
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>
#endif

namespace {

// The job's threads yield to the owner's, so that its pictures keep up while the job runs and
// the job still has every core while the owner waits. On Linux the nice value belongs to a
// thread and passes to the threads it starts.
void Nachrangig()
{
#if defined(__linux__)
  setpriority(PRIO_PROCESS, static_cast<id_t>(syscall(SYS_gettid)), 10);
#endif
}

}  // namespace

std::vector<TStatistikAuftrag> StatistikAuftraege(const std::vector<TKanal*>& kanaele)
{
  std::vector<TStatistikAuftrag> auftraege;
  auftraege.reserve(kanaele.size());
  for (TKanal* k : kanaele) {
    TStatistikAuftrag a;
    a.Kanal = k;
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
    if (k.StatParams != a.Vorher || k.Zeitschritt != a.Zeitschritt) continue;
    k.StatParams = a.Params;
    k.Stats = std::move(a.Stats);
    k.StatsGueltig = a.Gueltig;
    genommen = true;
    if (!a.Fehler.empty() && fehler.empty()) fehler = a.Fehler;
  }
  if (!fehler.empty()) throw std::runtime_error(fehler);
  return genommen;
}

THintergrundStatistik::~THintergrundStatistik() { Abwarten(); }

void THintergrundStatistik::Starte(std::vector<TStatistikAuftrag> auftraege,
                                   std::function<void()> fertig)
{
  Abwarten();
  auftraege_ = std::move(auftraege);
  auto arbeit = [this, fertig = std::move(fertig)] {
    ParallelFuer(auftraege_.size(), [this](size_t i) {
      TStatistikAuftrag& a = auftraege_[i];
      try {
        a.Gueltig = BerechneKanalstats(a.Kanal->Werte, a.Params, a.Zeitschritt, a.Stats);
      } catch (const std::exception& e) {
        // As BerechneStats: the channel's statistics are not valid, the error names it.
        a.Gueltig = false;
        a.Fehler = std::string(e.what()) + "\r\n" + a.Kanal->GetName();
      }
    });
    if (fertig) fertig();
  };
  try {
    faden_ = std::thread([arbeit = std::move(arbeit)]() mutable {
      Nachrangig();
      arbeit();
    });
  } catch (const std::system_error&) {
    arbeit();  // no thread to be had: the work is done here, the results wait all the same
  }
}

std::vector<TStatistikAuftrag> THintergrundStatistik::Abwarten()
{
  if (faden_.joinable()) faden_.join();
  std::vector<TStatistikAuftrag> ergebnisse;
  ergebnisse.swap(auftraege_);
  return ergebnisse;
}
