#!/usr/bin/env bash
# The big-log reading figures: makes the generated 10,000,000-row, 4-channel log once (in
# ${TMPDIR:-/tmp}/zyv_bench_logfiles, never in the repository), then runs the one-core streaming
# baseline and `zyvtool stats` on it by turns and prints, per program, the median wall and CPU
# time and the peak memory; then zyvtool's wall time against the baseline's and its peak memory
# against 1.15 x rows x (8 + 5 x channels) bytes. Run it on an idle machine (see `uptime`).
#
#   bench/logfiles/grosslog.sh [BUILD] [REPEATS]
#
# BUILD: a Release build with the benchmarks (cmake -S . -B build-bench -DZYV_BENCH=ON
# -DZYV_TESTS=OFF -DCMAKE_BUILD_TYPE=Release; cmake --build build-bench --target grosslog
# basislinie zyvtool). ZYVTOOL_VERGLEICH=/path/to/zyvtool adds another zyvtool to the turns.
set -euo pipefail
cd "$(dirname "$0")/../.."
build="${1:-build-bench}"
mal="${2:-5}"
zeilen=10000000
kanaele=4
dir="${TMPDIR:-/tmp}/zyv_bench_logfiles"
log="$dir/grosslog.txt"
mkdir -p "$dir"
[ -f "$log" ] || "$build/bench/logfiles/grosslog" "$log" "$zeilen"

declare -A programme=(
  [baseline]="$build/bench/logfiles/basislinie $log"
  [zyvtool]="$build/src/tool/zyvtool stats $log"
)
[ -n "${ZYVTOOL_VERGLEICH:-}" ] && programme[vergleich]="$ZYVTOOL_VERGLEICH stats $log"

cat "$log" >/dev/null  # in the page cache for every program alike
declare -A wand cpu speicher
for ((i = 0; i < mal; i++)); do
  for name in "${!programme[@]}"; do
    /usr/bin/time -o "$dir/zeit" -f "%e %U %S %M" ${programme[$name]} >/dev/null 2>&1
    read -r w u s m <"$dir/zeit"
    wand[$name]+="$w "
    cpu[$name]+="$(awk -v u="$u" -v s="$s" 'BEGIN {print u + s}') "
    speicher[$name]+="$m "
  done
done

median() { tr ' ' '\n' | grep -v '^$' | sort -g | awk '{a[NR]=$1} END {print a[int((NR+1)/2)]}'; }
echo "load: $(cut -d' ' -f1-3 /proc/loadavg), $mal runs each, $(stat -c %s "$log") bytes"
for name in "${!programme[@]}"; do
  printf "%-10s wall %6.2f s  cpu %6.2f s  peak %7d KB\n" "$name" \
    "$(median <<<"${wand[$name]}")" "$(median <<<"${cpu[$name]}")" "$(median <<<"${speicher[$name]}")"
done
w_z=$(median <<<"${wand[zyvtool]}")
w_b=$(median <<<"${wand[baseline]}")
m_z=$(median <<<"${speicher[zyvtool]}")
awk -v z="$w_z" -v b="$w_b" 'BEGIN {printf "zyvtool stats / baseline (wall): %.3f   (target: at most 0.8)\n", z / b}'
awk -v m="$m_z" -v n="$zeilen" -v k="$kanaele" \
  'BEGIN {printf "peak memory: %d KB of 1.15 x rows x (8 + 5 x channels) = %d KB, plus a constant\n", m, 1.15 * n * (8 + 5 * k) / 1024}'

