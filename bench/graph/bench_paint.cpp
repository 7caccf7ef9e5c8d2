// PaintGraph of 4 channels into 1500 x 1000 beside one plain pass that reads every visible
// sample; and the paint time for 20, 10,000 and 1,000,000 visible samples, and with 150
// comments. For a log of 10,000,000 rows: the full-view repaint with unchanged statistics, a
// wheel step at the full view (new statistics and paint), the curves alone from the samples and
// from the min/max summary, and building the summary after a change.

#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <cmath>

#include "graph.h"
#include "kurve.h"
#include "logerzeuger.h"
#include "logleser.h"
#include "messung.h"

namespace {

void Fuelle(TMessung& m, int n)
{
  m.ClearKanaele();
  m.Zeiten.resize(size_t(n));
  for (int s = 0; s < n; ++s) m.Zeiten[size_t(s)] = 45000 + s / 86400.0;
  for (int i = 0; i < 4; ++i) {
    auto k = std::make_unique<TKanal>("K" + std::to_string(i), 'B');
    k->SetAnzahl(n);
    for (int s = 0; s < n; ++s)
      k->Werte[size_t(s)] = float(60 + 30 * std::sin(s * 0.0007 + i) + (int64_t(s) * 7919 % 23) + ((s % 9000) < 40 ? 150 : 0));
    k->Farbe = m.Farbtabelle[size_t(i)];
    m.KanalAnhaengen(std::move(k));
    m.Angezeigt[size_t(i)] = true;
  }
  m.ViewFrom = 0;
  m.ViewTo = n - 1;
  m.AktKanal = 0;
  m.makestats(true, 1500);
}

void PlainPass(benchmark::State& state)
{
  TMessung m(1);
  Fuelle(m, 1000000);
  for (auto _ : state) {
    double s = 0;
    for (int i = 0; i < 4; ++i)
      for (float x : m.Kanal(i)->Werte) s += std::fabs(x);
    benchmark::DoNotOptimize(s);
  }
}

void Paint(benchmark::State& state)
{
  TMessung m(1);
  Fuelle(m, int(state.range(0)));
  QImage bild(1500, 1000, QImage::Format_RGB32);
  for (auto _ : state) {
    QPainter p(&bild);
    double yMax = 0, yMin = 0;
    PaintGraph(m, p, bild.rect(), TGraphOptionen{}, yMax, yMin);
  }
  state.counters["samples"] = double(state.range(0));
}

// A survey's log of 10,800 rows with 150 comments "Measuring point N", at full view (most
// labels at their narrowest, many markers) and at 2.3 hours (most labels shortened).
void PaintKommentare(benchmark::State& state)
{
  TMessung m(1);
  Fuelle(m, 10801);
  for (int k = 1; k <= 150; ++k)
    m.AddKommentar("CMeasuring point " + std::to_string(k), (2 * k - 1) * 10801 / 300);
  m.ViewFrom = int32_t(state.range(0));
  m.ViewTo = int32_t(state.range(1));
  m.makestats(true, 1500);
  QImage bild(1500, 1000, QImage::Format_RGB32);
  for (auto _ : state) {
    QPainter p(&bild);
    double yMax = 0, yMin = 0;
    PaintGraph(m, p, bild.rect(), TGraphOptionen{}, yMax, yMin);
  }
}

// A zoom changes the range of the shown channels only: one of four shown here.
void ZoomStats(benchmark::State& state)
{
  TMessung m(1);
  Fuelle(m, 1000000);
  for (int i = 1; i < 4; ++i) m.Angezeigt[size_t(i)] = false;
  int32_t breite = 100000;
  for (auto _ : state) {
    m.ViewFrom = 0;
    m.ViewTo = breite;
    breite = breite == 100000 ? 200000 : 100000;
    m.makestats(false, 1500);
  }
}

// The generated 10,000,000-row log (bench/logfiles/grosslog), read once with all channels shown.
TMessung& Gross()
{
  static TMessung* m = [] {
    auto* g = new TMessung(1);
    LadeDatei(*g, logerzeuger::Logdatei(10000000, "grosslog.txt"));
    for (int i = 0; i < g->KanalAnzahl(); ++i) g->Angezeigt[size_t(i)] = true;
    return g;
  }();
  return *m;
}

// Repaints of the big log at 1500 x 1000 as the viewer's do, after `vorher`(every second
// time); the view is the full one unless `vorher` sets another.
template <typename F>
void GrossMalen(benchmark::State& state, F vorher)
{
  TMessung& m = Gross();
  m.ViewFrom = 0;
  m.ViewTo = 9999999;
  QImage bild(1500, 1000, QImage::Format_RGB32);
  bool zweites = false;
  for (auto _ : state) {
    vorher(zweites = !zweites);
    QPainter p(&bild);
    double yMax = 0, yMin = 0;
    PaintGraph(m, p, bild.rect(), TGraphOptionen{}, yMax, yMin);
  }
}

// A repaint at the full view whose statistics are already there (scrolling back, exposing).
void GrossRepaint(benchmark::State& state)
{
  TMessung& m = Gross();
  m.makestats(false, 1500);
  GrossMalen(state, [&](bool) { m.makestats(false, 1500); });
}

// The same picture without curves (no channel shown): bands, grids, time axis, the floor of a
// repaint.
void GrossRahmen(benchmark::State& state)
{
  TMessung& m = Gross();
  m.Angezeigt.fill(false);
  GrossMalen(state, [](bool) {});
  for (int i = 0; i < m.KanalAnzahl(); ++i) m.Angezeigt[size_t(i)] = true;
}

// A wheel step at the full view (the view narrows by 1.69 about the mouse): new statistics of
// the four shown channels, then the paint; the steps go in and out by turns.
void GrossRadschritt(benchmark::State& state)
{
  TMessung& m = Gross();
  GrossMalen(state, [&](bool drin) {
    m.ViewFrom = drin ? 2000000 : 0;
    m.ViewTo = drin ? 7917159 : 9999999;
    m.makestats(false, 1500);
  });
}

// The picture of the same wheel step as the viewer shows it at once, the statistics still on
// the worker: the scale from the samples' extremes, then the paint.
void GrossRadschrittBild(benchmark::State& state)
{
  TMessung& m = Gross();
  GrossMalen(state, [&](bool drin) {
    m.ViewFrom = drin ? 2000000 : 0;
    m.ViewTo = drin ? 7917159 : 9999999;
    for (TKanal* k : m.StatistikFaellig(false, 1500)) k->Stats.Params = TKanalStatParams{};
  });
}

// The statistics of one channel over the wheel step's narrower range, alone on one core.
void GrossStatistik(benchmark::State& state)
{
  TMessung& m = Gross();
  m.ViewFrom = 0;
  m.ViewTo = 9999999;
  m.makestats(false, 1500);  // the automatic thresholds as the viewer has them
  TKanal& k = *m.Kanal(int(state.range(0)));
  k.StatParams.Von = 2000000;
  k.StatParams.Bis = 7917159;
  for (auto _ : state) {
    k.BerechneStats();
    benchmark::DoNotOptimize(k.Stats.P95);
  }
}

// The four curves alone, with 512 samples per column (where the painter starts to take the
// summary) and 6666 (the full view): from the samples (the walk before the summary) and from
// the summary.
void GrossKurven(benchmark::State& state)
{
  TMessung& m = Gross();
  const auto quelle = static_cast<TSpaltenQuelle>(state.range(0));
  QImage bild(1500, 1000, QImage::Format_RGB32);
  for (auto _ : state) {
    QPainter p(&bild);
    for (int i = 0; i < 4; ++i)
      PaintCurve(*m.Kanal(i), p, bild.rect(), 0, int32_t(state.range(1)) * 1500, 0, 2000, false,
                 quelle);
  }
}

// Building one channel's summary after its samples changed.
void GrossZusammenfassung(benchmark::State& state)
{
  TKanal& k = *Gross().Kanal(0);
  for (auto _ : state) {
    k.WerteGeaendert();
    benchmark::DoNotOptimize(k.Zusammenfassung().Anzahl());
  }
}

}  // namespace

BENCHMARK(GrossRepaint)->Unit(benchmark::kMillisecond);
BENCHMARK(GrossRahmen)->Unit(benchmark::kMillisecond);
BENCHMARK(GrossRadschritt)->Unit(benchmark::kMillisecond);
BENCHMARK(GrossRadschrittBild)->Unit(benchmark::kMillisecond);
BENCHMARK(GrossStatistik)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);
BENCHMARK(GrossKurven)
    ->ArgsProduct({{int(TSpaltenQuelle::Proben), int(TSpaltenQuelle::Zusammenfassung)},
                   {512, 6666}})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(GrossZusammenfassung)->Unit(benchmark::kMillisecond);
BENCHMARK(PlainPass)->Unit(benchmark::kMillisecond);
BENCHMARK(Paint)->Arg(20)->Arg(10000)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(ZoomStats)->Unit(benchmark::kMillisecond);
BENCHMARK(PaintKommentare)->Args({0, 10800})->Args({2000, 6140})->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  return 0;
}
