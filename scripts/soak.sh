#!/usr/bin/env bash
# Runs the program for a long time under load: network churn in a namespace of its own (links
# and addresses coming and going), a busy processor and direct disk writes. Samples the
# program's resident memory every 10 s and reports its growth and any crash.
# Usage: scripts/soak.sh [SECONDS] [PROGRAM]     (default an hour, the program of build-soak)
# Needs root (network namespaces), Xvfb, openbox, xdotool, wmctrl, xprop, ip and ping.
# No set -e: a failed sample or load step is reported in the summary, not an end to the soak.
set -uo pipefail
cd "$(dirname "$0")/.."
root=$PWD
duration=${1:-3600}
PROGRAM=${2:-}
if [ -z "$PROGRAM" ]; then
    cmake -S . -B build-soak -G Ninja -DQUORVANE_BENCH=OFF -DQUORVANE_TESTS=OFF >/dev/null \
        && cmake --build build-soak --target Quorvane >/dev/null || { echo "build failed" >&2; exit 1; }
    PROGRAM=$root/build-soak/bin/Quorvane
fi

for part in "$root"/tests/e2e/lib/*.sh; do
    # shellcheck source=/dev/null
    . "$part"
done
CASE=soak
require_tools Xvfb openbox xdotool wmctrl xprop ip ping

# Every few seconds: a second veth pair appears with addresses and goes again, a batch of
# addresses comes and goes on the first, and the first link goes down and up.
start_network_churn() {
    (
        local round=0 i
        while :; do
            ip link add qv2 netns "$LOAD_NS" type veth peer name qv3 netns "$PEER_NS" 2>/dev/null
            ip -n "$LOAD_NS" addr add 192.0.2.$((10 + round % 200))/24 dev qv2 2>/dev/null
            ip -n "$LOAD_NS" link set qv2 up 2>/dev/null
            for i in $(seq 20 59); do echo "addr add 198.51.100.$i/32 dev qv0"; done \
                | ip -n "$LOAD_NS" -batch - 2>/dev/null
            sleep 1
            for i in $(seq 20 59); do echo "addr del 198.51.100.$i/32 dev qv0"; done \
                | ip -n "$LOAD_NS" -batch - 2>/dev/null
            ip -n "$LOAD_NS" link set qv0 down
            sleep 0.5
            ip -n "$LOAD_NS" link set qv0 up
            ip -n "$LOAD_NS" link delete qv2 2>/dev/null
            round=$((round + 1))
            sleep 2
        done
    ) &
    track_pid $!
}

rss_kb() { awk '/^VmRSS:/ { print $2 }' "/proc/$PROGRAM_PID/status" 2>/dev/null; }

session_begin
session_start_display
install_program
make_network_pair
start_processor_load
start_disk_load
start_network_load
start_program ip netns exec "$LOAD_NS"
wait_window
start_network_churn

samples="$CASE_DIR/rss.txt"
warmup=$((duration / 10 < 60 ? duration / 10 : 60))
start=$SECONDS
first="" crashed=""
while ((SECONDS - start < duration)); do
    sleep 10
    if ended "$PROGRAM_PID"; then
        crashed=yes
        break
    fi
    kb=$(rss_kb)
    echo "$((SECONDS - start)) $kb" >>"$samples"
    if [ -z "$first" ] && ((SECONDS - start >= warmup)); then first=$kb; fi
done

echo "soak: $((SECONDS - start)) s of $duration s, program $PROGRAM"
if [ -n "$crashed" ]; then
    wait "$LAUNCH_PID"; status=$?
    echo "soak: CRASH: the program ended with status $status after $((SECONDS - start)) s"
    tail -20 "$CASE_DIR/program.log"
    exit 1
fi
last=$(tail -1 "$samples" | cut -d' ' -f2)
peak=$(sort -k2 -n "$samples" | tail -1 | cut -d' ' -f2)
low=$(sort -k2 -n "$samples" | head -1 | cut -d' ' -f2)
first=${first:-$(head -1 "$samples" | cut -d' ' -f2)}
echo "soak: RSS after ${warmup} s warm-up ${first} kB, at the end ${last} kB, growth $((last - first)) kB;" \
     "lowest ${low} kB, highest ${peak} kB, $(wc -l <"$samples") samples"
close_window
wait_program_exit
echo "soak: closed with status $PROGRAM_STATUS"
cp "$samples" "${TMPDIR:-/tmp}/quorvane-soak-rss.txt"
echo "soak: samples kept in ${TMPDIR:-/tmp}/quorvane-soak-rss.txt"
[ "$PROGRAM_STATUS" -eq 0 ]
