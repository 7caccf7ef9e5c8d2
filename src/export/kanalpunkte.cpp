/*
 * Reduces a channel's samples to at most one point per time step and hands each point to `punkt`
 * as soon as one sample reaches the step's time, so no list of points is built.
 */
#include "kanalpunkte.h"

#include <algorithm>

void KanalPunkte(const TKanal& kanal, TWertAuswahl auswahl, double zeitschritt,
                 const std::vector<TDateTime>& zeiten,
                 const std::function<void(double wert, TDateTime zeit)>& punkt)
{
  if (zeiten.empty()) return;
  // Samples beyond either list are ignored; a Marken list shorter than that counts its missing
  // entries as unmarked.
  const size_t n = std::min(kanal.Werte.size(), zeiten.size());
  double naechste = zeiten[0];
  double max = 0, min = 2147483647, summe = 0;
  int64_t anzahl = 0;
  TDateTime tMax = zeiten[0], tMin = zeiten[0];
  for (size_t i = 0; i < n; ++i) {
    if (i < kanal.Marken.size() && kanal.Marken[i] != 0) continue;
    const double v = kanal.Werte[i];
    if (v > max) {
      max = v;
      tMax = zeiten[i];
    }
    if (v < min) {
      min = v;
      tMin = zeiten[i];
    }
    summe += v;
    ++anzahl;
    // The sample that reaches `naechste` still belongs to the closing window. `naechste` moves on
    // by one step only, so after a gap each later sample emits a point until it catches up: with a
    // step of 0.1 s and times 0, 0.05, 0.5, 0.52, points fall at 0, 0.5 and 0.52.
    if (zeiten[i] >= naechste) {
      switch (auswahl) {
        case wa_min:
          punkt(min, tMin);
          break;
        case wa_max:
          punkt(max, tMax);
          break;
        case wa_avg:
          punkt(summe / static_cast<double>(anzahl), zeiten[i] - zeitschritt / 2);
          break;
      }
      naechste += zeitschritt;
      max = 0;
      min = 2147483647;
      summe = 0;
      anzahl = 0;
    }
  }
}
