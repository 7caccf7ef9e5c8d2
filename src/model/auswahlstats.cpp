/*
 * Computes statistics of a selected sample range per channel, either directly or as jobs on a
 * background worker. AuswahlAuftrag takes everything from the measurement up front, AuswahlRechnen
 * then reads only the channel's samples and turns an exception into Fehler. The direct functions
 * rethrow that error at once. THintergrundAuswahl holds the jobs between Starte and Abwarten and
 * rethrows there.
 */
#include "auswahlstats.h"

#include <stdexcept>
#include <string>

#include "parallel.h"

TAuswahlAuftrag AuswahlAuftrag(const TMessung& m, int32_t kanal, int32_t von, int32_t bis,
                               int32_t breite)
{
  TAuswahlAuftrag a;
  TAuswahlStats& e = a.Ergebnis;
  e.Kanal = kanal;
  const TKanal* k = m.Kanal(kanal);
  if (!k) return a;
  e.Params = k->StatParams;  // the criterion; range and columns follow
  e.Params.Von = von;
  e.Params.Bis = bis;
  // Edge-mark columns are capped at the range width, e.g. von 10, bis 15, breite 20 gives 5.
  e.Params.Breite = bis - von < breite ? bis - von : breite;
  const int64_t zeilen = static_cast<int64_t>(m.Zeiten.size());
  // An empty, one-sample or out-of-range selection leaves Kanal null, so the result stays invalid
  // without an error.
  if (!(von < bis && von >= 0 && bis < zeilen)) return a;
  a.Kanal = k;
  // Mean spacing over the range, e.g. times 0 and 2 across 4 steps give 0.5.
  a.Zeitschritt =
      (m.Zeiten[static_cast<size_t>(bis)] - m.Zeiten[static_cast<size_t>(von)]) / (bis - von);
  return a;
}

void AuswahlRechnen(TAuswahlAuftrag& a)
{
  if (!a.Kanal) return;
  TAuswahlStats& e = a.Ergebnis;
  try {
    e.Gueltig = BerechneKanalstats(a.Kanal->Werte, e.Params, a.Zeitschritt, e.Stats);
  } catch (const std::exception& x) {
    e.Gueltig = false;
    a.Fehler = std::string(x.what()) + "\r\n" + a.Kanal->GetName();
  }
}

TAuswahlStats AuswahlStatistikKanal(const TMessung& m, int32_t kanal, int32_t von, int32_t bis,
                                    int32_t breite)
{
  TAuswahlAuftrag a = AuswahlAuftrag(m, kanal, von, bis, breite);
  AuswahlRechnen(a);
  if (!a.Fehler.empty()) throw std::runtime_error(a.Fehler);
  return a.Ergebnis;
}

std::vector<TAuswahlStats> AuswahlStatistik(const TMessung& m, const std::vector<int32_t>& kanaele,
                                            int32_t von, int32_t bis, int32_t breite)
{
  // One channel per task, as the statistics of the shown channels run: each task reads only its
  // channel and writes only its own result, so the results are those of one after the other.
  std::vector<TAuswahlStats> ergebnis(kanaele.size());
  ParallelFuerSamples(kanaele.size(), static_cast<int64_t>(bis) - von, [&](size_t j) {
    ergebnis[j] = AuswahlStatistikKanal(m, kanaele[j], von, bis, breite);
  });
  return ergebnis;
}

THintergrundAuswahl::~THintergrundAuswahl() { faden_.Abwarten(); }

void THintergrundAuswahl::Starte(std::vector<TAuswahlAuftrag> auftraege,
                                 std::function<void()> fertig)
{
  // The previous run must end before auftraege_ is replaced, since its worker still writes into
  // it.
  faden_.Abwarten();
  auftraege_ = std::move(auftraege);
  faden_.Starte(
      [this] {
        int64_t laenge = 0;
        for (const TAuswahlAuftrag& a : auftraege_)
          if (a.Kanal) laenge = a.Ergebnis.Params.Bis - a.Ergebnis.Params.Von;
        ParallelFuerSamples(auftraege_.size(), laenge,
                            [this](size_t j) { AuswahlRechnen(auftraege_[j]); });
      },
      std::move(fertig));
}

std::vector<TAuswahlStats> THintergrundAuswahl::Abwarten()
{
  faden_.Abwarten();
  std::vector<TAuswahlAuftrag> auftraege;
  // Swapping empties auftraege_, so Laeuft turns false even when an error is thrown below.
  auftraege.swap(auftraege_);
  std::vector<TAuswahlStats> ergebnis;
  ergebnis.reserve(auftraege.size());
  for (TAuswahlAuftrag& a : auftraege) {
    if (!a.Fehler.empty()) throw std::runtime_error(a.Fehler);
    ergebnis.push_back(std::move(a.Ergebnis));
  }
  return ergebnis;
}
