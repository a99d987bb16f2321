# Each minimise trims the working set once. The trim advises the kernel over the process's own
# mappings (MADV_COLD, or MADV_PAGEOUT), so the first mapping of the executable is advised
# exactly once per trim; strace sees every such call.

# Counts the cold and page-out advice calls that covered the given address.
_advice_count() {
    awk -v target=$(( $1 )) '
        function hexvalue(s,    i, v) {
            v = 0
            for (i = 3; i <= length(s); i++) v = v * 16 + index("0123456789abcdef", substr(s, i, 1)) - 1
            return v
        }
        /madvise\(0x[0-9a-f]+, [0-9]+, MADV_(COLD|PAGEOUT)\)/ {
            match($0, /madvise\(0x[0-9a-f]+, [0-9]+/)
            split(substr($0, RSTART + 8, RLENGTH - 8), a, ", ")
            start = hexvalue(a[1]); if (start <= target && target < start + a[2]) n++
        }
        END { print n + 0 }' "$CASE_DIR/strace.log"
}

_trims_reach() { [ "$(_advice_count "$EXE_START")" -ge "$1" ]; }

case_minimise_trims_once() {
    require_tools strace
    launch strace -f --seccomp-bpf -qq -e trace=madvise -o "$CASE_DIR/strace.log"
    track_pid "$PROGRAM_PID"
    EXE_START=0x$(grep -m1 " $APP_DIR/Quorvane\$" "/proc/$PROGRAM_PID/maps" | cut -d- -f1)
    [ "$EXE_START" != 0x ] || fail "the executable's mappings are not in /proc/$PROGRAM_PID/maps"
    [ "$(_advice_count "$EXE_START")" -eq 0 ] || fail "trimmed before any minimise"
    local round
    for round in 1 2; do
        x xdotool windowminimize "$WID"
        wait_state Iconic
        wait_for 10 _trims_reach "$round" || fail "minimise $round did not trim"
        x wmctrl -i -a "$WID"
        wait_state Normal
    done
    close_window
    wait_program_exit
    [ "$PROGRAM_STATUS" -eq 0 ] || fail "closing ended the program with code $PROGRAM_STATUS"
    local trims
    trims=$(_advice_count "$EXE_START")
    [ "$trims" -eq 2 ] || fail "two minimises trimmed $trims times"
}
