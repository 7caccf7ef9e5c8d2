// Runs the one-core streaming baseline over a log and prints its time and rows, to compare with
// `zyvtool stats` on the same file (bench/logfiles/grosslog.sh does both).

#include "basislinie.h"

#include <chrono>
#include <cstdio>
#include <filesystem>

int main(int argc, char** argv)
{
  if (argc != 2) {
    std::fprintf(stderr, "usage: basislinie LOG\n");
    return 2;
  }
  std::error_code fehler;
  const auto groesse = std::filesystem::file_size(argv[1], fehler);
  if (fehler) {
    std::fprintf(stderr, "cannot read %s\n", argv[1]);
    return 1;
  }
  const auto anfang = std::chrono::steady_clock::now();
  const basislinie::TDaten d = basislinie::Lies(argv[1], static_cast<int64_t>(groesse));
  const double ms =
      std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - anfang).count();
  std::printf("baseline: %.1f ms, %zu rows, %zu channels\n", ms, d.Zeiten.size(), d.Werte.size());
  return 0;
}
