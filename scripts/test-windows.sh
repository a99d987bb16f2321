#!/usr/bin/env bash
# The Windows stage: builds the whole program and its tests for 64-bit Windows
# (scripts/build-windows.sh), checks the resources the executable carries, and runs under Wine
# in a fresh prefix inside the build folder the Windows layer's tests, the Qt layers' tests and
# the program itself in Xvfb with openbox.
set -euo pipefail
cd "$(dirname "$0")/.."
start=$SECONDS
scripts/install-deps.sh build test cross

# The whole program needs the static Qt for Windows (scripts/build-qt-windows.sh). Where it is
# not built yet, scripts/build-windows.sh builds it first when the machine has at least 6 CPUs:
# it took 110 to 140 CPU-minutes, half an hour on 6 loaded CPUs but over an hour on 2, which with
# the rest of the test command would come near CI's limit. On a smaller machine the stage builds
# and runs the Qt-free Windows layers and their tests only, and says so.
if scripts/build-qt-windows.sh --cached >/dev/null || (($(nproc) >= 6)); then
    scripts/build-windows.sh
    preset=windows
else
    echo "Qt for Windows is not built here, and $(nproc) CPUs would take too long to build it" \
         "(scripts/build-qt-windows.sh builds it once): the Windows stage covers the Qt-free layers only"
    preset=windows-layers
    cmake --preset "$preset"
    cmake --build --preset "$preset"
fi

build=build-$preset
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

# The cases that show Quorvane.exe on a display run first: the unit tests run without one, and
# after them the program's windows did not appear in the shared prefix (Wine keeps the desktop
# that the prefix's first windowed program made).
export CTEST_PARALLEL_LEVEL=$(nproc)
ctest --preset "$preset" -L wine-e2e
ctest --preset "$preset" -LE wine-e2e
echo "Windows stage passed in $((SECONDS - start)) s"
