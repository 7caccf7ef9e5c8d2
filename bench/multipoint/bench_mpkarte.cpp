// Drawing a 9-point colour map: rendered afresh (after a change of values) and from the cache;
// placing its texts where the values must shrink.
#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <cstdlib>

#include "mpkarte.h"

namespace {
TMPDataSet Neunpunkt()
{
  TMPDataSet ds;
  ds.SetSchwelle(1, 20);
  ds.SetSchwelle(2, 100);
  ds.SetSchwelle(3, 500);
  const double werte[9] = {75.4, 113.9, 86.1, 35.8, 53.9, 39.9, 15.6, 21.0, 16.5};
  for (int i = 0; i < 9; ++i) ds.SetWert(i, werte[i]);
  ds.Punktzahl = 9;
  return ds;
}

void BM_ZeichnenNeu(benchmark::State& state)
{
  const int kante = static_cast<int>(state.range(0));
  TMPDataSet ds = Neunpunkt();
  QImage ziel(kante, kante, QImage::Format_RGB32);
  QPainter p(&ziel);
  TMPBild bild;
  int i = 0;
  for (auto _ : state) {
    ds.SetRelModus(++i % 2 ? mpdsr_avg : mpdsr_abs);  // every change drops the picture
    Zeichnen(ds, bild, p, ziel.rect());
  }
  state.SetItemsProcessed(state.iterations() * kante * kante);
}

void BM_ZeichnenAusCache(benchmark::State& state)
{
  const int kante = static_cast<int>(state.range(0));
  TMPDataSet ds = Neunpunkt();
  QImage ziel(kante, kante, QImage::Format_RGB32);
  QPainter p(&ziel);
  TMPBild bild;
  for (auto _ : state) Zeichnen(ds, bild, p, ziel.rect());
}

// Where the texts go, for values that do not fit at the largest size: at a window cell a few
// sizes are tried, in a 120-pixel picture every size down to the smallest.
void BM_Beschriftung(benchmark::State& state)
{
  const int kante = static_cast<int>(state.range(0));
  TMPDataSet ds = Neunpunkt();
  const double eng[3] = {132.9, 133.6, 127.91};
  for (int i = 0; i < 9; ++i) ds.SetWert(i, eng[i % 3]);
  for (auto _ : state) benchmark::DoNotOptimize(MPBeschriftung(ds, kante, kante).PunktPixel);
}

BENCHMARK(BM_ZeichnenNeu)->Arg(350)->Arg(500)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ZeichnenAusCache)->Arg(350)->Arg(500)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Beschriftung)->Arg(318)->Arg(120)->Unit(benchmark::kMicrosecond);
}  // namespace

int main(int argc, char** argv)
{
  // Text needs a GUI application; the offscreen platform serves without a display.
  if (!std::getenv("DISPLAY")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
