#!/usr/bin/env bash
# Installs what is missing, builds ZYVsoft for release and writes the Debian package
# build-package/zyvsoft_<version>_amd64.deb.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/setup.sh --package

# Debian's compiler and linker flags (hardening), without debug information: the package
# holds stripped programs.
export DEB_BUILD_MAINT_OPTIONS=hardening=+all
cppflags=$(dpkg-buildflags --get CPPFLAGS)
cxxflags=$(dpkg-buildflags --get CXXFLAGS | sed 's/\(^\| \)-g\( \|$\)/ /')
ldflags=$(dpkg-buildflags --get LDFLAGS)

cmake -S . -B build-package -DCMAKE_BUILD_TYPE=Release -DZYV_TESTS=OFF \
      -DCMAKE_INSTALL_PREFIX=/usr -DCMAKE_CXX_FLAGS="$cppflags $cxxflags" \
      -DCMAKE_EXE_LINKER_FLAGS="$ldflags" >/dev/null
cmake --build build-package -j"$(nproc)"
rm -f build-package/zyvsoft_*.deb
(cd build-package && cpack -G DEB)
ls build-package/zyvsoft_*_amd64.deb
