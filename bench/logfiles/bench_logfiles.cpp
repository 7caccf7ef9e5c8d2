// Reading and saving a log of 1,000,000 rows and 4 channels (about 55 MB), beside a baseline
// that only converts every date, time and value of the same file with std::from_chars, and
// the one-core streaming baseline that also stores them (basislinie.h). Reading on all cores
// and one line after the other; a log of 20 rows. Saving it as read, and after "nT -> mG".
//
// Peak memory of the headless tool on the same file, by hand:
//   build-bench/bench/logfiles/bench_logfiles --benchmark_filter=none   (writes the file and
//   prints its path), then /usr/bin/time -v build-bench/src/tool/zyvtool stats <path>

#include <benchmark/benchmark.h>

#include <charconv>
#include <climits>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "basislinie.h"
#include "kanalbefehle.h"
#include "logerzeuger.h"
#include "logleser.h"
#include "logschreiber.h"

namespace fs = std::filesystem;

namespace {

constexpr int Zeilen = 1000000;

// The generated log, made once in the temporary directory.
const std::string& Logdatei()
{
  static const std::string pfad = logerzeuger::Logdatei(Zeilen, "million.txt");
  return pfad;
}

// Reads the file in blocks and converts every date, time and value, nothing else.
void Basis(benchmark::State& state)
{
  const std::string& pfad = Logdatei();
  for (auto _ : state) {
    double summe = 0;
    auto zeile = [&](const char* a, const char* e) {
      if (e - a < 24 || *a < '0' || *a > '9') return;
      int v = 0;
      for (int pos : {0, 3, 6, 11, 14, 17, 20}) {
        std::from_chars(a + pos, a + pos + (pos == 6 ? 4 : pos == 20 ? 3 : 2), v);
        summe += v;
      }
      const char* p = a + 24;
      while (p < e) {
        const char* q = static_cast<const char*>(std::memchr(p, ';', static_cast<size_t>(e - p)));
        if (!q) break;
        summe += basislinie::Wert(p, q);
        p = q + 1;
      }
    };
    basislinie::Zeilenweise(pfad, zeile);
    benchmark::DoNotOptimize(summe);
  }
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(fs::file_size(pfad)));
}
BENCHMARK(Basis)->Unit(benchmark::kMillisecond);

// The one-core streaming baseline: the same conversions stored into per-channel arrays.
void BasisArrays(benchmark::State& state)
{
  const std::string& pfad = Logdatei();
  const auto groesse = static_cast<int64_t>(fs::file_size(pfad));
  for (auto _ : state) {
    const basislinie::TDaten d = basislinie::Lies(pfad, groesse);
    if (d.Zeiten.size() != Zeilen) state.SkipWithError("not read");
  }
  state.SetBytesProcessed(state.iterations() * groesse);
}
BENCHMARK(BasisArrays)->Unit(benchmark::kMillisecond);

void Lesen(benchmark::State& state)
{
  const std::string& pfad = Logdatei();
  for (auto _ : state) {
    TMessung m(1);
    const TLadeErgebnis erg = LadeDatei(m, pfad);
    if (m.Zeiten.size() != Zeilen || !erg.Meldungen.empty()) state.SkipWithError("not read");
  }
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(fs::file_size(pfad)));
}
BENCHMARK(Lesen)->Unit(benchmark::kMillisecond);

// The same file one line after the other, as logs below a few megabytes are read.
void LesenEinKern(benchmark::State& state)
{
  const std::string& pfad = Logdatei();
  TLadeOptionen o;
  o.ParallelAb = INT64_MAX;
  for (auto _ : state) {
    TMessung m(1);
    const TLadeErgebnis erg = LadeDatei(m, pfad, o);
    if (m.Zeiten.size() != Zeilen || !erg.Meldungen.empty()) state.SkipWithError("not read");
  }
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(fs::file_size(pfad)));
}
BENCHMARK(LesenEinKern)->Unit(benchmark::kMillisecond);

// A log of 20 rows: opening a small file must not get slower.
void Lesen20(benchmark::State& state)
{
  static const std::string pfad = logerzeuger::Logdatei(20, "zwanzig.txt");
  for (auto _ : state) {
    TMessung m(1);
    LadeDatei(m, pfad);
    if (m.Zeiten.size() != 20) state.SkipWithError("not read");
  }
}
BENCHMARK(Lesen20)->Unit(benchmark::kMicrosecond);

void Speichern(benchmark::State& state)
{
  TMessung m(1);
  LadeDatei(m, Logdatei());
  const std::string ziel = (fs::path(Logdatei()).parent_path() / "gespeichert.txt").string();
  for (auto _ : state) {
    if (SpeichereDatei(m, ziel).Art != TSpeicherArt::Gespeichert) state.SkipWithError("not saved");
  }
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(fs::file_size(ziel)));
}
BENCHMARK(Speichern)->Unit(benchmark::kMillisecond);

// The same after "nT -> mG": three channels of converted values, which the meter's formats do
// not hold, so they are written with the digits they need.
void SpeichernInMilligauss(benchmark::State& state)
{
  TMessung m(1);
  LadeDatei(m, Logdatei());
  TeslaGaussUmschalten(m, 1);
  const std::string ziel = (fs::path(Logdatei()).parent_path() / "gespeichert.txt").string();
  for (auto _ : state) {
    if (SpeichereDatei(m, ziel).Art != TSpeicherArt::Gespeichert) state.SkipWithError("not saved");
  }
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(fs::file_size(ziel)));
}
BENCHMARK(SpeichernInMilligauss)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
  Logdatei();
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  return 0;
}
