// The glue between the viewer and its statistics jobs: the statistics of a long view are
// computed on a worker while the curves are painted, and taken over when the job is done.

#include "mavoform.h"
#include "modal.h"
#include "zeitmessung.h"

void TMAVOForm::Statistik(bool alle, int32_t breite)
{
  // A job running: its end takes its results over and repaints, which starts the next.
  if (statistik_.Laeuft()) return;
  std::vector<TKanal*> faellig = StatistikFaellig(alle, breite);
  const int64_t samples = (int64_t{ViewTo} - ViewFrom + 1) * static_cast<int64_t>(faellig.size());
  // Inside a command (or a read) the samples may change under a job: computed here, as
  // everything else the command does.
  if (faellig.empty() || samples < HintergrundAb || imBefehl_ > 0) {
    StatistikRechnen(faellig);
    return;
  }
  // A flat range stays due after its job: it is not computed again for the same parameters.
  faellig.erase(std::remove_if(faellig.begin(), faellig.end(),
                               [this](TKanal* k) { return UngueltigBekannt(k); }),
                faellig.end());
  if (faellig.empty()) return;
  statistikUhr_.start();
  // The end of a job taken over by a command meanwhile must not wait for the next one.
  const uint64_t nummer = ++auftragNummer_;
  statistik_.Starte(StatistikAuftraege(faellig), [this, nummer] {
    QMetaObject::invokeMethod(
        this, [this, nummer] { if (nummer == auftragNummer_) StatistikAbwarten(); },
        Qt::QueuedConnection);
  });
}

bool TMAVOForm::UngueltigBekannt(TKanal* k) const
{
  return std::find(ungueltig_.begin(), ungueltig_.end(),
                   std::make_tuple(k, k->StatParams, k->Zeitschritt)) != ungueltig_.end();
}

void TMAVOForm::StatistikAbwarten()
{
  if (!statistik_.Laeuft()) return;
  std::vector<TStatistikAuftrag> ergebnisse = statistik_.Abwarten();
  qCDebug(zyvTiming, "statistics: %.1f ms on the worker", Millisekunden(statistikUhr_));
  ungueltig_.clear();
  for (const TStatistikAuftrag& a : ergebnisse)
    if (!a.Gueltig) ungueltig_.emplace_back(a.Kanal, a.Vorher, a.Zeitschritt);
  try {
    StatistikUebernehmen(ergebnisse);
  } catch (const std::exception& e) {
    ZeigeMeldung(this, QString::fromStdString(e.what()));
  }
  RepaintGraph();  // the tree, the edge band and the next job, if the view moved on
}

