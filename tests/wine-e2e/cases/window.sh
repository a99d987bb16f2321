# What a Windows user sees when starting Quorvane.exe.

case_window() {
    # Nothing but the executable is installed: no library lies beside it.
    [ "$(ls -A "$APP_DIR")" = "Quorvane.exe" ] || fail "the program's folder holds $(ls -A "$APP_DIR")"
    launch_exe
    [ "$(x xdotool getwindowname "$WID")" = "Quorvane" ] || fail "title is not Quorvane"
    [ "$WW" -eq 160 ] || fail "window is $WW wide, expected 160"
    x xprop -id "$WID" _NET_WM_STATE | grep -q _NET_WM_STATE_ABOVE \
        || fail "window is not kept above: $(x xprop -id "$WID" _NET_WM_STATE)"
    wait_for 20 _shows_dark_window_with_host || fail "no dark window with a host name: $(tr '\n' ';' <"$CASE_DIR/picture.txt")"
    note "picture: $(tr '\n' ' ' <"$CASE_DIR/picture.txt")"
}

_shows_dark_window_with_host() {
    take_window_picture "$CASE_DIR/window.png"
    describe_picture "$CASE_DIR/window.png" "$WW" >"$CASE_DIR/picture.txt"
    local background host hostx
    background=$(sed -n 's/^background=//p' "$CASE_DIR/picture.txt")
    read -r host hostx < <(sed -n 's/^host=//p' "$CASE_DIR/picture.txt")
    ((background >= 50 && host >= 10 && hostx >= WW / 2 - 4 && hostx <= WW / 2 + 4))
}
