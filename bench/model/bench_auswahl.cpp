// The statistics of a selection beside those of the visible range over the same samples:
// 500,000 of 1,000,000 samples, 4 shown channels, 1500 edge-mark columns. Each iteration moves
// the range by one column's worth of samples, as a drag of the selection's edge or a scroll of
// the view does, so that no cached result is taken. The selection should cost no more.

#include <benchmark/benchmark.h>

#include <cmath>

#include "auswahlstats.h"
#include "messung.h"

namespace {
constexpr int N = 1000000, Von = 250000, Anzahl = 500000, Spalten = 1500, Kanaele = 4;
constexpr int Schritt = Anzahl / Spalten;

void Fuelle(TMessung& m)
{
  for (int i = 0; i < N; ++i) m.Zeiten.push_back(45000 + i / 86400.0);
  for (int c = 0; c < Kanaele; ++c) {
    auto k = std::make_unique<TKanal>("K" + std::to_string(c), 'B');
    k->SetAnzahl(N);
    for (int i = 0; i < N; ++i)
      k->Werte[size_t(i)] = float(50 + 40 * std::sin(i * 0.001 * (c + 1)) + (i % 97) * 0.3 +
                                  ((i % 5000) < 3 ? 200 : 0));
    k->StatParams.Art = c % 2 ? fs_absAnst : fs_schwelle;
    k->StatParams.Schwelle = 100;
    m.KanalAnhaengen(std::move(k));
  }
  m.Angezeigt.fill(false);
  for (int c = 0; c < Kanaele; ++c) m.Angezeigt[size_t(c)] = true;
}

// The tree's statistics of the visible range, as a repaint after a scroll computes them.
void VisibleRange(benchmark::State& state)
{
  TMessung m;
  Fuelle(m);
  int versatz = 0;
  for (auto _ : state) {
    versatz = (versatz + Schritt) % (2 * Schritt * 10);
    m.ViewFrom = Von + versatz;
    m.ViewTo = m.ViewFrom + Anzahl - 1;
    m.makestats(false, Spalten);
    benchmark::DoNotOptimize(m.Kanal(0)->Stats.P95);
  }
  state.SetItemsProcessed(state.iterations() * int64_t(Anzahl) * Kanaele);
}

// The selection's statistics, as a repaint after a drag computes them; the view
// stays, so the tree's statistics cost nothing here.
void Selection(benchmark::State& state)
{
  TMessung m;
  Fuelle(m);
  const std::vector<int32_t> kanaele{0, 1, 2, 3};
  int versatz = 0;
  for (auto _ : state) {
    versatz = (versatz + Schritt) % (2 * Schritt * 10);
    const std::vector<TAuswahlStats> s =
        AuswahlStatistik(m, kanaele, Von + versatz, Von + versatz + Anzahl - 1, Spalten);
    benchmark::DoNotOptimize(s[0].Stats.P95);
  }
  state.SetItemsProcessed(state.iterations() * int64_t(Anzahl) * Kanaele);
}
}  // namespace

BENCHMARK(VisibleRange)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(Selection)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_MAIN();
