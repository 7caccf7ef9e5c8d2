// The glue between the viewer and its statistics jobs: the statistics of a long view are
// computed on a worker while the curves are painted, and taken over when the job is done.

#include "auswahlpanel.h"
#include "bereich.h"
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


TMAVOForm::TAuswahlStand TMAVOForm::AuswahlStandJetzt() const
{
  TAuswahlStand stand;
  if (!HatAuswahl()) return stand;
  stand.Von = AuswahlVon;
  stand.Bis = AuswahlBis;
  stand.Breite = std::max(1, GraphPaintbox->width());
  stand.Anfang = Zeiten[size_t(AuswahlVon)];
  stand.Ende = Zeiten[size_t(AuswahlBis)];
  for (int32_t i : AngezeigteKanaele(*this)) {
    const TKanal* k = Kanal(i);
    stand.Kanaele.push_back({i, k, k->Werte.data(), k->Werte.size(), k->WerteStand(),
                             int32_t(k->StatParams.Art), k->StatParams.Schwelle});
  }
  return stand;
}

void TMAVOForm::AuswahlAktualisieren()
{
  if (!HatAuswahl()) {
    AuswahlPanel->setVisible(false);
    auswahlStats_.clear();
    auswahlStand_ = TAuswahlStand{};
    return;
  }
  const TAuswahlStand stand = AuswahlStandJetzt();
  if (stand == auswahlStand_) {
    // A command may have renamed or converted a channel: its figures are shown anew.
    if (auswahlGrau_ || auswahlGezeigt_ != befehle_ || AuswahlPanel->isHidden())
      AuswahlFuellen(false);
    return;
  }
  std::vector<int32_t> kanaele;
  for (const auto& k : stand.Kanaele) kanaele.push_back(k.Index);
  const int64_t samples =
      (int64_t{AuswahlBis} - AuswahlVon + 1) * static_cast<int64_t>(kanaele.size());
  // Inside a command the samples may change under a job: computed here, as the command's work.
  if (samples < HintergrundAb || imBefehl_ > 0 || kanaele.empty()) {
    auswahlStats_ = AuswahlStatistik(*this, kanaele, AuswahlVon, AuswahlBis, stand.Breite);
    auswahlStand_ = stand;
    AuswahlFuellen(false);
    return;
  }
  AuswahlFuellen(true);
  // A job running: its end takes its results over (if still wanted) and repaints, which starts
  // the job of the newest selection.
  if (auswahlJob_.Laeuft()) return;
  std::vector<TAuswahlAuftrag> auftraege;
  for (int32_t i : kanaele)
    auftraege.push_back(AuswahlAuftrag(*this, i, AuswahlVon, AuswahlBis, stand.Breite));
  auswahlJobStand_ = stand;
  const uint64_t nummer = ++auswahlNummer_;
  auswahlJob_.Starte(std::move(auftraege), [this, nummer] {
    QMetaObject::invokeMethod(
        this, [this, nummer] { if (nummer == auswahlNummer_) AuswahlAbwarten(); },
        Qt::QueuedConnection);
  });
}

void TMAVOForm::AuswahlAbwarten()
{
  if (!auswahlJob_.Laeuft()) return;
  const TAuswahlStand jobStand = auswahlJobStand_;
  try {
    std::vector<TAuswahlStats> ergebnis = auswahlJob_.Abwarten();
    if (AuswahlStandJetzt() == jobStand) {
      auswahlStats_ = std::move(ergebnis);
      auswahlStand_ = jobStand;
    }
  } catch (const std::exception& e) {
    auswahlStats_.clear();
    auswahlStand_ = jobStand;  // not tried again for the same selection
    ZeigeMeldung(this, QString::fromStdString(e.what()));
  }
  RepaintGraph();  // the panel, and the job of a newer selection
}

void TMAVOForm::AuswahlFuellen(bool ausstehend)
{
  std::vector<TAuswahlStats> stats = auswahlStats_;
  if (ausstehend) {
    // Per shown channel its earlier numbers where there are some, else none.
    stats.clear();
    for (int32_t i : AngezeigteKanaele(*this)) {
      const auto alt = std::find_if(auswahlStats_.begin(), auswahlStats_.end(),
                                    [i](const TAuswahlStats& a) { return a.Kanal == i; });
      TAuswahlStats a;
      a.Kanal = i;
      stats.push_back(alt != auswahlStats_.end() ? *alt : a);
    }
  }
  AuswahlPanel->Zeige(AuswahlTabelle(*this, stats), ausstehend);
  AuswahlPanel->setVisible(true);
  auswahlGezeigt_ = befehle_;
  auswahlGrau_ = ausstehend;
}
