# The program at a display scale of 200 %, in a prefix of its own: the window is 320 physical
# pixels wide, and the position file holds physical pixels, as the screens' bounds are.

_expect_start_placement() {
    local top=$(((SCREEN_H - WH) / 2))
    # A window taller than the screen keeps its top, with the caption buttons, on the screen.
    ((WH > SCREEN_H)) && top=0
    [ "$WX,$WY" = "$(((SCREEN_W - WW) / 2)),$top" ] \
        || fail "window ${WW}x$WH started at $WX,$WY, expected $(((SCREEN_W - WW) / 2)),$top"
}

case_round_trip_at_200_percent() {
    use_private_prefix set_log_pixels 192
    launch_exe
    [ "$WW" -eq 320 ] || fail "window is $WW physical pixels wide at 200 %, expected 320"
    _expect_start_placement
    # Odd coordinates: half of them is no whole logical pixel, so a file in logical pixels shows.
    x xdotool windowmove "$WID" 301 143
    wait_position 301,143
    close_window
    wait_program_exit
    [ "$PROGRAM_STATUS" -eq 0 ] || fail "closing ended the program with code $PROGRAM_STATUS"
    cmp -s <(written_form 301 143) "$SETTINGS_FILE" \
        || fail "window_settings.json holds $(od -c "$SETTINGS_FILE" | head -5)"
    launch_exe
    [ "$WX,$WY,$WW" = "301,143,320" ] || fail "next start placed the window at $WX,$WY, ${WW} wide"
}
