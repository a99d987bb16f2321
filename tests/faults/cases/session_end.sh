# How the program ends other than by its close button: the session's signals close it as the
# user would, and a display that cannot be opened is named in one line.

# The position file in a form the program reads but never writes: a save rewrites it.
_compact_settings() { printf '{"X":%s,"Y":%s}' "$1" "$2" >"$SETTINGS_FILE"; }

# SIGTERM (logout), SIGHUP (terminal gone) and SIGINT (Ctrl+C) each save the position and end
# the program with 0.
case_signals_close() {
    local signal x=212 y=97
    for signal in TERM HUP INT; do
        _compact_settings "$x" "$y"
        start_program
        wait_window
        wait_position "$x,$y"
        alive "$PROGRAM_PID" || fail "the program ended: $(tail -3 "$CASE_DIR/program.log")"
        kill -s "$signal" "$PROGRAM_PID"
        wait_program_exit
        [ "$PROGRAM_STATUS" -eq 0 ] \
            || fail "SIG$signal ended the program with code $PROGRAM_STATUS: $(tail -3 "$CASE_DIR/program.log")"
        expect_settings_bytes "$x" "$y"
        note "SIG$signal: exit 0, position $x,$y saved"
        x=$((x + 40)) y=$((y + 30))
    done
}

# A display number with neither a socket nor a lock, so nothing answers there.
_free_display() {
    local n
    for ((n = 90; n < 400; n++)); do
        [ -e "/tmp/.X11-unix/X$n" ] || [ -e "/tmp/.X$n-lock" ] || { echo ":$n"; return 0; }
    done
    skip "no free display number"
}

_expect_display_named() {
    local display=$1 shown=$2 status=0
    rm -f "$SETTINGS_FILE"
    timeout 20 env -i PATH="$PATH" HOME="${HOME:-/root}" DISPLAY="$display" "$APP_DIR/Quorvane" \
        >"$CASE_DIR/out.log" 2>"$CASE_DIR/err.log" || status=$?
    [ "$status" -eq 1 ] || fail "DISPLAY='$display' ended the program with code $status: $(head -3 "$CASE_DIR/err.log")"
    [ ! -s "$CASE_DIR/out.log" ] || fail "DISPLAY='$display' wrote to stdout: $(head -3 "$CASE_DIR/out.log")"
    local lines
    lines=$(wc -l <"$CASE_DIR/err.log")
    [ "$lines" -eq 1 ] || fail "DISPLAY='$display' wrote $lines lines: $(head -5 "$CASE_DIR/err.log")"
    grep -qF -- "$shown" "$CASE_DIR/err.log" || fail "the line does not name '$shown': $(cat "$CASE_DIR/err.log")"
    [ ! -e "$SETTINGS_FILE" ] || fail "DISPLAY='$display' wrote a position file"
    note "DISPLAY='$display': $(cat "$CASE_DIR/err.log")"
}

case_display_unreachable() {
    local free
    free=$(_free_display)
    _expect_display_named "$free" "\"$free\""
    _expect_display_named "" "DISPLAY is not set"
    _expect_display_named "not a display" "\"not a display\""
}
