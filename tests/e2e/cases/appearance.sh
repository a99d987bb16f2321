# What the window is and what it shows.

launch() {
    start_program "$@"
    wait_window
    wait_settled
}

case_window() {
    launch
    [ "$(x xdotool getwindowname "$WID")" = "Quorvane" ] || fail "title is not Quorvane"
    [ "$WW" -eq 160 ] || fail "window is $WW wide, expected 160"
    x xprop -id "$WID" _NET_WM_STATE | grep -q _NET_WM_STATE_ABOVE \
        || fail "window is not kept above: $(x xprop -id "$WID" _NET_WM_STATE)"
    # Not resizable: the window asks for one size as both its least and its greatest.
    local hints
    hints=$(x xprop -id "$WID" WM_NORMAL_HINTS)
    grep -q "minimum size: 160 by $WH" <<<"$hints" && grep -q "maximum size: 160 by $WH" <<<"$hints" \
        || fail "window can be resized: $hints"
}

# Under load every gauge has an arc: the four rings stand one gauge cell (85 px) apart, centred,
# each in its own colour or in crimson when its load is above 80 percent.
_shows_dashboard() {
    shows_dark_window_with_host || return 1
    local -a tops=() xs=() colours=()
    local top topx colour count
    while read -r top topx colour count; do
        ((count >= 3)) || continue
        tops+=("$top") xs+=("$topx") colours+=("$colour")
    done < <(sed -n 's/^ring=//p' "$CASE_DIR/picture.txt")
    [ ${#tops[@]} -eq 4 ] || return 1
    local expected=(PaleGreen SkyBlue Plum Khaki) i
    for i in 0 1 2 3; do
        [[ ${colours[i]} == "${expected[i]}" || ${colours[i]} == Crimson ]] || return 1
        ((xs[i] >= WW / 2 - 8 && xs[i] <= WW / 2 + 8)) || return 1
        ((i == 0)) || (( tops[i] - tops[i - 1] >= 83 && tops[i] - tops[i - 1] <= 87)) || return 1
    done
}

case_dashboard_picture() {
    make_network_pair
    start_processor_load
    start_disk_load
    start_network_load
    launch ip netns exec "$LOAD_NS"
    wait_for 20 _shows_dashboard || {
        cp "$CASE_DIR/window.png" "${TMPDIR:-/tmp}/quorvane-e2e-dashboard-$$.png"
        fail "the window does not show the dashboard: $(tr '\n' ';' <"$CASE_DIR/picture.txt")" \
            "(picture kept in ${TMPDIR:-/tmp}/quorvane-e2e-dashboard-$$.png)"
    }
    note "picture: $(tr '\n' ' ' <"$CASE_DIR/picture.txt")"
}
