#!/usr/bin/env bash
# Installs what the build, the tests and the program need on Debian 12 or 13, when it is missing.
# With --package also what building the Debian package and checking it need.
set -euo pipefail

packages=(
  cmake g++ make pkg-config
  qt6-base-dev qt6-base-dev-tools libgl-dev   # Qt 6 widgets, painting, tests, XML, PDF, printing
  qt6-svg-dev                                 # SVG pictures (written, and read back by the tests)
  poppler-utils                               # pdftotext and pdfinfo for the tests of the report
  fonts-dejavu-core                           # the font every picture is drawn with
  sox                                         # /usr/bin/play for audio notes
  libbenchmark-dev                            # benchmarks in bench/
  help2man gzip librsvg2-bin                  # manual pages from --help, PNG icons from SVG
)
if [ "${1:-}" = "--package" ]; then
  packages+=(
    dpkg-dev                                  # dpkg-shlibdeps: the package's dependencies
    desktop-file-utils appstream libxml2-utils lintian   # the checks of the package's files
    shared-mime-info libglib2.0-bin           # the file types as file managers see them
  )
fi

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done

if ((${#missing[@]})); then
  echo "Installing: ${missing[*]}"
  SUDO=""
  if [ "$(id -u)" -ne 0 ]; then
    if command -v sudo >/dev/null; then SUDO="sudo"; else
      echo "Please install as root: apt-get install ${missing[*]}" >&2; exit 1
    fi
  fi
  export DEBIAN_FRONTEND=noninteractive
  $SUDO apt-get update -qq
  $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
