# Looking at and acting on the program's window from outside, as the window system sees it.

x() { DISPLAY=$DISPLAY_NAME "$@"; }

# The program's window: one whose owner is the launched process or, behind a tracer, its child.
_find_window() {
    local id pid
    for id in $(x xdotool search --onlyvisible --name '^Quorvane$' 2>/dev/null); do
        pid=$(window_pid "$id")
        [ -n "$pid" ] || continue
        if [ "$pid" = "$LAUNCH_PID" ] || [ "$(ps -o ppid= -p "$pid" | tr -d ' ')" = "$LAUNCH_PID" ]; then
            WID=$id
            PROGRAM_PID=$pid
            return 0
        fi
    done
    return 1
}

window_pid() { x xprop -id "$1" _NET_WM_PID 2>/dev/null | sed -n 's/.* = //p'; }

# Waits for the program's visible window; sets WID.
wait_window() {
    wait_for 20 _find_window || fail "no visible window titled Quorvane from pid $LAUNCH_PID"
}

# Sets WX, WY (outer top-left corner), WW and WH from the window system.
read_geometry() {
    local X Y WIDTH HEIGHT SCREEN WINDOW
    eval "$(x xdotool getwindowgeometry --shell "$WID")"
    WX=$X WY=$Y WW=$WIDTH WH=$HEIGHT
}

_geometry_is() { read_geometry; [ "$WX,$WY" = "$1" ]; }

# Waits until the window stands at "X,Y".
wait_position() {
    wait_for 10 _geometry_is "$1" || fail "window at $WX,$WY, expected $1"
}

_geometry_reading() { read_geometry && echo "$WX,$WY,$WW,$WH"; }

# Waits until the window has stopped moving: the start-up placement is done. Sets WX, WY, WW, WH.
wait_settled() {
    wait_steady 10 0.3 _geometry_reading || fail "the window kept moving"
    read_geometry
}

wm_state() { x xprop -id "$WID" WM_STATE 2>/dev/null | sed -n 's/.*window state: //p'; }
_state_is() { [ "$(wm_state)" = "$1" ]; }
wait_state() {
    wait_for 10 _state_is "$1" || fail "window state $(wm_state), expected $1"
}

# Expected top-left corner of a window of the current size centred on the screen.
centred_position() {
    echo "$(((SCREEN_W - WW) / 2)),$(((SCREEN_H - WH) / 2))"
}

# True when the window lies within a pixel of the centre of the screen.
is_centred() {
    local cx=$(((SCREEN_W - WW) / 2)) cy=$(((SCREEN_H - WH) / 2))
    ((WX >= cx - 1 && WX <= cx + 1 && WY >= cy - 1 && WY <= cy + 1))
}

# Moves the pointer from its place to X,Y in small steps, as a hand would.
glide_pointer() {
    local fx fy tx=$1 ty=$2 steps=${3:-10} i X Y SCREEN WINDOW
    eval "$(x xdotool getmouselocation --shell)"
    fx=$X fy=$Y
    for ((i = 1; i <= steps; i++)); do
        x xdotool mousemove $((fx + (tx - fx) * i / steps)) $((fy + (ty - fy) * i / steps))
        sleep 0.03
    done
}

close_window() { x wmctrl -i -c "$WID"; }

# The exact bytes the program writes for a position.
written_form() { printf '{\r\n  "X": %s,\r\n  "Y": %s\r\n}' "$1" "$2"; }

# A left-button drag from inside the shown window moves it by the pointer's distance.
expect_drag_moves_window() {
    local startx=$WX starty=$WY
    x xdotool mousemove $((WX + 80)) $((WY + 70))
    x xdotool mousedown 1
    glide_pointer $((WX + 80 - 230)) $((WY + 70 + 110)) 20
    x xdotool mouseup 1
    wait_settled
    [ "$WX,$WY" = "$((startx - 230)),$((starty + 110))" ] \
        || fail "dragged by -230,+110 from $startx,$starty, window now at $WX,$WY"
}
