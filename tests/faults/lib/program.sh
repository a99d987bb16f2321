# The program as the fault cases watch it: under strace, so that every file it opens is seen.
# A tick samples memory, so each tick opens /proc/meminfo; a network refresh reads resolv.conf.

# Sanitizer settings reach a sanitized program; a user's desktop adds nothing else.
# LeakSanitizer cannot run under ptrace, and these cases watch the program with strace.
program_env() {
    local vars=(DISPLAY="$DISPLAY_NAME" PATH="$PATH" HOME="${HOME:-/root}")
    local name
    for name in USER LOGNAME LANG LC_ALL XDG_RUNTIME_DIR UBSAN_OPTIONS; do
        [ -n "${!name:-}" ] && vars+=("$name=${!name}")
    done
    vars+=("ASAN_OPTIONS=${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0")
    printf '%s\n' "${vars[@]}"
}

CASE_TOOLS+=(strace)
TRACE_LOG=
TRACE_CALLS=openat   # the calls a case traces; a case may name more
TRACE_OPTIONS=()     # strace's further options (-ttt for time stamps)

# Starts the program behind the given prefix and strace, and waits for its settled window.
launch_traced() {
    TRACE_LOG="$CASE_DIR/trace.log"
    strace_prefix "$TRACE_LOG" -e trace="$TRACE_CALLS" -e signal=none "${TRACE_OPTIONS[@]}"
    start_program "$@" "${STRACE_PREFIX[@]}"
    wait_window
    wait_settled
}

# How often the program has opened the given path so far.
opened_count() {
    local n
    n=$(trace_lines "$TRACE_LOG" | grep -c -F -- "\"$1\"") || true
    echo "${n:-0}"
}

_opened_at_least() { [ "$(opened_count "$1")" -ge "$2" ]; }

# Waits until the path has been opened more than `count` times; fails with `why` otherwise.
expect_opened_beyond() {
    local path=$1 count=$2 why=$3
    wait_for 20 _opened_at_least "$path" $((count + 1)) \
        || fail "$why (opened $path $(opened_count "$path") times)"
}

# Waits until the path has been opened `more` times beyond now.
expect_opened_again() {
    expect_opened_beyond "$1" $(($(opened_count "$1") + $2 - 1)) "$3"
}

# The program is alive and its one-second tick still samples.
expect_ticking() {
    alive "$PROGRAM_PID" || fail "the program ended: $(tail -5 "$CASE_DIR/program.log")"
    expect_opened_again /proc/meminfo "${1:-3}" "the program stopped ticking"
    alive "$PROGRAM_PID" || fail "the program ended: $(tail -5 "$CASE_DIR/program.log")"
}

# Waits until the path has not been opened for a while: earlier requests are all served.
wait_opened_steady() {
    wait_steady 60 3 opened_count "$1" || fail "the program keeps opening $1"
}

# Closes the window: the program ends with 0 and leaves no temporary file beside its own.
close_expect_clean_exit() {
    close_window
    wait_program_exit
    [ "$PROGRAM_STATUS" -eq 0 ] \
        || fail "closing ended the program with code $PROGRAM_STATUS: $(tail -5 "$CASE_DIR/program.log")"
    local left
    left=$(find "$APP_DIR" -maxdepth 1 -name 'window_settings.json.*' -print)
    [ -z "$left" ] || fail "temporary files left beside the position file: $left"
}

# Moves the window by the window system and waits until it stands there.
move_window() {
    x xdotool windowmove "$WID" "$1" "$2"
    wait_position "$1,$2"
}

expect_settings_bytes() {
    cmp -s <(written_form "$1" "$2") "$SETTINGS_FILE" \
        || fail "window_settings.json should hold $1,$2, holds: $(head -c 200 "$SETTINGS_FILE" | od -c | head -4)"
}
