// BerechneStats over 1,000,000 samples beside a plain loop that sums the same floats.
// The statistics should stay within 3x of that loop.

#include <benchmark/benchmark.h>

#include <cmath>

#include "kanal.h"

namespace {
constexpr int N = 1000000;

std::vector<float> Signal()
{
  std::vector<float> v(N);
  for (int i = 0; i < N; ++i)
    v[size_t(i)] = float(50 + 40 * std::sin(i * 0.001) + (i % 97) * 0.3 + ((i % 5000) < 3 ? 200 : 0));
  return v;
}

void PlainSum(benchmark::State& state)
{
  const std::vector<float> v = Signal();
  for (auto _ : state) {
    double s = 0;
    for (float x : v) s += x;
    benchmark::DoNotOptimize(s);
  }
  state.SetItemsProcessed(state.iterations() * N);
}

void Stats(benchmark::State& state)
{
  TKanal k("X", 'B');
  k.Werte = Signal();
  k.Marken.assign(N, 0);
  k.StatParams.Von = 0;
  k.StatParams.Bis = N - 1;
  k.StatParams.Breite = 1500;
  k.StatParams.Art = TFlankenSchwellenArt(state.range(0));
  k.StatParams.Schwelle = state.range(0) == fs_relAnst ? 1.5 : 100;
  k.Zeitschritt = 1.0 / 86400;
  for (auto _ : state) {
    k.BerechneStats();
    benchmark::DoNotOptimize(k.Stats.P95);
  }
  state.SetItemsProcessed(state.iterations() * N);
}
// A flat channel stops after the first pass: its cost alone.
void FirstPassOnly(benchmark::State& state)
{
  TKanal k("X", 'B');
  k.Werte.assign(N, 1.0f);
  k.Marken.assign(N, 0);
  k.StatParams.Von = 0;
  k.StatParams.Bis = N - 1;
  for (auto _ : state) {
    k.BerechneStats();
    benchmark::DoNotOptimize(k.Stats.Mittel);
  }
  state.SetItemsProcessed(state.iterations() * N);
}
// The extremes of 1500 columns of 10,000,000 samples from the min/max summary, as a full-view
// repaint asks them of one channel.
void SummaryColumns(benchmark::State& state)
{
  TKanal k("X", 'B');
  k.SetAnzahl(10000000);
  for (int i = 0; i < 10000000; ++i)
    k.Werte[size_t(i)] = float(50 + 40 * std::sin(i * 0.001) + (i % 97) * 0.3);
  k.WerteGeaendert();
  const TZusammenfassung& z = k.Zusammenfassung();
  for (auto _ : state) {
    float summe = 0;
    for (int64_t x = 0; x < 1500; ++x) {
      TZusammenfassung::TBereich b;
      z.Bereich(k.Werte.data(), k.Marken.data(), x * 10000000 / 1500, (x + 1) * 10000000 / 1500, b);
      summe += b.Groesster - b.Kleinster;
    }
    benchmark::DoNotOptimize(summe);
  }
}
}  // namespace

BENCHMARK(SummaryColumns)->Unit(benchmark::kMicrosecond);
BENCHMARK(PlainSum)->Unit(benchmark::kMillisecond);
BENCHMARK(Stats)->Arg(fs_absAnst)->Arg(fs_relAnst)->Arg(fs_steigung)->Arg(fs_schwelle)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(FirstPassOnly)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
