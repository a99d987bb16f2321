#!/usr/bin/env bash
# Builds the whole program and its tests for 64-bit Windows with mingw-w64 and a static Qt made
# from Debian's own source: build-windows/bin/Quorvane.exe, one self-contained executable
# (Qt, libstdc++ and winpthread linked in, icon, version block and manifest inside).
# Usage: scripts/build-windows.sh
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh build cross

build=build-windows
# A failed Qt build ends the script here (its own message is on stderr): an assignment alone
# carries the substitution's status, a command's prefix would not.
qt=$(scripts/build-qt-windows.sh | tail -1)
QUORVANE_QT_WINDOWS=$qt cmake --preset windows >/dev/null
cmake --build --preset windows

exe="$build/bin/Quorvane.exe"
[ -f "$exe" ] || { echo "no $exe was built" >&2; exit 1; }
# Nothing may be needed beside it but the system's own libraries.
if x86_64-w64-mingw32-objdump -p "$exe" | grep -iE "DLL Name: (libstdc|libgcc|libwinpthread|Qt6)"; then
    echo "$exe depends on a library that is not part of Windows" >&2
    exit 1
fi
echo "$exe: $(stat -c %s "$exe") bytes"
