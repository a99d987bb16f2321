# Moving the window with the mouse.

case_drag_moves_window() {
    launch
    expect_drag_moves_window
}

case_click_does_not_follow() {
    launch
    local startx=$WX starty=$WY
    x xdotool mousemove $((WX + 80)) $((WY + 70))
    x xdotool click 1
    glide_pointer $((WX + 80 + 200)) $((WY + 70 + 150)) 20
    wait_settled
    [ "$WX,$WY" = "$startx,$starty" ] \
        || fail "after a click the window followed the pointer to $WX,$WY from $startx,$starty"
}
