#!/usr/bin/env bash
# Runs a Windows test program under Wine for ctest: the program's output, then its exit status.
# Wine's server ends a process with SIGKILL when it has not gone a moment after it began to
# exit; on a loaded machine that can meet a test program that has already printed its results.
# Such an end counts as what GoogleTest printed: a pass only when every test passed.
set -uo pipefail
output=$(env WINEDEBUG="${WINEDEBUG:--all}" wine "$@" 2>&1)
status=$?
printf '%s\n' "$output"
if ((status == 128 + 9)) &&
    grep -Eq '^\[  PASSED  \] [0-9]+ tests?\.' <<<"$output" &&
    ! grep -q '^\[  FAILED  \]' <<<"$output"; then
    echo "(Wine ended the program with SIGKILL after all its tests passed)" >&2
    exit 0
fi
exit "$status"
