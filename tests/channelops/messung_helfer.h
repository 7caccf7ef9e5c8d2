#pragma once
// A small measurement for the command tests: n samples one second apart from 5 March 2024.

#include <memory>
#include <string>
#include <vector>

#include "datumzeit.h"
#include "messung.h"

inline void SetzeZeiten(TMessung& m, int n)
{
  const TDateTime start = EncodeDate(2024, 3, 5);
  m.Zeiten.resize(size_t(n));
  for (int i = 0; i < n; ++i) m.Zeiten[size_t(i)] = start + i / 86400.0;
}

// Appends a channel whose samples are `werte` (repeated to the length of Zeiten).
inline TKanal* NeuerKanal(TMessung& m, const std::string& name, char code,
                          const std::vector<float>& werte)
{
  auto k = std::make_unique<TKanal>(name, code);
  k->SetAnzahl(int32_t(m.Zeiten.size()));
  for (size_t i = 0; i < k->Werte.size(); ++i) k->Werte[i] = werte[i % werte.size()];
  return m.KanalAnhaengen(std::move(k));
}
