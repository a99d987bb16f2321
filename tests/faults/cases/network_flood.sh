# A flood of address changes inside a namespace of the case's own: the one-second tick keeps
# time during and after it, the last change is still shown 1.5 s after it, and memory comes
# back to its level. Reports ticks a second and RSS before, at the peak and after.

FLOOD_ROUNDS=60      # at most this many rounds of 2 x 200 address changes ...
FLOOD_SECONDS=20     # ... and no longer than this

_now() { date +%s.%N; }
_rss() { awk '$1 == "VmRSS:" { print $2 }' "/proc/$PROGRAM_PID/status" 2>/dev/null; }

# Opens of a path in the trace between two times (strace -ttt stamps each line first).
_opened_between() {
    trace_lines "$TRACE_LOG" | awk -v path="\"$1\"" -v from="$2" -v to="$3" \
        'index($0, path) && $1 + 0 >= from && $1 + 0 < to { n++ } END { print n + 0 }'
}
# The time of the first open of a path at or after a time; empty when none yet. The threads'
# files follow each other, not the clock: the earliest of all matches is the first.
_first_open_after() {
    trace_lines "$TRACE_LOG" | awk -v path="\"$1\"" -v from="$2" \
        'index($0, path) && $1 + 0 >= from && (first == "" || $1 + 0 < first + 0) { first = $1 }
         END { if (first != "") print first }'
}
_refreshed_after() { [ -n "$(_first_open_after /etc/resolv.conf "$1")" ]; }

_flood_batch() {
    local op=$1 i
    for i in $(seq 10 209); do echo "addr $op 198.51.100.$i/32 dev qv0"; done
}

_sample_rss() {
    while alive "$PROGRAM_PID"; do
        _rss >>"$CASE_DIR/rss.log"
        sleep 0.25
    done
}

_rate() { awk -v n="$1" -v from="$2" -v to="$3" 'BEGIN { printf "%.2f", n / (to - from) }'; }

case_network_flood() {
    make_network_pair
    TRACE_OPTIONS=(-ttt)
    launch_traced ip netns exec "$LOAD_NS"
    expect_ticking 2
    wait_opened_steady /etc/resolv.conf

    local quiet_from rss_before
    quiet_from=$(_now)
    expect_ticking 5
    local flood_from
    flood_from=$(_now)
    rss_before=$(_rss)
    _sample_rss &
    track_pid $!
    local round changes=0 deadline
    deadline=$(awk -v t="$flood_from" -v s="$FLOOD_SECONDS" 'BEGIN { printf "%d", t + s }')
    for ((round = 0; round < FLOOD_ROUNDS && $(date +%s) < deadline; round++)); do
        _flood_batch add | ip -n "$LOAD_NS" -batch - || fail "address burst failed"
        _flood_batch del | ip -n "$LOAD_NS" -batch - || fail "address burst failed"
        changes=$((changes + 400))
    done
    local flood_to
    flood_to=$(_now)
    alive "$PROGRAM_PID" || fail "the program ended during the flood: $(tail -5 "$CASE_DIR/program.log")"

    # Once the flood's refreshes are done, one address that stays: its refresh comes 1.5 s
    # after it (the stamp is taken before the change, so the change is no earlier).
    wait_opened_steady /etc/resolv.conf
    local changed due
    changed=$(_now)
    ip -n "$LOAD_NS" addr add 198.51.100.250/32 dev qv0 || fail "cannot add the last address"
    due=$(awk -v t="$changed" 'BEGIN { printf "%.6f", t + 1.5 }')
    wait_for 15 _refreshed_after "$changed" \
        || fail "the address added after the flood was never refreshed "
    local refreshed lateness
    refreshed=$(_first_open_after /etc/resolv.conf "$changed")
    lateness=$(awk -v r="$refreshed" -v t="$changed" 'BEGIN { printf "%.2f", r - t }')

    # From two seconds after the flood (its last refreshes) until ten ticks later.
    local after_from after_to rss_after
    after_from=$(awk -v t="$flood_to" 'BEGIN { printf "%.6f", t + 2 }')
    expect_ticking 10
    after_to=$(_now)
    rss_after=$(_rss)
    local peak
    peak=$(sort -n "$CASE_DIR/rss.log" | tail -1)

    local before_rate during_rate after_rate flood_rate refreshes
    before_rate=$(_rate "$(_opened_between /proc/meminfo "$quiet_from" "$flood_from")" "$quiet_from" "$flood_from")
    during_rate=$(_rate "$(_opened_between /proc/meminfo "$flood_from" "$flood_to")" "$flood_from" "$flood_to")
    after_rate=$(_rate "$(_opened_between /proc/meminfo "$after_from" "$after_to")" "$after_from" "$after_to")
    flood_rate=$(_rate "$changes" "$flood_from" "$flood_to")
    refreshes=$(_opened_between /etc/resolv.conf "$flood_from" "$after_to")
    note "flood: $changes address changes in $(awk -v a="$flood_from" -v b="$flood_to" 'BEGIN { printf "%.1f", b - a }') s ($flood_rate a second), $refreshes network refreshes during it and after"
    note "ticks a second: before $before_rate, during $during_rate, after $after_rate"
    note "RSS: before $rss_before kB, peak $peak kB, after $rss_after kB; the last change refreshed ${lateness} s after it"

    # Refreshes that fall due together share a snapshot: at most about ten a second.
    local most
    most=$(awk -v a="$flood_from" -v b="$after_to" 'BEGIN { printf "%d", 10 * (b - a) + 5 }')
    ((refreshes <= most)) || fail "$changes changes cost $refreshes snapshots (at most $most expected)"
    # The flood's own work (ip, the kernel, the program's reading of every message) shares the
    # machine's cores with the tick, so on a loaded machine ticks slow somewhat during it; timers
    # piling up per change slow them far more, and go on slowing them after it.
    awk -v r="$during_rate" 'BEGIN { exit !(r >= 0.5) }' || fail "the ticks fell to $during_rate a second during the flood"
    awk -v r="$after_rate" 'BEGIN { exit !(r >= 0.8) }' || fail "the ticks fell to $after_rate a second after the flood"
    awk -v l="$lateness" 'BEGIN { exit !(l >= 1.5 && l < 4) }' || fail "the last change was refreshed ${lateness} s after it"
    ((rss_after <= rss_before + 4096)) || fail "RSS did not come back: $rss_before kB before, $rss_after kB after"
    close_expect_clean_exit
}
