# A screen lower than the window: the window is centred across and its top, with the caption
# buttons, stays at the top of the work area, at this start and at the next.

# Sets AREA_X, AREA_Y, AREA_W, AREA_H from the window manager's work area of desktop 0, once
# the window manager has published one.
_work_area_known() {
    local area
    area=$(x xprop -root _NET_WORKAREA 2>/dev/null | sed -n 's/.* = //p' | tr -d ' ')
    AREA_H=
    IFS=, read -r AREA_X AREA_Y AREA_W AREA_H _ <<<"$area"
    [ -n "$AREA_H" ]
}
read_work_area() {
    wait_for 10 _work_area_known || fail "the window manager gives no work area"
}

case_small_screen() {
    # A display of this case's own size, beside the one the runner started.
    SCREEN_W=320 SCREEN_H=240
    session_start_display
    read_work_area
    launch_traced
    ((WH > AREA_H)) || fail "the window (${WW}x${WH}) is not taller than the work area (${AREA_W}x${AREA_H})"
    local expected="$((AREA_X + (AREA_W - WW) / 2)),$AREA_Y"
    [ "$WX,$WY" = "$expected" ] || fail "a tall window stands at $WX,$WY, expected $expected"
    close_expect_clean_exit
    expect_settings_bytes "${expected%,*}" "${expected#*,}"

    # The saved corner lies on the screen, so the next start puts the window there again.
    launch_traced
    [ "$WX,$WY" = "$expected" ] || fail "the next start placed the window at $WX,$WY, expected $expected"
    close_expect_clean_exit
}
