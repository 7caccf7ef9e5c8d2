// The report of a 1,000,000-row, 4-channel log beside the graph picture that `zyvtool render`
// writes of it: both from the measurement in memory (reading the log is the same for both),
// statistics computed afresh each time, the file written. The report should take at most 1.2
// times the picture (Paarweise: the median of paired runs, counter ratio), and its PDF stay
// under 2 MB (counter pdf_bytes).

#include <benchmark/benchmark.h>

#include <QFileInfo>
#include <QGuiApplication>
#include <QPainter>
#include <QTemporaryDir>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <vector>

#include "bericht.h"
#include "bilddatei.h"
#include "kommentar.h"
#include "messung.h"

namespace {

constexpr int Zeilen = 1000000;

TMessung& Messung()
{
  static TMessung m(1);
  if (!m.Zeiten.empty()) return m;
  m.Zeiten.resize(Zeilen);
  for (int s = 0; s < Zeilen; ++s) m.Zeiten[size_t(s)] = 45000 + s / 86400.0;
  for (int i = 0; i < 4; ++i) {
    auto k = std::make_unique<TKanal>("K" + std::to_string(i), 'B');
    k->SetAnzahl(Zeilen);
    for (int s = 0; s < Zeilen; ++s)
      k->Werte[size_t(s)] = float(60 + 30 * std::sin(s * 0.0007 + i) + (int64_t(s) * 7919 % 23) +
                                  ((s % 9000) < 40 ? 150 : 0));
    k->Farbe = m.Farbtabelle[size_t(i)];
    m.KanalAnhaengen(std::move(k));
    m.Angezeigt[size_t(i)] = true;
  }
  for (int c = 0; c < 40; ++c)
    m.AddKommentar(KommentarKodieren("Messpunkt " + std::to_string(c + 1)), 12345 + c * 24000);
  m.Titel = "\"Langzeitmessung\",\"Benchmark\"";
  m.Dateiname = "bench.txt";
  m.ViewFrom = 0;
  m.ViewTo = Zeilen - 1;
  return m;
}

// The next computation cannot reuse the statistics of the last one.
void StatistikVergessen(TMessung& m)
{
  for (auto& k : m.Kanaele) k->Stats.Params.Breite = -1;
}

bool Rendern(TMessung& m, const QString& ziel)
{
  StatistikVergessen(m);
  TGraphOptionen g;
  g.Interaktiv = false;
  m.makestats(false, 1500);
  return SchreibeBild(ziel, QSize(1500, 1000), [&](QPainter& p) {
           double yMax = 0, yMin = 0;
           PaintGraph(m, p, QRect(0, 0, 1500, 1000), g, yMax, yMin);
         }).Geschrieben;
}

bool Berichten(TMessung& m, const QString& ziel)
{
  StatistikVergessen(m);
  TBerichtOptionen o;
  o.Bereich = {0, Zeilen - 1};
  return SchreibeBericht(m, ziel, o).Geschrieben;
}

void Render(benchmark::State& state)
{
  TMessung& m = Messung();
  QTemporaryDir dir;
  for (auto _ : state)
    if (!Rendern(m, dir.filePath("render.png"))) state.SkipWithError("render failed");
}

void Bericht(benchmark::State& state)
{
  TMessung& m = Messung();
  QTemporaryDir dir;
  const QString ziel = dir.filePath("bericht.pdf");
  for (auto _ : state)
    if (!Berichten(m, ziel)) state.SkipWithError("report failed");
  state.counters["pdf_bytes"] = double(QFileInfo(ziel).size());
}

// Picture and report one after the other in each run, so that both meet the same load of a
// shared machine; the counter is the median of the report's time over the picture's.
void Paarweise(benchmark::State& state)
{
  TMessung& m = Messung();
  QTemporaryDir dir;
  std::vector<double> verhaeltnisse;
  using Uhr = std::chrono::steady_clock;
  for (auto _ : state) {
    const auto t0 = Uhr::now();
    const bool bild = Rendern(m, dir.filePath("render.png"));
    const auto t1 = Uhr::now();
    const bool bericht = Berichten(m, dir.filePath("bericht.pdf"));
    const auto t2 = Uhr::now();
    if (!bild || !bericht) state.SkipWithError("render or report failed");
    verhaeltnisse.push_back(std::chrono::duration<double>(t2 - t1).count() /
                            std::chrono::duration<double>(t1 - t0).count());
  }
  std::sort(verhaeltnisse.begin(), verhaeltnisse.end());
  if (!verhaeltnisse.empty()) state.counters["ratio"] = verhaeltnisse[verhaeltnisse.size() / 2];
}

}  // namespace

BENCHMARK(Render)->Unit(benchmark::kMillisecond);
BENCHMARK(Bericht)->Unit(benchmark::kMillisecond);
BENCHMARK(Paarweise)->Iterations(7)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
  if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
