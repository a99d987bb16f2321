#!/usr/bin/env bash
# The Wine runner's verdicts, with a stand-in `wine` that prints what it is given and then exits
# or is ended by a signal: the runner hands back the program's own status and its exact output,
# whatever GoogleTest's lines in it say. Only a SIGKILL right after the program's own last line
# said it ends with 0 becomes a pass.
# No set -e: every row runs, a failing runner status included, before the count of failures decides.
set -uo pipefail
runner=$(cd "$(dirname "$0")" && pwd)/run-under-wine.sh
bin=$(mktemp -d "${TMPDIR:-/tmp}/quorvane-wine-runner.XXXXXX")
trap 'rm -rf "$bin"' EXIT
cat >"$bin/wine" <<'FAKE'
#!/usr/bin/env bash
printf '%b' "$1"
case $2 in
    SIG*) kill -"${2#SIG}" $$ ;;
    *) exit "$2" ;;
esac
FAKE
chmod +x "$bin/wine"

passed='[==========] 3 tests from 1 test suite ran.\n[  PASSED  ] 3 tests.\n'
passed_crlf='[==========] 3 tests from 1 test suite ran.\r\n[  PASSED  ] 3 tests.\r\n'
mid_line='log: [  PASSED  ] 3 tests.\n'
failed='[  PASSED  ] 2 tests.\n[  FAILED  ] 1 test, listed below:\n[  FAILED  ] A.B\n'
cut_short='[ RUN      ] A.B\n'
ended="${passed}quorvane-test-exit-status: 0\n"
ended_crlf="${passed_crlf}quorvane-test-exit-status: 0\r\n"
ended_failing="${failed}quorvane-test-exit-status: 1\n"
ended_then_more="${ended}[ RUN      ] A.C\n"
ended_mid_line="${passed}log: quorvane-test-exit-status: 0\n"
faults=0
# what the stand-in prints, how it ends, the runner's expected status
while IFS='|' read -r output ending expected; do
    printed=$(PATH="$bin:$PATH" "$runner" "$output" "$ending" 2>/dev/null; echo "status $?")
    if [ "$printed" != "$(printf '%b' "$output"; echo "status $expected")" ]; then
        echo "FAIL: output '$output' ending '$ending': printed and status $(printf '%q' "$printed")," \
             "expected $expected"
        faults=$((faults + 1))
    fi
done <<CASES
$passed|SIGKILL|137
$passed_crlf|SIGKILL|137
$mid_line|SIGKILL|137
$passed|SIGTERM|143
$passed_crlf|SIGSEGV|139
$failed|SIGKILL|137
|SIGKILL|137
$passed|0|0
$passed_crlf|0|0
$failed|1|1
$cut_short|0|0
$passed|3|3
$ended|SIGKILL|0
$ended_crlf|SIGKILL|0
$ended|SIGTERM|143
$ended|0|0
$ended_failing|SIGKILL|137
$ended_failing|1|1
$ended_then_more|SIGKILL|137
$ended_mid_line|SIGKILL|137
CASES
((faults == 0)) && echo "PASS: the runner's verdicts"
((faults == 0))
