#!/usr/bin/env bash
# Runs that start together reap a dead run's record once: eight clean-ups race over one record
# of an ended run and one of a running one. The dead run's folder goes, exactly one of them says
# so, none reports an error, and the running owner's record and folder stay.
# No set -e: each expectation is checked and reported, then the count of failures decides.
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
scratch=$(mktemp -d "${TMPDIR:-/tmp}/quorvane-records-test.XXXXXX")
trap 'kill "$sleeper" 2>/dev/null; rm -rf "$scratch"' EXIT
export TMPDIR=$scratch
# shellcheck source=lib/session.sh
. "$here/lib/session.sh"
mkdir -p "$E2E_RECORDS"

true &
dead=$!
wait "$dead"
sleep 600 &
sleeper=$!
mkdir "$scratch/quorvane-e2e.dead" "$scratch/quorvane-e2e.alive"
printf 'owner %s 1\ndir %s\n' "$dead" "$scratch/quorvane-e2e.dead" >"$E2E_RECORDS/$dead.run"
printf 'owner %s %s\ndir %s\n' "$sleeper" "$(_start_time "$sleeper")" "$scratch/quorvane-e2e.alive" \
    >"$E2E_RECORDS/$sleeper.run"

cleanups=()
for i in $(seq 8); do
    _clean_leftovers >"$scratch/out.$i" 2>"$scratch/err.$i" &
    cleanups+=($!)
done
wait "${cleanups[@]}"

faults=0
check() { "$@" || { echo "FAIL: $*"; faults=$((faults + 1)); }; }
check test ! -e "$scratch/quorvane-e2e.dead"
check test -d "$scratch/quorvane-e2e.alive"
check test -f "$E2E_RECORDS/$sleeper.run"
check test -z "$(ls "$E2E_RECORDS" | grep -vx "$sleeper.run")"
check test "$(cat "$scratch"/out.* | grep -c "removing what an earlier run (pid $dead) left")" -eq 1
check test -z "$(cat "$scratch"/err.*)"
cat "$scratch"/err.* >&2
exit $((faults > 0))
