# The position file beside Quorvane.exe: written on close, by the window's own close button or
# by a close request from outside, and used at the next start.

# Moves the window, closes it the given way and checks the exact file, then starts again.
_round_trip() {
    local how=$1 px=$2 py=$3
    launch_exe
    x xdotool windowmove "$WID" "$px" "$py"
    wait_position "$px,$py"
    case $how in
        button) click_caption_button close ;;
        request) close_window ;;
    esac
    wait_program_exit
    [ "$PROGRAM_STATUS" -eq 0 ] || fail "closing ($how) ended the program with code $PROGRAM_STATUS"
    [ -f "$SETTINGS_FILE" ] || fail "no window_settings.json beside Quorvane.exe after closing ($how)"
    cmp -s <(written_form "$px" "$py") "$SETTINGS_FILE" \
        || fail "window_settings.json holds $(od -c "$SETTINGS_FILE" | head -5)"
    launch_exe
    [ "$WX,$WY" = "$px,$py" ] || fail "next start placed the window at $WX,$WY, saved $px,$py"
}

case_close_button_round_trip() { _round_trip button 212 97; }

case_close_request_round_trip() { _round_trip request 301 143; }

_expect_centred() {
    launch_exe
    is_centred || fail "window at $WX,$WY (${WW}x$WH) is not centred"
}

case_centres_without_file() { _expect_centred; }

case_centres_off_screen() {
    written_form 5000 3000 >"$SETTINGS_FILE"
    _expect_centred
}

case_centres_rubbish() {
    printf '{"X": 40, "Y": 30,, rubbish' >"$SETTINGS_FILE"
    _expect_centred
}

case_drag_moves_window() {
    launch_exe
    expect_drag_moves_window
}
