/*
 * Writes each shown channel's name, then one line per histogram class with lower bound, upper
 * bound, class count and running total.
 */
#include "histodaten.h"

#include "zahlformat.h"

std::string HistogrammDaten(const TMessung& m, char decsep)
{
  std::string out;
  for (int32_t i = 0; i < m.KanalAnzahl() && i < MaxKanaele; ++i) {
    if (!m.Angezeigt[static_cast<size_t>(i)]) continue;
    const TKanal& k = *m.Kanal(i);
    out += k.GetName();
    out += '\n';
    const std::vector<int32_t>& histo = k.Stats.Histo;
    if (histo.empty()) continue;  // never computed: there is no class width
    // All classes have equal width: Min 0, Max 10 and 4 classes give width 2.5, so the lines run
    // 0–2.5, 2.5–5, and so on.
    const double b = (k.Stats.Max - k.Stats.Min) / static_cast<double>(histo.size());
    double unten = k.Stats.Min, oben = k.Stats.Min + b;
    // The running total is 64-bit, so adding many 32-bit counts does not overflow.
    int64_t summe = 0;
    for (const int32_t n : histo) {
      summe += n;
      out += PasFormat("%0:10.2f %1:10.2f %2:10.0d %3:10.0d", {unten, oben, int64_t{n}, summe},
                       decsep);
      out += '\n';
      unten = oben;
      oben = unten + b;
    }
  }
  return out;
}
