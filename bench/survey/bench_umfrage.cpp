// The survey report of 20 logs of 200,000 rows and 4 channels each, against 20 single reports
// as `zyvtool report LOG OUT.pdf` writes them (each log read and reported on its own, in this
// process: without the program's start, which would only favour the survey). Each includes
// reading the logs. The survey should take at most 0.7 of the singles' sum (Paarweise: the
// median of paired runs, counter ratio). On the idle 2-core development machine: 0.84 against
// these in-process singles, and 0.40 to 0.51 against 20 real `zyvtool report` processes (whose
// start and fonts cost about 60 ms each) beside one `zyvtool survey`; under other builds' load
// (7 to 9) the ratio rises to 0.91, as the survey's gain is its use of both cores.

#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QTemporaryDir>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "bericht.h"
#include "logleser.h"
#include "umfragebericht.h"

namespace {

constexpr int Logs = 20, Zeilen = 200000;

// The logs, written once: one sample a second, a slow swing, noise and short peaks.
const QTemporaryDir& Ordner()
{
  static QTemporaryDir dir;
  static bool da = false;
  if (da) return dir;
  da = true;
  for (int l = 0; l < Logs; ++l) {
    std::string t = "BBBBr Date;\"X\";\"Y\";\"Z\";\"3D\";User\n";
    char zeile[160];
    for (int s = 0; s < Zeilen; ++s) {
      const int tag = 1 + (s / 86400), h = s / 3600 % 24, m = s / 60 % 60, sek = s % 60;
      int n = std::snprintf(zeile, sizeof zeile, "%02d.03.2024 %02d:%02d:%02d,000", tag, h, m, sek);
      for (int k = 0; k < 4; ++k) {
        const double v = 20 + l + 15 * std::sin(s * 0.0007 + k) + (int64_t(s) * 7919 % 23) + ((s % 9000) < 40 ? 150 : 0);
        n += std::snprintf(zeile + n, sizeof zeile - size_t(n), ";%.2f", v);
      }
      for (char* c = zeile; *c; ++c)
        if (*c == '.') *c = ',';
      t += zeile;
      t += ";\n";
    }
    std::ofstream(dir.filePath(QString("ort%1.txt").arg(l, 2, 10, QChar('0'))).toStdString(), std::ios::binary) << t;
  }
  return dir;
}

QString Pfad(int l) { return Ordner().filePath(QString("ort%1.txt").arg(l, 2, 10, QChar('0'))); }

// What `zyvtool report LOG OUT.pdf` does for each log.
bool Einzeln(const QTemporaryDir& aus)
{
  for (int l = 0; l < Logs; ++l) {
    TMessung m(1);
    TLadeOptionen o;
    o.Breite = 1000;
    if (LadeDatei(m, Pfad(l).toStdString(), o).Art != TLadeArt::Gelesen) return false;
    for (int i = 0; i < m.KanalAnzahl(); ++i) m.Angezeigt[size_t(i)] = true;
    TBerichtOptionen b;
    b.Bereich = {m.ViewFrom, m.ViewTo};
    if (!SchreibeBericht(m, aus.filePath("einzeln.pdf"), b).Geschrieben) return false;
  }
  return true;
}

// What `zyvtool survey DIR OUT.pdf` does.
bool Umfrage(const QTemporaryDir& aus)
{
  TUmfrage u;
  for (int l = 0; l < Logs; ++l) {
    TMessort o;
    o.Datei = Pfad(l).toStdString();
    u.Messorte.push_back(o);
  }
  std::vector<TMessortDaten> orte = LiesMessorte(u);
  return SchreibeUmfragebericht(orte, aus.filePath("umfrage.pdf"), {}).Geschrieben;
}

void Einzelberichte(benchmark::State& state)
{
  Ordner();
  QTemporaryDir aus;
  for (auto _ : state)
    if (!Einzeln(aus)) state.SkipWithError("a report failed");
}

void Umfragebericht(benchmark::State& state)
{
  Ordner();
  QTemporaryDir aus;
  for (auto _ : state)
    if (!Umfrage(aus)) state.SkipWithError("the survey report failed");
}

// Both one after the other in each run, so that both meet the same load of a shared machine.
void Paarweise(benchmark::State& state)
{
  Ordner();
  QTemporaryDir aus;
  std::vector<double> verhaeltnisse;
  using Uhr = std::chrono::steady_clock;
  for (auto _ : state) {
    const auto t0 = Uhr::now();
    const bool einzeln = Einzeln(aus);
    const auto t1 = Uhr::now();
    const bool umfrage = Umfrage(aus);
    const auto t2 = Uhr::now();
    if (!einzeln || !umfrage) state.SkipWithError("a report failed");
    verhaeltnisse.push_back(std::chrono::duration<double>(t2 - t1).count() /
                            std::chrono::duration<double>(t1 - t0).count());
  }
  std::sort(verhaeltnisse.begin(), verhaeltnisse.end());
  if (!verhaeltnisse.empty()) state.counters["ratio"] = verhaeltnisse[verhaeltnisse.size() / 2];
}

}  // namespace

BENCHMARK(Einzelberichte)->Iterations(2)->Unit(benchmark::kMillisecond);
BENCHMARK(Umfragebericht)->Iterations(2)->Unit(benchmark::kMillisecond);
BENCHMARK(Paarweise)->Iterations(3)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
  if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
