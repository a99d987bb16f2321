#!/usr/bin/env bash
# Runs a Windows test program under Wine for ctest. Its output passes unchanged and its own exit
# status is the verdict. One exception: Wine's server may SIGKILL a program in the moment it
# ends (seen on loaded machines), so a SIGKILL counts as the status the program's own last line
# gave (tests/support/TestExit.h) when that line says 0; a kill at any other point fails.
# No set -e: the program's status is read after it, whatever it is.
set -uo pipefail
exit_line='quorvane-test-exit-status: 0'
output=$(mktemp "${TMPDIR:-/tmp}/quorvane-wine-run.XXXXXX")
trap 'rm -f "$output"' EXIT
# Into a file, not a pipe: a Wine service that the run starts keeps its copy of the descriptor,
# and a pipe would not end while it runs.
env WINEDEBUG="${WINEDEBUG:--all}" wine "$@" >"$output"
status=$?
cat -- "$output"
if ((status == 128 + 9)) && [ "$(tail -n 1 "$output" | tr -d '\r')" = "$exit_line" ]; then
    echo "run-under-wine: Wine killed the program after it had ended with status 0" >&2
    exit 0
fi
exit "$status"
