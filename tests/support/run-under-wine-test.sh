#!/usr/bin/env bash
# The Wine runner's verdicts, with a stand-in `wine` that prints what it is given and then exits
# or is ended by a signal: the runner hands back the program's own status and its exact output,
# whatever GoogleTest's lines in it say.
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
CASES
((faults == 0)) && echo "PASS: the runner's verdicts"
((faults == 0))
