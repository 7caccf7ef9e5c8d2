#pragma once
// The generated logs of the benchmarks: 4 channels (a daily swing with noise, a noisy level, a
// step every 3000 rows, a small positive value), one row per second, a comment every 20,000
// rows, then the range and title records. About 55 bytes per row.

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include "logschreiber.h"

namespace logerzeuger {

// Writes `zeilen` rows to `pfad`, first into a temporary file that is renamed into place once
// complete, so that an interrupted run leaves no half file behind. False when it failed.
inline bool Erzeuge(const std::string& pfad, int64_t zeilen)
{
  const std::string teil = pfad + ".teil";
  std::error_code fehler;
  const auto dir = std::filesystem::path(pfad).parent_path();
  if (!dir.empty()) std::filesystem::create_directories(dir, fehler);
  {
    std::ofstream f(teil, std::ios::binary);
    if (!f) return false;
    f << "BBBEr Date;\"X\";\"Y\";\"Z\";\"E\";User\n";
    std::mt19937 zufall(1);
    std::normal_distribution<double> rauschen(0, 1);
    std::string z;
    const TDateTime t0 = EncodeDateTime({2024, 3, 14, 0, 0, 0, 0});
    for (int64_t i = 0; i < zeilen; ++i) {
      z.clear();
      AppendZeitstempel(z, t0 + static_cast<double>(i) / 86400.0);
      z += ';';
      const double tag = std::sin(static_cast<double>(i) * 2 * 3.14159265 / 86400);
      for (double v : {40 + 30 * tag + rauschen(zufall), 12 + 3 * rauschen(zufall),
                       (i / 3000) % 2 ? 1500 + 10 * rauschen(zufall) : 800 + rauschen(zufall),
                       std::fabs(0.8 + 0.1 * rauschen(zufall))}) {
        AppendFestformat(z, static_cast<float>(v));  // as the meter writes it
        z += ';';
      }
      if (i % 20000 == 0) z += "c4B6F6D6D656E746172";
      z += '\n';
      f << z;
    }
    f << "#R0 " << zeilen - 1 << "\n#TBenchmark\n";
    f.close();
    if (!f) return false;
  }
  std::filesystem::rename(teil, pfad, fehler);
  return !fehler;
}

// The log of `zeilen` rows in the temporary directory, made on first use.
inline std::string Logdatei(int64_t zeilen, const char* name)
{
  namespace fs = std::filesystem;
  const fs::path dir = fs::temp_directory_path() / "zyv_bench_logfiles";
  fs::create_directories(dir);
  const std::string p = (dir / name).string();
  if (fs::exists(p)) return p;  // the file is deterministic
  if (!Erzeuge(p, zeilen)) {
    std::fprintf(stderr, "cannot write %s\n", p.c_str());
    return p;
  }
  std::fprintf(stderr, "log: %s (%lld bytes)\n", p.c_str(),
               static_cast<long long>(fs::file_size(p)));
  return p;
}

}  // namespace logerzeuger
