# The position file beside the program: written on close, used at the next start.

case_position_round_trip() {
    launch
    x xdotool windowmove "$WID" 212 97
    wait_position 212,97
    close_window
    wait_program_exit
    [ "$PROGRAM_STATUS" -eq 0 ] || fail "closing ended the program with code $PROGRAM_STATUS"
    [ -f "$SETTINGS_FILE" ] || fail "no window_settings.json beside the program"
    cmp -s <(written_form 212 97) "$SETTINGS_FILE" \
        || fail "window_settings.json holds $(od -c "$SETTINGS_FILE" | head -5)"
    launch
    [ "$WX,$WY" = "212,97" ] || fail "next start placed the window at $WX,$WY, saved 212,97"
}

# A file that cannot place the window, or none, centres it.
_expect_centred_with() {
    launch
    is_centred || fail "window at $WX,$WY (${WW}x$WH) is not centred"
}

case_centres_without_file() { _expect_centred_with; }

case_centres_off_screen() {
    written_form 5000 3000 >"$SETTINGS_FILE"
    _expect_centred_with
}

case_centres_rubbish() {
    printf '{"X": 40, "Y": 30,, rubbish' >"$SETTINGS_FILE"
    _expect_centred_with
}

# A saved corner near the screen's far edges, which the window manager corrects at the first
# show so that part of the window stays in sight: the next close saves where the window stood,
# not where it was asked to stand.
case_position_corrected_by_wm() {
    local saved
    for saved in "$((SCREEN_W - 1)),$((SCREEN_H - 1))" "$((SCREEN_W - 1)),100" "100,$((SCREEN_H - 1))"; do
        written_form "${saved%,*}" "${saved#*,}" >"$SETTINGS_FILE"
        launch
        [ "$WX,$WY" != "$saved" ] || fail "the window manager left the window at $saved: nothing to correct"
        close_window
        wait_program_exit
        [ "$PROGRAM_STATUS" -eq 0 ] || fail "closing ended the program with code $PROGRAM_STATUS"
        cmp -s <(written_form "$WX" "$WY") "$SETTINGS_FILE" \
            || fail "saved $saved, shown at $WX,$WY, the file holds $(tr -d '\r\n ' <"$SETTINGS_FILE")"
        note "saved $saved, shown and saved at $WX,$WY"
    done
}
