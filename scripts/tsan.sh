#!/usr/bin/env bash
# Builds the tests of the threaded code with ThreadSanitizer (a build of its own, build-tsan)
# and runs them: statistics on all cores, reading on all cores, and the tests whose work goes
# through them (those that start zyvtool stay out: the tool cannot follow a fork of a threaded
# process). Qt is not built with ThreadSanitizer: what its own threads (the test watchdog, the
# painter's thread pool) do is ignored (ignore_noninstrumented_modules, set for every test in
# cmake/Zyv.cmake). Extra arguments go to ctest.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/setup.sh
tests=(tst_parallel tst_messung tst_kanalstats tst_flanken tst_zusammenfassung tst_umrechnung
       tst_auswahlstats tst_statistikauftrag
       tst_logparallel tst_logleser tst_logrobust tst_zeilenleser tst_logschreiber
       tst_kurve tst_graph tst_mavostatistik tst_umfragef tst_umfragebewertung)
cmake -S . -B build-tsan -DCMAKE_BUILD_TYPE=Debug -DZYV_TSAN=ON -DZYV_TESTS=ON \
      -DCMAKE_CXX_FLAGS_DEBUG="-O1 -g1" >/dev/null
cmake --build build-tsan -j"$(nproc)" --target "${tests[@]}"
cd build-tsan
regex="^($(IFS='|'; echo "${tests[*]}"))$"
ctest --output-on-failure -j"$(nproc)" -R "$regex" "$@"
