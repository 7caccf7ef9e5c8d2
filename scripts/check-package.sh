#!/usr/bin/env bash
# Checks the Debian package that scripts/package.sh wrote, with Debian's own tools: the desktop
# entry, the AppStream metadata, the file types as a file manager sees them, the association
# with the viewer, one version everywhere, the manual pages, the file list and lintian.
# Ends with "package checks: N passed, M failed" and fails when a check failed.
set -uo pipefail
cd "$(dirname "$0")/.."
./scripts/setup.sh --package

shopt -s nullglob
debs=(build-package/zyvsoft_*_amd64.deb)
if ((${#debs[@]} != 1)); then
  echo "Expected one package in build-package/ (./scripts/package.sh writes it), found ${#debs[@]}." >&2
  exit 1
fi
deb=${debs[0]}
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
wurzel=$tmp/paket
dpkg-deb -x "$deb" "$wurzel"
bin=$wurzel/usr/bin
daten=$wurzel/usr/share

bestanden=0 gescheitert=0
# pruefe NAME COMMAND...: the check passes when COMMAND succeeds and prints nothing.
pruefe()
{
  local name=$1 aus status
  shift
  aus=$("$@" 2>&1)
  status=$?
  if ((status == 0)) && [ -z "$aus" ]; then
    bestanden=$((bestanden + 1))
    echo "ok      $name"
  else
    gescheitert=$((gescheitert + 1))
    echo "FAILED  $name"
    [ -n "$aus" ] && sed 's/^/        /' <<<"$aus"
  fi
}

# --- the files the desktop reads -----------------------------------------------------------
pruefe "desktop entry (desktop-file-validate)" \
  desktop-file-validate "$daten/applications/zyvsoft.desktop"
metainfo=("$daten"/metainfo/*.metainfo.xml)
appstream_pruefen()
{
  appstreamcli validate --no-net "$1" >/dev/null || appstreamcli validate --no-net "$1"
  # Newer validators (Debian 13) also want a homepage and a developer; Debian 12's does not ask.
  grep -q '<url type="homepage">https://' "$1" || echo "no homepage URL"
  grep -q '<developer id=' "$1" || echo "no developer"
}
pruefe "AppStream metadata (appstreamcli validate --no-net)" appstream_pruefen "${metainfo[0]:-missing}"
pruefe "MIME file (xmllint)" xmllint --noout "$daten/mime/packages/zyvsoft.xml"

# --- the file types, as file managers guess them from shared-mime-info -----------------------
# One database of shared-mime-info's types and ours, as installing the package makes it.
xdg=$tmp/xdg
mkdir -p "$xdg/mime/packages" "$xdg/applications"
cp /usr/share/mime/packages/freedesktop.org.xml "$daten/mime/packages/zyvsoft.xml" "$xdg/mime/packages/"
cp "$daten/applications/zyvsoft.desktop" "$xdg/applications/"
pruefe "MIME database (update-mime-database)" env XDG_DATA_HOME="$xdg" update-mime-database "$xdg/mime"
pruefe "desktop database (update-desktop-database)" update-desktop-database "$xdg/applications"

art()
{
  XDG_DATA_HOME=$xdg XDG_DATA_DIRS=/usr/share gio info -a standard::content-type "$1" 2>/dev/null |
    sed -n 's/^ *standard::content-type: //p'
}
# ist_art FILE TYPE: the content type guessed for FILE is TYPE.
ist_art()
{
  local gefunden
  gefunden=$(art "$1")
  [ "$gefunden" = "$2" ] || echo "$(basename "$1"): $gefunden, expected $2"
}

proben=$tmp/proben
mkdir -p "$proben"
# Logs written by the program itself, named as the meter names them and otherwise.
"$bin/zyvtool" resave tests/data/logfiles/rundreise.txt "$proben/LOG00001.TXT" >/dev/null
"$bin/zyvtool" resave tests/data/logfiles/spitzen.txt "$proben/spitzen.txt" >/dev/null
"$bin/zyvtool" resave examples/demo.txt "$proben/messung ohne Endung" >/dev/null
"$bin/zyvtool" config "$proben/CONFIG.ZYV" --time "2024-03-12 08:00:00" >/dev/null
head -c 400 README.md >"$proben/notizen.txt"
printf 'Posting Date;Amount\n12.03.2024;7,50\n' >"$proben/konto.txt"
cp examples/schlafzimmer.9PM "$proben/klein.9pm"
printf '[survey]\nformat=1\n\n[place]\nfile=LOG00001.TXT\n' >"$proben/wohnung.zyvsurvey"
for probe in \
  "examples/demo.txt text/x-zyvsoft-log" \
  "$proben/LOG00001.TXT text/x-zyvsoft-log" \
  "$proben/spitzen.txt text/x-zyvsoft-log" \
  "$proben/messung ohne Endung text/x-zyvsoft-log" \
  "$proben/notizen.txt text/plain" \
  "$proben/konto.txt text/plain" \
  "examples/schlafzimmer.9PM text/x-zyvsoft-multipoint" \
  "examples/buero.6PM text/x-zyvsoft-multipoint" \
  "examples/kinderzimmer.4PM text/x-zyvsoft-multipoint" \
  "$proben/klein.9pm text/x-zyvsoft-multipoint" \
  "$proben/CONFIG.ZYV application/x-zyvsoft-config" \
  "$proben/wohnung.zyvsurvey application/x-zyvsurvey"; do
  pruefe "content type of ${probe% *}: ${probe##* }" ist_art "${probe% *}" "${probe##* }"
done

# The viewer opens logs, multi-point files and surveys, not text files and not CONFIG.ZYV.
# GIO offers only applications whose program is on the PATH. (No early-closing pipes here: with
# pipefail a writer cut off by SIGPIPE would fail the check.)
standard()
{
  local aus
  aus=$(PATH=$bin:$PATH XDG_DATA_HOME=$xdg XDG_DATA_DIRS=/usr/share gio mime "$1" 2>/dev/null)
  echo "${aus%%$'\n'*}"
}
oeffnet()
{
  local s
  s=$(standard "$1")
  [[ $s == *zyvsoft.desktop* ]] || echo "$1 does not open in zyvsoft: $s"
}
oeffnet_nicht()
{
  local s
  s=$(standard "$1")
  [[ $s != *zyvsoft.desktop* ]] || echo "$1 opens in zyvsoft: $s"
}
pruefe "logs open in the viewer" oeffnet text/x-zyvsoft-log
pruefe "multi-point files open in the viewer" oeffnet text/x-zyvsoft-multipoint
pruefe "surveys open in the viewer" oeffnet application/x-zyvsurvey
pruefe "text files do not" oeffnet_nicht text/plain
pruefe "CONFIG.ZYV does not" oeffnet_nicht application/x-zyvsoft-config

# --- one version everywhere ------------------------------------------------------------------
version_pruefen()
{
  local soll ist
  soll=$(sed -n 's/^project(ZYVsoft VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
  [ -n "$soll" ] || { echo "no version in CMakeLists.txt"; return; }
  for ist in \
    "package: $(dpkg-deb -f "$deb" Version)" \
    "zyvsoft --version: $(env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM=xcb "$bin/zyvsoft" --version | sed -n '1s/^zyvsoft (ZYVsoft) //p')" \
    "zyvtool --version: $(env -u DISPLAY -u WAYLAND_DISPLAY "$bin/zyvtool" --version | sed -n '1s/^zyvtool (ZYVsoft) //p')" \
    "metainfo: $(sed -n 's/.*<release version="\([^"]*\)".*/\1/p' "${metainfo[0]}")" \
    "zyvsoft(1): $(zcat "$daten/man/man1/zyvsoft.1.gz" | sed -n 's/^\.TH ZYVSOFT "1" "[^"]*" "ZYVsoft \([^"]*\)".*/\1/p')" \
    "zyvtool(1): $(zcat "$daten/man/man1/zyvtool.1.gz" | sed -n 's/^\.TH ZYVTOOL "1" "[^"]*" "ZYVsoft \([^"]*\)".*/\1/p')"; do
    [ "${ist#*: }" = "$soll" ] || echo "$ist, expected $soll"
  done
}
pruefe "version $(sed -n 's/^project(ZYVsoft VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt) everywhere" version_pruefen

# --- manual pages in step with --help ---------------------------------------------------------
handbuch_pruefen()
{
  local seite befehl option
  seite=$(zcat "$daten/man/man1/zyvtool.1.gz" | sed 's/\\-/-/g')
  for befehl in $("$bin/zyvtool" --help | sed -n 's/^zyvtool \([a-z][a-z0-9-]*\).*/\1/p'); do
    grep -q "zyvtool $befehl" <<<"$seite" || echo "zyvtool(1) lacks the command $befehl"
  done
  seite=$(zcat "$daten/man/man1/zyvsoft.1.gz" | sed 's/\\-/-/g')
  for option in $(env -u DISPLAY LC_ALL=C.UTF-8 "$bin/zyvsoft" --help | grep -o -- '--[a-z]*' | sort -u); do
    grep -q -- "$option" <<<"$seite" || echo "zyvsoft(1) lacks the option $option"
  done
}
pruefe "manual pages list every command and option of --help" handbuch_pruefen

# --- the package ------------------------------------------------------------------------------
inhalt_pruefen()
{
  local liste datei g
  liste=$(dpkg-deb -c "$deb" | awk '{print $6}')
  local -a erwartet=(
    ./usr/bin/zyvsoft ./usr/bin/zyvtool
    ./usr/share/applications/zyvsoft.desktop
    ./usr/share/mime/packages/zyvsoft.xml
    "./usr/share/metainfo/$(basename "${metainfo[0]}")"
    ./usr/share/man/man1/zyvsoft.1.gz ./usr/share/man/man1/zyvtool.1.gz
    ./usr/share/bash-completion/completions/zyvtool
    ./usr/share/doc/zyvsoft/copyright ./usr/share/doc/zyvsoft/changelog.gz
  )
  for datei in apps/zyvsoft mimetypes/text-x-zyvsoft-log mimetypes/text-x-zyvsoft-multipoint \
               mimetypes/application-x-zyvsoft-config mimetypes/application-x-zyvsurvey; do
    erwartet+=("./usr/share/icons/hicolor/scalable/${datei%%/*}/${datei#*/}.svg")
    for g in 16 22 24 32 48 64 128 256; do
      erwartet+=("./usr/share/icons/hicolor/${g}x${g}/${datei%%/*}/${datei#*/}.png")
    done
  done
  for datei in "${erwartet[@]}"; do
    grep -qxF "$datei" <<<"$liste" || echo "missing: $datei"
  done
}
pruefe "file list (dpkg-deb -c)" inhalt_pruefen

abhaengigkeiten_pruefen()
{
  local depends recommends p
  depends=$(dpkg-deb -f "$deb" Depends)
  recommends=$(dpkg-deb -f "$deb" Recommends)
  namen() { tr ',' '\n' <<<"$1" | awk '{print $1}'; }
  # By the stem: Debian 13's move to a 64-bit time_t renamed libraries such as libqt6core6
  # to libqt6core6t64.
  for p in fonts-dejavu-core libqt6widgets6 libqt6gui6 libqt6core6 libc6 libstdc++6; do
    grep -qxE "$(sed 's/[.+]/\\&/g' <<<"$p")(t64)?" <<<"$(namen "$depends")" ||
      echo "Depends lacks $p: $depends"
  done
  grep -qxF sox <<<"$(namen "$recommends")" || echo "Recommends lacks sox: $recommends"
}
pruefe "dependencies (dpkg-shlibdeps, fonts, sox)" abhaengigkeiten_pruefen

# Errors fail; warnings are shown (lintian's own summary) and left to be judged.
lintian_pruefen()
{
  local aus
  aus=$(lintian --fail-on error --display-level ">=warning" "$deb" 2>&1 |
          grep -v 'running with root privileges is not recommended') || true
  lintian --fail-on error --display-level ">=warning" "$deb" >/dev/null 2>&1 || { echo "$aus"; return 1; }
  [ -z "$aus" ] || echo "$aus" >&2
}
if lintian_aus=$(lintian_pruefen 2>"$tmp/lintian-warnungen"); then
  bestanden=$((bestanden + 1))
  echo "ok      lintian: no error"
else
  gescheitert=$((gescheitert + 1))
  echo "FAILED  lintian: errors"
  sed 's/^/        /' <<<"$lintian_aus"
fi
[ -s "$tmp/lintian-warnungen" ] && sed 's/^/        lintian: /' "$tmp/lintian-warnungen"

echo "package checks: $bestanden passed, $gescheitert failed"
((gescheitert == 0))
