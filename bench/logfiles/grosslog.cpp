// Writes the generated log of 10,000,000 rows and 4 channels (about 550 MB) that the big-log
// benchmarks read: grosslog PATH [ROWS]. The file is deterministic; do not commit it.

#include <cstdio>
#include <cstdlib>
#include <string>

#include "logerzeuger.h"

int main(int argc, char** argv)
{
  if (argc < 2 || argc > 3) {
    std::fprintf(stderr, "usage: grosslog PATH [ROWS]   (default 10000000 rows)\n");
    return 2;
  }
  const long long zeilen = argc == 3 ? std::atoll(argv[2]) : 10000000LL;
  if (zeilen < 1) {
    std::fprintf(stderr, "ROWS must be at least 1\n");
    return 2;
  }
  if (!logerzeuger::Erzeuge(argv[1], zeilen)) {
    std::fprintf(stderr, "cannot write %s\n", argv[1]);
    return 1;
  }
  return 0;
}
