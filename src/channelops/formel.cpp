/*
 * Fits and applies a conversion formula a·x² + b·x + c + s·√|x|, and appends derived channels
 * computed sample by sample, either with such a formula or with a microwatt-to-mV/m conversion.
 */
#include "formel.h"

#include <algorithm>
#include <cmath>
#include <memory>

double TFormel::Wert(double x) const
{
  // FormelAnpassen never sets sqrtFaktor, so the root term keeps whatever value f already held.
  return Quadrat * x * x + Linear * x + Offset + sqrtFaktor * std::sqrt(std::fabs(x));
}

bool FormelAnpassen(const std::array<TBeispWert, 3>& b, TFormel& f)
{
  const double x0 = b[0].x, x1 = b[1].x, x2 = b[2].x;
  const double y0 = b[0].y, y1 = b[1].y, y2 = b[2].y;
  // The determinant equals (x0−x1)(x0−x2)(x1−x2), so two equal x values, or nearly equal ones (|d|
  // ≤ 1e-5), are refused. For example (0,1), (1,3), (2,7) give d = −2 and the coefficients 1, 1,
  // 1: x² + x + 1.
  const double d = (x2 * x2 - x1 * x1) * x0 - x2 * x2 * x1 + x1 * x1 * x2 + (x1 - x2) * x0 * x0;
  // Also refuses a NaN determinant, which the comparison alone would let through.
  if (!(std::fabs(d) > 0.00001)) return false;
  f.Quadrat = ((y2 - y1) * x0 - y2 * x1 + y1 * x2 + (x1 - x2) * y0) / d;
  f.Linear = (-x0 * x0 * (y2 - y1) + x1 * x1 * y2 - x2 * x2 * y1 - (x1 * x1 - x2 * x2) * y0) / d;
  f.Offset = ((x2 * x2 * y1 - x1 * x1 * y2) * x0 + (y2 * x1 - y1 * x2) * x0 * x0 +
              (x1 * x1 * x2 - x2 * x2 * x1) * y0) /
             d;
  return true;
}

double MikroWattZuMilliVoltProMeter(double x)
{
  // |x| microwatts to watts, times 377 ohms gives V², the root gives V/m, and ×1000 gives mV/m;
  // 100 gives about 6.14.
  return std::sqrt(std::fabs(x) / 1000000.0 * 377.0) * 1000.0;
}

namespace {

// Appends a channel of the source's length computed sample by sample; markers stay 0.
template <typename F>
TKanal* Abgeleitet(TMessung& m, int32_t quelle, const std::string& name, F wert)
{
  const TKanal* q = m.Kanal(quelle);
  // Null when there is no source channel or no room to append one.
  if (!q || !m.KannKanalAnhaengen()) return nullptr;
  const int32_t index = m.KanalAnzahl();
  auto neu = std::make_unique<TKanal>(name, ' ');
  // The colour is the palette's entry at the new channel's index.
  neu->Farbe = m.Farbtabelle[static_cast<size_t>(index)];
  neu->SetAnzahl(q->Anzahl());
  const size_t n = std::min(m.Zeiten.size(), q->Werte.size());
  for (size_t i = 0; i < n; ++i) neu->Werte[i] = AlsSample(wert(static_cast<double>(q->Werte[i])));
  neu->WerteGeaendert();
  TKanal* k = m.KanalAnhaengen(std::move(neu));
  // The new channel is shown at once, and the measurement is marked as changed.
  m.Angezeigt[static_cast<size_t>(index)] = true;
  m.Geaendert = true;
  return k;
}

}  // namespace

TKanal* KanalUmrechnen(TMessung& m, int32_t quelle, const TFormel& f, const std::string& einheit)
{
  const TKanal* q = m.Kanal(quelle);
  if (!q) return nullptr;
  TKanal* k =
      Abgeleitet(m, quelle, q->GetName() + " in " + einheit, [&f](double x) { return f.Wert(x); });
  // The unit is set only when the channel was appended.
  if (k) k->SetEinheit(einheit);
  return k;
}

TKanal* MikroWattUmrechnen(TMessung& m, int32_t quelle)
{
  const TKanal* q = m.Kanal(quelle);
  if (!q) return nullptr;
  TKanal* k = Abgeleitet(m, quelle, q->GetName() + " in mV/m", MikroWattZuMilliVoltProMeter);
  if (k) k->SetEinheitCode('D');
  return k;
}
