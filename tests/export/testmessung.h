#pragma once
// Small measurements for the export tests.

#include <memory>
#include <string>
#include <vector>

#include "messung.h"

// `n` samples `sekunden` apart from 12.03.2024 08:00:00, channels appended with Kanal().
inline void Zeitbasis(TMessung& m, int n, double sekunden = 1)
{
  const TDateTime start = EncodeDateTime({2024, 3, 12, 8, 0, 0, 0});
  m.Zeiten.resize(static_cast<size_t>(n));
  for (int i = 0; i < n; ++i) m.Zeiten[size_t(i)] = start + i * sekunden / 86400;
  m.ViewFrom = 0;
  m.ViewTo = n - 1;
}

// A shown channel whose sample i is f(i).
template <typename F>
TKanal* Kanal(TMessung& m, const std::string& name, char code, F f, bool angezeigt = true)
{
  auto k = std::make_unique<TKanal>(name, code);
  k->SetAnzahl(static_cast<int32_t>(m.Zeiten.size()));
  for (size_t i = 0; i < m.Zeiten.size(); ++i) k->Werte[i] = static_cast<float>(f(int(i)));
  TKanal* p = m.KanalAnhaengen(std::move(k));
  m.Angezeigt[size_t(m.KanalAnzahl() - 1)] = angezeigt;
  return p;
}
