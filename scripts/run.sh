#!/usr/bin/env bash
# Installs what is missing, builds ZYVsoft and starts it on the demo log.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/setup.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release -DZYV_TESTS=OFF >/dev/null
cmake --build build -j"$(nproc)"

demo="examples/demo.txt"
if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  exec ./build/src/app/zyvsoft --see "$@" "$demo"
fi
echo "No display found (DISPLAY and WAYLAND_DISPLAY are unset)."
if [ -x build/src/tool/zyvtool ]; then
  ./build/src/tool/zyvtool render "$demo" build/demo.png
  echo "Rendered the demo log with the headless tool: build/demo.png"
else
  echo "The headless tool is not built yet; nothing to render."
fi
