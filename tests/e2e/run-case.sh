#!/usr/bin/env bash
# Runs one case against the built program in a private X session: the end-to-end library, then
# the library and cases of each suite folder given (tests/e2e, tests/faults).
# Usage: run-case.sh BUDGET CASE PROGRAM SUITE_DIR...
#   BUDGET: the seconds the case may take; it then ends, cleaned up, inside ctest's limit.
# Exit code 0 passed, 1 failed, 77 skipped (a tool or a privilege is missing).
# No set -e: a case fails through fail() with its reason, and its clean-up runs whatever failed.
set -uo pipefail

here=$(cd "$(dirname "$0")" && pwd)
(($# >= 4)) || { echo "usage: $0 BUDGET CASE PROGRAM SUITE_DIR..." >&2; exit 2; }
CASE_BUDGET=$1
CASE=$2
PROGRAM=$3
parts=("$here"/lib/*.sh)
for suite in "${@:4}"; do
    suite=$(cd "$suite" && pwd)
    [ "$suite" = "$here" ] || parts+=("$suite"/lib/*.sh)
    parts+=("$suite"/cases/*.sh)
done
for part in "${parts[@]}"; do
    # shellcheck source=/dev/null
    . "$part"
done

guard_case_budget "$0" "$@"
declare -F "case_$CASE" >/dev/null || { echo "unknown case: $CASE" >&2; exit 2; }
[ -x "$PROGRAM" ] || fail "no program at $PROGRAM"
require_tools "${CASE_TOOLS[@]}"

session_begin
session_start_display
install_program
"case_$CASE"
echo "PASS: $CASE"
