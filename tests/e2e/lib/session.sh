# One private X session per case: Xvfb on a free display, openbox as window manager, and the
# processes the case starts. Everything started here is stopped by session_cleanup (EXIT trap).

E2E_SKIP=77
SCREEN_W=1280
SCREEN_H=800
_session_pids=()
_session_cleanups=()

skip() { echo "SKIP: $*"; exit "$E2E_SKIP"; }
fail() { echo "FAIL: $*" >&2; exit 1; }
note() { echo "-- $*"; }

require_tools() {
    local tool
    for tool in "$@"; do
        command -v "$tool" >/dev/null 2>&1 || skip "$tool is not installed"
    done
}

# Polls a command every 0.1 s until it succeeds or the limit (seconds) is reached.
wait_for() {
    local limit=$1; shift
    local tries=$((limit * 10))
    while ((tries-- > 0)); do
        "$@" && return 0
        sleep 0.1
    done
    return 1
}

# Remembers a process to stop at the end; the first remembered is stopped last.
track_pid() { _session_pids+=("$1"); }

# Remembers a command to run at the end, after the processes are stopped.
track_cleanup() { _session_cleanups+=("$*"); }

# True while the process exists and has not ended (a zombie has ended).
alive() {
    local state
    state=$(ps -o stat= -p "$1" 2>/dev/null) || return 1
    [[ $state != Z* ]]
}
ended() { ! alive "$1"; }

stop_pid() {
    local pid=$1
    alive "$pid" || { wait "$pid" 2>/dev/null; return 0; }
    kill -TERM "$pid" 2>/dev/null
    wait_for 3 ended "$pid" || kill -KILL "$pid" 2>/dev/null
    wait "$pid" 2>/dev/null || true
}

session_cleanup() {
    local i
    for ((i = ${#_session_pids[@]} - 1; i >= 0; i--)); do
        stop_pid "${_session_pids[i]}"
    done
    for ((i = ${#_session_cleanups[@]} - 1; i >= 0; i--)); do
        eval "${_session_cleanups[i]}" >/dev/null 2>&1 || true
    done
    [ -n "${CASE_DIR:-}" ] && rm -rf "$CASE_DIR"
}

# Makes the case's private folder ($CASE_DIR) and installs the clean-up.
session_begin() {
    CASE_DIR=$(mktemp -d "${TMPDIR:-/tmp}/quorvane-e2e.XXXXXX")
    trap session_cleanup EXIT
    trap 'exit 130' INT TERM
}

_display_ready() { [ -s "$CASE_DIR/display" ] && grep -q . "$CASE_DIR/display"; }
_wm_ready() { DISPLAY=$DISPLAY_NAME wmctrl -m >/dev/null 2>&1; }

# Starts Xvfb on a display it picks itself, then openbox; sets DISPLAY_NAME.
session_start_display() {
    Xvfb -displayfd 3 -screen 0 "${SCREEN_W}x${SCREEN_H}x24" -nolisten tcp -noreset \
        3>"$CASE_DIR/display" >"$CASE_DIR/xvfb.log" 2>&1 &
    track_pid $!
    wait_for 10 _display_ready || fail "Xvfb did not start: $(cat "$CASE_DIR/xvfb.log")"
    DISPLAY_NAME=":$(tr -dc 0-9 <"$CASE_DIR/display")"
    mkdir -p "$CASE_DIR/wm-home"
    HOME="$CASE_DIR/wm-home" DISPLAY=$DISPLAY_NAME openbox --sm-disable \
        >"$CASE_DIR/openbox.log" 2>&1 &
    track_pid $!
    wait_for 10 _wm_ready || fail "openbox did not start: $(cat "$CASE_DIR/openbox.log")"
}

# Copies the program into its own folder so that its position file is this case's alone.
install_program() {
    mkdir -p "$CASE_DIR/app"
    cp "$PROGRAM" "$CASE_DIR/app/Quorvane"
    APP_DIR="$CASE_DIR/app"
    SETTINGS_FILE="$APP_DIR/window_settings.json"
}

# The environment of a user's desktop session: nothing beyond the display is added.
program_env() {
    local vars=(DISPLAY="$DISPLAY_NAME" PATH="$PATH" HOME="${HOME:-/root}")
    local name
    # Sanitizer options pass through so a sanitized build reports (and suppresses) as in ctest.
    for name in USER LOGNAME LANG LC_ALL XDG_RUNTIME_DIR ASAN_OPTIONS UBSAN_OPTIONS LSAN_OPTIONS; do
        [ -n "${!name:-}" ] && vars+=("$name=${!name}")
    done
    printf '%s\n' "${vars[@]}"
}

# Starts the program, optionally behind a prefix (strace, ip netns exec); sets PROGRAM_PID
# to the process that the prefix started or became.
start_program() {
    local -a prefix=("$@") envv
    mapfile -t envv < <(program_env)
    # LeakSanitizer cannot run under ptrace.
    if [[ " ${prefix[*]} " == *" strace "* || "${prefix[0]:-}" == *strace ]] && [ -n "${ASAN_OPTIONS:-}" ]; then
        envv+=("ASAN_OPTIONS=$ASAN_OPTIONS:detect_leaks=0")
    fi
    "${prefix[@]}" env -i "${envv[@]}" "$APP_DIR/Quorvane" \
        >"$CASE_DIR/program.log" 2>&1 &
    LAUNCH_PID=$!
    track_pid "$LAUNCH_PID"
    PROGRAM_PID=$LAUNCH_PID
}

# Waits for the launched process to end; sets PROGRAM_STATUS.
wait_program_exit() {
    wait_for 15 ended "$LAUNCH_PID" || fail "the program did not exit"
    PROGRAM_STATUS=0
    wait "$LAUNCH_PID" || PROGRAM_STATUS=$?
}
