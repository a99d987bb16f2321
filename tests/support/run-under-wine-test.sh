#!/usr/bin/env bash
# The Wine runner's verdicts, with a stand-in `wine` that prints GoogleTest's summary lines and
# then exits or kills itself: only a SIGKILL after a summary of all tests passed becomes a pass.
set -uo pipefail
runner=$(cd "$(dirname "$0")" && pwd)/run-under-wine.sh
bin=$(mktemp -d "${TMPDIR:-/tmp}/quorvane-wine-runner.XXXXXX")
trap 'rm -rf "$bin"' EXIT
cat >"$bin/wine" <<'FAKE'
#!/usr/bin/env bash
printf '%b' "$1"
case $2 in
    kill) kill -KILL $$ ;;
    *) exit "$2" ;;
esac
FAKE
chmod +x "$bin/wine"

passed='[==========] 3 tests from 1 test suite ran.\n[  PASSED  ] 3 tests.\n'
one_passed='[  PASSED  ] 1 test.\n'
failed='[  PASSED  ] 2 tests.\n[  FAILED  ] 1 test, listed below:\n[  FAILED  ] A.B\n'
cut_short='[ RUN      ] A.B\n'
faults=0
# output, how the stand-in ends, the runner's expected status
while IFS='|' read -r output ending expected; do
    PATH="$bin:$PATH" "$runner" "$output" "$ending" >/dev/null 2>&1
    status=$?
    if ((status != expected)); then
        echo "FAIL: output '$output' ending '$ending': status $status, expected $expected"
        faults=$((faults + 1))
    fi
done <<CASES
$passed|kill|0
$one_passed|kill|0
$failed|kill|137
$cut_short|kill|137
|kill|137
$passed|1|1
$failed|1|1
$passed|0|0
$cut_short|0|0
CASES
((faults == 0)) && echo "PASS: the runner's verdicts"
((faults == 0))
