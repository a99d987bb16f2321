# One private X session per case: Xvfb on a free display, openbox as window manager, and the
# processes the case starts. Everything started here is stopped by session_cleanup (EXIT trap).

E2E_SKIP=77
# The tools every case needs; a library that needs more adds them.
CASE_TOOLS=(Xvfb openbox xdotool wmctrl xprop)
SCREEN_W=1280
SCREEN_H=800
_session_pids=()
# Clean-up commands, word for word: all their words in one list, and where each command starts
# in it and how many words it has.
_cleanup_words=()
_cleanup_starts=()
_cleanup_lengths=()

skip() { echo "SKIP: $*"; exit "$E2E_SKIP"; }
fail() { echo "FAIL: $*" >&2; exit 1; }
note() { echo "-- $*"; }

require_tools() {
    local tool
    for tool in "$@"; do
        command -v "$tool" >/dev/null 2>&1 || skip "$tool is not installed"
    done
}

# Centiseconds on the kernel's monotonic uptime clock; wall-clock steps do not move it.
monotonic_centis() {
    local up
    read -r up _ </proc/uptime
    echo $((10#${up/./}))
}

# A duration in seconds ("10", "1.5") in centiseconds.
_centis_of() {
    local whole=${1%%.*} part=
    [[ $1 == *.* ]] && part=${1#*.}
    part=${part}00
    echo $((10#${whole:-0} * 100 + 10#${part:0:2}))
}

# Polls a command every 0.1 s until it succeeds or SECONDS have passed on the monotonic clock,
# however long each try takes; the case's own budget (session_begin) caps every wait too.
wait_for() {
    local deadline=$(($(monotonic_centis) + $(_centis_of "$1"))); shift
    if [ -n "${CASE_DEADLINE:-}" ] && ((deadline > CASE_DEADLINE)); then
        deadline=$CASE_DEADLINE
    fi
    while :; do
        "$@" && return 0
        (($(monotonic_centis) < deadline)) || break
        sleep 0.1
    done
    [ -n "${CASE_DEADLINE:-}" ] && (($(monotonic_centis) >= CASE_DEADLINE)) \
        && fail "the case ran past its budget of $CASE_BUDGET s while waiting for: $*"
    return 1
}

# Waits until a reading (the output of the command given) comes out the same twice in a row,
# PAUSE seconds apart, within SECONDS: what the reading follows has stopped changing.
_reading_repeats() {
    local pause=$1 now
    shift
    now=$("$@")
    [ "$now" = "$_last_reading" ] && return 0
    _last_reading=$now
    sleep "$pause"
    return 1
}
wait_steady() {
    local seconds=$1 pause=$2
    shift 2
    _last_reading=$'\x01' # never a reading
    wait_for "$seconds" _reading_repeats "$pause" "$@"
}

# Remembers a process to stop at the end; the first remembered is stopped last.
track_pid() { _session_pids+=("$1"); }

# Remembers a command, its words as given, to run at the end after the processes are stopped.
track_cleanup() {
    _cleanup_starts+=("${#_cleanup_words[@]}")
    _cleanup_lengths+=("$#")
    _cleanup_words+=("$@")
}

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

# Stops every remembered process (all asked at once, latest first), then runs the remembered
# commands and removes the case's folder. A signal during the clean-up does not cut it short.
session_cleanup() {
    local i
    trap '' INT TERM
    CASE_DEADLINE= # the clean-up's own waits are never cut short by the case's budget
    for ((i = ${#_session_pids[@]} - 1; i >= 0; i--)); do
        kill -TERM "${_session_pids[i]}" 2>/dev/null
    done
    for ((i = ${#_session_pids[@]} - 1; i >= 0; i--)); do
        stop_pid "${_session_pids[i]}"
    done
    for ((i = ${#_cleanup_starts[@]} - 1; i >= 0; i--)); do
        "${_cleanup_words[@]:_cleanup_starts[i]:_cleanup_lengths[i]}" >/dev/null 2>&1 || true
    done
    [ -n "${CASE_DIR:-}" ] && rm -rf "$CASE_DIR"
    [ -n "${_record_file:-}" ] && rm -f "$_record_file"
}

# What each run made that outlives its processes (network namespaces, folders) is written to a
# record named after the run, so that a run killed before its clean-up is cleaned up by the
# next one. Only names a record holds are ever removed, and only once its owner has ended.
E2E_RECORDS="${TMPDIR:-/tmp}/quorvane-e2e-records"
_record_file=

# The kernel's start time of a process (field 22 of its stat), empty when it does not exist.
_start_time() {
    local stat
    stat=$(cat "/proc/$1/stat" 2>/dev/null) || return 0
    # shellcheck disable=SC2086
    set -- ${stat##*) }
    echo "${20}"
}

# Notes a namespace ("netns NAME") or a folder ("dir PATH") this run has made.
record_created() { echo "$1 $2" >>"$_record_file"; }

_remove_recorded() {
    local kind name
    while read -r kind name; do
        case $kind in
            netns) [[ $name == quorvane-e2e-* ]] && ip netns delete "$name" 2>/dev/null ;;
            dir) [[ ${name##*/} == quorvane-e2e.* ]] && rm -rf "$name" ;;
        esac
    done <"$1"
}

# True while the process of that pid and kernel start time runs.
_runs() { [ -n "$1" ] && [ -n "$2" ] && [ "$(_start_time "$1")" = "$2" ]; }

# Removes what earlier runs recorded, for each record whose owner is no longer running. Runs
# starting together may find the same record: each first takes it by renaming it to a name of
# its own (one rename wins), and only the winner removes what it lists. A record taken by a run
# that was killed before it finished is taken again once that run has ended too.
_clean_leftovers() {
    local record owner pid started taker taken me
    me="$$-$(_start_time $$)"
    for record in "$E2E_RECORDS"/*.run "$E2E_RECORDS"/*.run.taken-*; do
        [ -f "$record" ] || continue
        if [[ $record == *.taken-* ]]; then
            taker=${record##*.taken-}
            _runs "${taker%-*}" "${taker#*-}" && continue
        fi
        read -r owner pid started <"$record" 2>/dev/null || continue
        [ "$owner" = owner ] || continue
        _runs "$pid" "$started" && continue
        taken="${record%%.run*}.run.taken-$me"
        mv -T -- "$record" "$taken" 2>/dev/null || continue
        note "removing what an earlier run (pid $pid) left: $(tail -n +2 "$taken" | tr '\n' ' ')"
        _remove_recorded "$taken"
        rm -f -- "$taken"
    done
}

# Each case must end well inside ctest's limit, so that its clean-up runs: every wait ends at
# the case's budget, and the runner stops the case a little later if a step hangs.
CASE_BUDGET=${CASE_BUDGET:-60}
CASE_DEADLINE=

# Makes the case's private folder ($CASE_DIR) and installs the clean-up.
session_begin() {
    mkdir -p "$E2E_RECORDS"
    _clean_leftovers
    # The record appears whole: another run never reads it without its owner line.
    _record_file="$E2E_RECORDS/$$.run"
    echo "owner $$ $(_start_time $$)" >"$_record_file.new"
    mv -T -- "$_record_file.new" "$_record_file"
    trap session_cleanup EXIT
    trap 'fail "stopped by a signal (the case ran past its budget of $CASE_BUDGET s?)"' INT TERM
    CASE_DIR=$(mktemp -d "${TMPDIR:-/tmp}/quorvane-e2e.XXXXXX")
    record_created dir "$CASE_DIR"
    CASE_DEADLINE=$(($(monotonic_centis) + CASE_BUDGET * 100))
}

# Runs the case runner again under timeout(1), a few seconds past the case's budget, unless it
# already runs so; timeout stops the whole process group and the EXIT trap cleans up.
guard_case_budget() {
    [ -n "${_E2E_GUARDED:-}" ] && return 0
    command -v timeout >/dev/null 2>&1 || return 0
    _E2E_GUARDED=1 exec timeout -k 10 $((CASE_BUDGET + 10)) "$@"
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
