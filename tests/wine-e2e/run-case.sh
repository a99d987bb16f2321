#!/usr/bin/env bash
# Runs one case against the Windows program under Wine in a private X session, with the shared
# session and window functions of the native end-to-end cases.
# Usage: run-case.sh CASE PROGRAM.exe      (WINEPREFIX names a booted prefix)
# Exit code 0 passed, 1 failed, 77 skipped (a tool is missing).
# No set -e: a case fails through fail() with its reason, and its clean-up runs whatever failed.
set -uo pipefail

here=$(cd "$(dirname "$0")" && pwd)
for part in "$here"/../e2e/lib/*.sh "$here"/lib/*.sh "$here"/cases/*.sh; do
    # shellcheck source=/dev/null
    . "$part"
done
# Wine starts a program slowly, the more so when several start at once in one prefix: the case
# has longer than a native one, still inside ctest's limit of 300 s.
CASE_BUDGET=240
guard_case_budget "$0" "$@"

[ $# -eq 2 ] || { echo "usage: $0 CASE PROGRAM.exe" >&2; exit 2; }
CASE=$1
PROGRAM=$2
declare -F "case_$CASE" >/dev/null || { echo "unknown case: $CASE" >&2; exit 2; }
[ -f "$PROGRAM" ] || fail "no program at $PROGRAM"
[ -n "${WINEPREFIX:-}" ] && [ -d "$WINEPREFIX" ] || fail "WINEPREFIX names no prefix"
require_tools wine Xvfb openbox xdotool wmctrl xprop import convert

session_begin
session_start_display
install_exe
"case_$CASE"
echo "PASS: $CASE"
