// The assessment of 4 channels over 1,000,000 rows, one row a second (11.6 days), a row in 500
// flagged, over all hours and over the nights (22:00-06:00): all channels at once, as
// zyvtool assess takes them, and one channel after the other. Beside it the
// statistics of the same rows, which a report computes as well.

#include <benchmark/benchmark.h>

#include <cmath>

#include "bewertung.h"
#include "messung.h"

namespace {
constexpr int N = 1000000, Kanaele = 4;

void Fuelle(TMessung& m)
{
  for (int i = 0; i < N; ++i) m.Zeiten.push_back(45000 + i / 86400.0);
  for (int c = 0; c < Kanaele; ++c) {
    auto k = std::make_unique<TKanal>("K" + std::to_string(c), c == 3 ? 'E' : 'B');
    k->SetAnzahl(N);
    for (int i = 0; i < N; ++i) {
      k->Werte[size_t(i)] = float((c == 3 ? 0.5 : 50) * (1 + 0.8 * std::sin(i * 0.001 * (c + 1))) +
                                  (i % 97) * 0.3 + ((i % 5000) < 3 ? 600 : 0));
      k->Marken[size_t(i)] = i % 500 == 7;
    }
    m.KanalAnhaengen(std::move(k));
  }
}

std::optional<TStunden> Stunden(const benchmark::State& state)
{
  return state.range(0) ? LiesStunden("22:00-06:00") : std::nullopt;
}

void AllChannels(benchmark::State& state)
{
  TMessung m(1);
  Fuelle(m);
  const std::optional<TStunden> s = Stunden(state);
  for (auto _ : state) {
    const std::vector<TBewertung> b = BewerteKanaele(m, {0, 1, 2, 3}, 0, N - 1, s);
    benchmark::DoNotOptimize(b[0].P95);
  }
  state.SetItemsProcessed(state.iterations() * int64_t(N) * Kanaele);
}

void OneAfterTheOther(benchmark::State& state)
{
  TMessung m(1);
  Fuelle(m);
  const std::optional<TStunden> s = Stunden(state);
  for (auto _ : state)
    for (int32_t c = 0; c < Kanaele; ++c) {
      const TBewertung b = Bewerte(m, c, 0, N - 1, s);
      benchmark::DoNotOptimize(b.P95);
    }
  state.SetItemsProcessed(state.iterations() * int64_t(N) * Kanaele);
}

// The statistics of the same 4 channels and rows (a fresh range each time, so none is kept).
void Statistics(benchmark::State& state)
{
  TMessung m(1);
  Fuelle(m);
  m.Angezeigt.fill(false);
  int versatz = 0;
  for (auto _ : state) {
    m.ViewFrom = versatz = 1 - versatz;
    m.ViewTo = N - 1;
    m.makestats(true, 1500);
    benchmark::DoNotOptimize(m.Kanal(0)->Stats.P95);
  }
  state.SetItemsProcessed(state.iterations() * int64_t(N) * Kanaele);
}
}  // namespace

BENCHMARK(AllChannels)->ArgName("nights")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(OneAfterTheOther)->ArgName("nights")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(Statistics)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
