# The four gauges under Wine: Wine's processor counter and the memory status give arcs; Wine has
# no disk and no network counters, so those two gauges read 0 and show no arc.

_ring_colours() { sed -n 's/^ring=[0-9]* [0-9]* \([A-Za-z]*\) [0-9]*$/\1/p' "$CASE_DIR/picture.txt" | tr '\n' ' '; }

_shows_processor_and_memory_only() {
    read_window_picture
    local rings
    rings=$(_ring_colours)
    [[ $rings == *SkyBlue* || $rings == *Crimson* ]] || return 1
    [[ $rings != *Plum* && $rings != *Khaki* ]]
}

case_gauges() {
    launch_exe
    wait_for 20 _shows_processor_and_memory_only \
        || fail "gauges show rings: $(_ring_colours) ($(tr '\n' ';' <"$CASE_DIR/picture.txt"))"
    note "rings: $(_ring_colours)"
}
