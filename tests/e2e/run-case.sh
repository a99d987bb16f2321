#!/usr/bin/env bash
# Runs one end-to-end case against the built program in a private X session.
# Usage: run-case.sh CASE PROGRAM
# Exit code 0 passed, 1 failed, 77 skipped (a tool or a privilege is missing).
set -uo pipefail

here=$(cd "$(dirname "$0")" && pwd)
for part in "$here"/lib/*.sh "$here"/cases/*.sh; do
    # shellcheck source=/dev/null
    . "$part"
done

[ $# -eq 2 ] || { echo "usage: $0 CASE PROGRAM" >&2; exit 2; }
# ctest stops a case after 150 s; the case ends, cleaned up, before that.
CASE_BUDGET=120
guard_case_budget "$0" "$@"
CASE=$1
PROGRAM=$2
declare -F "case_$CASE" >/dev/null || { echo "unknown case: $CASE" >&2; exit 2; }
[ -x "$PROGRAM" ] || fail "no program at $PROGRAM"
require_tools Xvfb openbox xdotool wmctrl xprop import convert

session_begin
session_start_display
install_program
"case_$CASE"
echo "PASS: $CASE"
