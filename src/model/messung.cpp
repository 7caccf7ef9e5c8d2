#include "messung.h"

#include <algorithm>

#include "parallel.h"

// Keeps the channels of one measurement with their shown flags, colours, comments and ranges.
// KanalAnhaengen, DeleteKanal and ClearKanaele keep Angezeigt, AktKanal and the sum channels'
// source lists in step with Kanaele. makestats runs StatistikFaellig, which sets every channel's
// range on the calling thread, then StatistikRechnen, which updates the returned channels in
// parallel. DatenTauschen swaps a freshly read measurement in.
TMessung::TMessung(uint32_t seed) { FuelleFarbtabelle(seed); }

void TMessung::FuelleFarbtabelle(uint32_t seed)
{
  // A fixed seed repeats the same table; seed 0 takes a fresh value from random_device.
  std::mt19937 zufall(seed != 0 ? seed : std::random_device{}());
  // 16777214 is 0xFFFFFE, so no drawn colour is pure white in $BBGGRR.
  std::uniform_int_distribution<uint32_t> farbe(0, 16777214);
  for (TColor& c : Farbtabelle) c = farbe(zufall);
  static const TColor fest[] = {RGBFarbe(255, 0, 0),   RGBFarbe(0, 0, 255),   RGBFarbe(0, 255, 0),
                                RGBFarbe(255, 128, 0), RGBFarbe(0, 170, 255), RGBFarbe(170, 0, 255),
                                RGBFarbe(0, 48, 0),    RGBFarbe(128, 128, 0), RGBFarbe(0, 255, 128)};
  // The fixed colours overwrite entries 0 to 8, so the first nine channels look the same whatever
  // the seed.
  std::copy(std::begin(fest), std::end(fest), Farbtabelle.begin());
}

int32_t TMessung::KanalIndex(const TKanal* k) const
{
  for (size_t i = 0; i < Kanaele.size(); ++i)
    if (Kanaele[i].get() == k) return static_cast<int32_t>(i);
  return -1;
}

TKanal* TMessung::KanalAnhaengen(std::unique_ptr<TKanal> k)
{
  if (!KannKanalAnhaengen()) return nullptr;
  Kanaele.push_back(std::move(k));
  return Kanaele.back().get();
}

void TMessung::ClearKanaele()
{
  Kanaele.clear();
  Angezeigt.fill(false);
}

void TMessung::DeleteKanal(int32_t i)
{
  if (i < 0 || i >= KanalAnzahl()) return;
  Angezeigt[static_cast<size_t>(i)] = false;
  const TKanal* weg = Kanaele[static_cast<size_t>(i)].get();
  // A sum channel lists its sources by reference; drop the one that goes away.
  for (auto& k : Kanaele) {
    auto& u = k->Unterkanaele;
    // Compared by address only; weg is read before the move below frees that channel.
    u.erase(std::remove(u.begin(), u.end(), weg), u.end());
  }
  // The last channel fills the gap, so deleting is constant time but the channel order changes.
  Kanaele[static_cast<size_t>(i)] = std::move(Kanaele.back());
  Kanaele.pop_back();
  // E.g. three channels with AktKanal 2: after a delete it becomes 1; deleting the only channel
  // gives -1.
  if (AktKanal >= KanalAnzahl()) AktKanal = KanalAnzahl() - 1;
  Geaendert = true;
}

std::vector<TKanal*> TMessung::StatistikFaellig(bool all, int32_t width)
{
  const int32_t f = ViewFrom, l = ViewTo;
  std::vector<TKanal*> faellig;
  // At least two samples must be visible and ViewTo must index Zeiten; otherwise no channel is
  // touched.
  if (!(f < l && f >= 0 && static_cast<int64_t>(l) <= static_cast<int64_t>(Zeiten.size()) - 1))
    return faellig;
  // The columns never outnumber the sample steps: width 1000 over samples 200..500 becomes 300.
  if (l - f < width) width = l - f;
  // The mean time step across the view, which every covered channel receives.
  const double schritt = (Zeiten[static_cast<size_t>(l)] - Zeiten[static_cast<size_t>(f)]) / (l - f);
  for (size_t i = 0; i < Kanaele.size(); ++i) {
    if (!all && !(i < Angezeigt.size() && Angezeigt[i])) continue;
    TKanal& k = *Kanaele[i];
    k.Zeitschritt = schritt;
    k.StatParams.Breite = width;
    k.StatParams.Von = f;
    k.StatParams.Bis = l;
    // Only channels whose stored statistics were computed with other parameters are due.
    if (k.Stats.Params != k.StatParams) faellig.push_back(&k);
  }
  return faellig;
}

void TMessung::makestats(bool all, int32_t width) { StatistikRechnen(StatistikFaellig(all, width)); }

void TMessung::StatistikRechnen(const std::vector<TKanal*>& faellig)
{
  // One channel per task: each reads and writes only its own samples and statistics, so the
  // results are those of computing them one after the other; short ranges stay on this thread.
  ParallelFuerSamples(faellig.size(), static_cast<int64_t>(ViewTo) - ViewFrom,
                      [&](size_t j) { faellig[j]->UpdateStats(); });
}

void TMessung::AddKommentar(const std::string& text, int32_t position)
{
  // The label box starts undrawn (all -1) until the viewer draws it.
  Kommentare.push_back(TDispKommentar{text, LeeresRechteck, position});
}

void TMessung::DatenTauschen(TMessung& o)
{
  std::swap(Kanaele, o.Kanaele);
  std::swap(Zeiten, o.Zeiten);
  std::swap(Angezeigt, o.Angezeigt);
  std::swap(AktKanal, o.AktKanal);
  std::swap(Geaendert, o.Geaendert);
  std::swap(Spitzenmodus, o.Spitzenmodus);
  std::swap(Kommentare, o.Kommentare);
  std::swap(Titel, o.Titel);
  std::swap(ViewFrom, o.ViewFrom);
  std::swap(ViewTo, o.ViewTo);
  std::swap(AuswahlVon, o.AuswahlVon);
  std::swap(AuswahlBis, o.AuswahlBis);
  std::swap(Audiodateien, o.Audiodateien);
}
