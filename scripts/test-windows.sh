#!/usr/bin/env bash
# Cross-compiles the Qt-free layers, their tests and the resource script for 64-bit Windows with
# mingw-w64, checks the resources the executable carries and runs the tests under Wine in a fresh
# prefix inside the build folder.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh cross

build=build-windows
cmake -S . -B "$build" -G Ninja -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake \
      -DQUORVANE_QT=OFF -DQUORVANE_BENCH=OFF
cmake --build "$build"

# The resource table of a built executable: icon group 32512, its ten images, version, manifest.
exe="$build/tests/windows/windows_tests.exe"
listing=$(wrestool -l "$exe")
for entry in "--type=14 --name=32512" "--type=16 --name=1" "--type=24 --name=1"; do
    grep -q -- "$entry " <<<"$listing" || { echo "missing resource: $entry" >&2; exit 1; }
done
icons=$(grep -c -- "--type=3 " <<<"$listing" || true)
[ "$icons" -eq 10 ] || { echo "expected 10 icon images, found $icons" >&2; exit 1; }

# A fresh prefix with a persistent server, booted before ctest: Wine's background services are
# started here with their output on /dev/null, so they never hold ctest's pipes open.
export WINEPREFIX="$PWD/$build/wineprefix" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
unset DISPLAY
wineserver -k >/dev/null 2>&1 || true
rm -rf "$WINEPREFIX"
mkdir -p "$WINEPREFIX"
wineserver -p </dev/null >/dev/null 2>&1
trap 'wineserver -k >/dev/null 2>&1 || true' EXIT
wineboot -i </dev/null >/dev/null 2>&1

# Wine takes the user locale from LANG, through the C library's locale of that name: a German
# one, built into the build folder, lets the separator test check real regional settings.
locales="$PWD/$build/locale"
mkdir -p "$locales"
if localedef -i de_DE -f UTF-8 "$locales/de_DE.UTF-8" >/dev/null 2>&1; then
    export LOCPATH="$locales" LANG=de_DE.UTF-8
fi

ctest --test-dir "$build" --output-on-failure --timeout 120 -j "$(nproc)"
