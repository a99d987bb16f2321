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
        END { print n + 0 }' < <(trace_lines "$CASE_DIR/strace.log")
}

_trims_reach() { [ "$(_advice_count "$EXE_START")" -ge "$1" ]; }

# Share of the window's area, as the screen shows it, in the window's dark grey (percent).
_window_area_dark() {
    x import -window root -crop "${WW}x${WH}+${WX}+${WY}" +repage "$CASE_DIR/area.png" || return 1
    background_share "$CASE_DIR/area.png"
}
_area_shows_window() { local dark; dark=$(_window_area_dark) && ((dark >= 50)); }
_area_shows_no_window() { local dark; dark=$(_window_area_dark) && ((dark < 5)); }

case_minimise_trims_once() {
    require_tools strace
    strace_prefix "$CASE_DIR/strace.log" -e trace=madvise
    launch "${STRACE_PREFIX[@]}"
    track_pid "$PROGRAM_PID"
    EXE_START=0x$(grep -m1 " $APP_DIR/Quorvane\$" "/proc/$PROGRAM_PID/maps" | cut -d- -f1)
    [ "$EXE_START" != 0x ] || fail "the executable's mappings are not in /proc/$PROGRAM_PID/maps"
    [ "$(_advice_count "$EXE_START")" -eq 0 ] || fail "trimmed before any minimise"
    read_geometry
    local round
    for round in 1 2; do
        x xdotool windowminimize "$WID"
        wait_state Iconic
        wait_for 10 _trims_reach "$round" || fail "minimise $round did not trim"
        # Unmapped, the window's area shows the screen's own background: a dark area later
        # can only be the program's painting after the restore.
        wait_for 10 _area_shows_no_window || fail "minimised, the window's area still shows it"
        x wmctrl -i -a "$WID"
        wait_state Normal
        # The manager's state comes before the window is mapped again, and the program paints
        # only after it has handled the state it was told: once it has painted, the next
        # minimise is a change of its own and not merged with this restore.
        wait_for 10 _area_shows_window || fail "restore $round was not painted by the program"
    done
    close_window
    wait_program_exit
    [ "$PROGRAM_STATUS" -eq 0 ] || fail "closing ended the program with code $PROGRAM_STATUS"
    local trims
    trims=$(_advice_count "$EXE_START")
    [ "$trims" -eq 2 ] || fail "two minimises trimmed $trims times"
}
