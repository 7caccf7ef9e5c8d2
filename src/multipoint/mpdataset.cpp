/*
 * Holds one channel's point values, its three thresholds and its relative mode. Every change to
 * values, mode or thresholds goes through Geaendert, which takes a fresh number from a shared
 * atomic counter, so Stand identifies the state across all data sets. Relative values subtract a
 * reference that Referenz recomputes from the current points on each call.
 */
#include "mpdataset.h"

#include <algorithm>
#include <atomic>

#include "zahlformat.h"

namespace {
std::atomic<uint64_t> naechsterStand{1};
}  // namespace

TMPDataSet::TMPDataSet()
{
  Geaendert();
}

void TMPDataSet::Geaendert()
{
  // Only uniqueness of the number matters, so relaxed ordering suffices; the counter starts at 1.
  stand_ = naechsterStand.fetch_add(1, std::memory_order_relaxed);
}

int TMPDataSet::Punkte() const
{
  return std::clamp<int32_t>(Punktzahl, 0, MPMaxPunkte);
}

double TMPDataSet::Wert(int index) const
{
  // Indices 0..9 are read even past Punkte(); any other index gives 0.
  return index >= 0 && index < MPMaxPunkte ? werte_[index] : 0.0;
}

void TMPDataSet::SetWert(int index, double value)
{
  if (index < 0 || index >= MPMaxPunkte) return;
  werte_[index] = value;
  Geaendert();
}

double TMPDataSet::Referenz() const
{
  const int n = Punkte();
  // A set without points has reference 0 in every mode.
  if (n == 0) return 0;
  switch (relModus_) {
    case mpdsr_abs:
      return 0;
    case mpdsr_avg: {
      double summe = 0;
      for (int k = 0; k < n; ++k) summe += werte_[k];
      // Example: values 2, 4, 9 give 5, so RelWert(2) is 4.
      return summe / n;
    }
    case mpdsr_max: {
      double r = werte_[0];
      for (int k = 1; k < n; ++k)
        if (werte_[k] >= r) r = werte_[k];
      return r;
    }
    case mpdsr_min: {
      double r = werte_[0];
      for (int k = 1; k < n; ++k)
        if (werte_[k] <= r) r = werte_[k];
      return r;
    }
  }
  return 0;
}

double TMPDataSet::RelWert(int index) const
{
  return Wert(index) - Referenz();
}

void TMPDataSet::SetRelModus(TMPDSRelMode mode)
{
  relModus_ = mode;
  Geaendert();
}

double TMPDataSet::Schwelle(int k) const
{
  return k >= 1 && k <= 3 ? schwelle_[k - 1] : 0.0;
}

void TMPDataSet::SetSchwelle(int k, double value)
{
  if (k < 1 || k > 3) return;
  schwelle_[k - 1] = value;
  // The legend and every colour follow the thresholds, so a drawn picture is stale now.
  Geaendert();
}

void TMPDataSet::Skalieren(double factor)
{
  // Only the first Punkte() values are scaled; stored values beyond them keep their numbers.
  for (int k = 0; k < Punkte(); ++k) werte_[k] *= factor;
  for (double& s : schwelle_) s *= factor;
  Geaendert();
}

std::string TMPDataSet::FormatWert(double x, char decsep) const
{
  // Values above 1000 are shown rounded to whole numbers; values up to and including 1000 show up
  // to three decimals.
  if (x > 1000) return FormatFloat("0", RundeGerade(x), decsep);
  return FormatFloat("##0.###", x, decsep);
}

TMPFarbskala TMPDataSet::Farbskala() const
{
  return TMPFarbskala(schwelle_[0], schwelle_[1], schwelle_[2]);
}

TColor TMPDataSet::WertFarbe(double x) const
{
  return Farbskala().Farbe(x);
}
