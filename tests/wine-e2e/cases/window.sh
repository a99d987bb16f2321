# What a Windows user sees when starting Quorvane.exe.

case_window() {
    # Nothing but the executable is installed: no library lies beside it.
    [ "$(ls -A "$APP_DIR")" = "Quorvane.exe" ] || fail "the program's folder holds $(ls -A "$APP_DIR")"
    launch_exe
    [ "$(x xdotool getwindowname "$WID")" = "Quorvane" ] || fail "title is not Quorvane"
    [ "$WW" -eq 160 ] || fail "window is $WW wide, expected 160"
    x xprop -id "$WID" _NET_WM_STATE | grep -q _NET_WM_STATE_ABOVE \
        || fail "window is not kept above: $(x xprop -id "$WID" _NET_WM_STATE)"
    wait_for 20 shows_dark_window_with_host || fail "no dark window with a host name: $(tr '\n' ';' <"$CASE_DIR/picture.txt")"
    note "picture: $(tr '\n' ' ' <"$CASE_DIR/picture.txt")"
}
