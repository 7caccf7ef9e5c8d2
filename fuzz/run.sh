#!/usr/bin/env bash
# Builds the fuzz targets with clang (libFuzzer, AddressSanitizer, UndefinedBehaviorSanitizer)
# and runs each for a bounded time. Usage: fuzz/run.sh [seconds per target] [target ...]
set -euo pipefail
cd "$(dirname "$0")/.."
sekunden="${1:-60}"
shift || true
./scripts/setup.sh
command -v clang++ >/dev/null || {
  echo "Installing clang for libFuzzer"; apt-get install -y -qq clang >/dev/null; }
CC=clang CXX=clang++ cmake -S . -B build-fuzz -DZYV_FUZZ=ON -DZYV_TESTS=OFF \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
ziele=("$@")
if ((${#ziele[@]} == 0)); then
  for f in fuzz/fuzz_*.cpp; do ziele+=("$(basename "$f" .cpp)"); done
fi
cmake --build build-fuzz -j"$(nproc)" --target "${ziele[@]}"
status=0
for ziel in "${ziele[@]}"; do
  name="${ziel#fuzz_}"
  korpus="fuzz/corpus-$name"
  mkdir -p "$korpus"
  seeds=()
  [ -d "fuzz/seeds/$name" ] && seeds=("fuzz/seeds/$name")
  echo "== $ziel for $sekunden s"
  if ! "build-fuzz/fuzz/$ziel" -max_total_time="$sekunden" -max_len=65536 -rss_limit_mb=2048 \
      -timeout=10 -artifact_prefix="build-fuzz/$ziel-" "$korpus" "${seeds[@]}" 2>&1 | tail -5; then
    status=1
  fi
done
exit $status
