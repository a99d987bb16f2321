# The display going away under the running program: it ends with an error, as it must, but
# keeps where the window last stood.

# The pid of the Xvfb this case started (a child of the runner, as the session starts it).
_display_server_pid() {
    ps -o pid=,comm= --ppid $$ | awk '$2 == "Xvfb" { print $1 }'
}

case_display_lost_keeps_the_last_move() {
    written_form 212 97 >"$SETTINGS_FILE"
    launch_traced
    move_window 431 263
    # The program has taken in the move once its tick has run twice since the window stood there.
    expect_opened_again /proc/meminfo 2 "the program stopped ticking"
    local server
    server=$(_display_server_pid)
    [[ $server =~ ^[0-9]+$ ]] || fail "not one Xvfb among the case's processes: '$server'"
    kill -TERM "$server"
    wait_program_exit
    [ "$PROGRAM_STATUS" -ne 0 ] || fail "the program ended with 0 when its display went away"
    expect_settings_bytes 431 263
    note "display gone: exit $PROGRAM_STATUS, $(grep -m1 -i x11 "$CASE_DIR/program.log")"
}
