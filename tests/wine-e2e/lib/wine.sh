# The Windows program under Wine: installed in a folder of its own, started from there as a
# user starts it, and the prefix's registry read and written with Wine's own reg.exe.

# The cases share one prefix, booted without a display, whose desktop Wine sizes 1024x768; each
# case's X screen has that size too, so the monitor the program centres on is the real screen.
SCREEN_W=1024
SCREEN_H=768

# Copies the executable alone into the case's folder, so its position file is this case's own.
install_exe() {
    mkdir -p "$CASE_DIR/app"
    cp "$PROGRAM" "$CASE_DIR/app/Quorvane.exe"
    APP_DIR="$CASE_DIR/app"
    SETTINGS_FILE="$APP_DIR/window_settings.json"
}

# The environment of a user's session under Wine: the display, the prefix and the locale.
wine_env() {
    local vars=(DISPLAY="$DISPLAY_NAME" PATH="$PATH" HOME="${HOME:-/root}" WINEPREFIX="$WINEPREFIX"
                WINEDEBUG="${1:--all}" WINEDLLOVERRIDES="mscoree,mshtml=")
    local name
    for name in USER LOGNAME LANG LC_ALL LOCPATH XDG_RUNTIME_DIR; do
        [ -n "${!name:-}" ] && vars+=("$name=${!name}")
    done
    printf '%s\n' "${vars[@]}"
}

# Starts Quorvane.exe from its own folder; WINEDEBUG as given (none by default). Sets
# LAUNCH_PID and PROGRAM_PID: the Wine loader becomes the program's process.
start_exe() {
    local -a envv
    mapfile -t envv < <(wine_env "${1:-}")
    (cd "$APP_DIR" && exec env -i "${envv[@]}" wine Quorvane.exe) >"$CASE_DIR/program.log" 2>&1 &
    LAUNCH_PID=$!
    track_pid "$LAUNCH_PID"
    PROGRAM_PID=$LAUNCH_PID
}

# Wine starts a program slowly when many start at once in one prefix: the window is given
# longer to appear than a native program's.
launch_exe() {
    start_exe "$@"
    wait_for 120 _find_window || fail "no visible window titled Quorvane from pid $LAUNCH_PID"
    wait_window
    wait_settled
}

# Wine's own tools in the case's prefix, without a display.
wine_tool() { env WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=" DISPLAY= wine "$@" 2>/dev/null; }

PERSONALIZE='HKCU\Software\Microsoft\Windows\CurrentVersion\Themes\Personalize'

set_apps_use_light_theme() {
    wine_tool reg add "$PERSONALIZE" /v AppsUseLightTheme /t REG_DWORD /d "$1" /f >/dev/null \
        || fail "reg add AppsUseLightTheme $1 failed"
}

# Clicks the window's own caption button: "close" (rightmost) or "minimise" (next to it).
click_caption_button() {
    read_geometry
    local right=$((WX + WW)) cx
    case $1 in
        close) cx=$((right - 16)) ;;
        minimise) cx=$((right - 48)) ;;
    esac
    glide_pointer "$cx" $((WY + 17)) 5
    x xdotool click 1
}

# The server of the case's own prefix, started with nothing of ctest's open (as the stage's
# is). It ends by itself 3 s after the prefix's last program and takes Wine's own processes
# with it, so a killed case leaves nothing running for long; a program started after such a
# gap starts the server again by itself.
_start_private_server() { wineserver -p3 </dev/null >/dev/null 2>&1; }

_stop_private_server() {
    wineserver -k
    wineserver -w
}

# A prefix of the case's own in its folder, for a setting that no other case may see: booted,
# then set up by the command given. The folder goes with the case's clean-up, or with the next
# run's if the case was killed.
use_private_prefix() {
    export WINEPREFIX="$CASE_DIR/prefix"
    mkdir -p "$WINEPREFIX"
    track_cleanup "export WINEPREFIX='$WINEPREFIX'; _stop_private_server"
    _start_private_server
    wine_tool wineboot -i </dev/null >/dev/null || fail "wineboot could not make a prefix in $WINEPREFIX"
    "$@"
    # Booting leaves a desktop made without a display for some seconds, and a program started
    # meanwhile puts its window there, never shown. Ending the server ends it and saves the
    # registry.
    _stop_private_server
    _start_private_server
}

# The user's display scale as Windows keeps it: LogPixels, 96 per 100 %. Wine 8 reads it here
# before the machine-wide value under Hardware Profiles\Current\Software\Fonts.
set_log_pixels() {
    wine_tool reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$1" /f >/dev/null \
        || fail "reg add LogPixels $1 failed"
}
