# The position file and its folder misbehave; the program runs on, and a position file that was
# good before is still there, byte for byte, afterwards.

case_readonly_folder() {
    written_form 212 97 >"$SETTINGS_FILE"
    with_private_mounts "mount --bind '$APP_DIR' '$APP_DIR'; mount -o remount,bind,ro '$APP_DIR'"
    launch_traced "${MOUNT_PREFIX[@]}"
    [ "$WX,$WY" = "212,97" ] || fail "a read-only folder's file placed the window at $WX,$WY"
    expect_ticking
    move_window 300 180
    close_expect_clean_exit
    expect_settings_bytes 212 97
}

case_settings_directory() {
    mkdir "$SETTINGS_FILE"
    written_form 10 10 >"$SETTINGS_FILE/inside"
    launch_traced
    is_centred || fail "window at $WX,$WY is not centred"
    expect_ticking
    move_window 300 180
    close_expect_clean_exit
    [ -d "$SETTINGS_FILE" ] || fail "the directory in the position file's place is gone"
    cmp -s <(written_form 10 10) "$SETTINGS_FILE/inside" || fail "the directory's contents changed"
}

case_settings_dangling_link() {
    ln -s "$CASE_DIR/nowhere/window_settings.json" "$SETTINGS_FILE"
    launch_traced
    is_centred || fail "window at $WX,$WY is not centred"
    expect_ticking
    close_expect_clean_exit
    [ -L "$SETTINGS_FILE" ] || fail "the symbolic link was replaced"
}

case_settings_digits() {
    head -c $((10 * 1024 * 1024)) /dev/zero | tr '\0' '7' >"$SETTINGS_FILE"
    launch_traced
    is_centred || fail "window at $WX,$WY is not centred"
    expect_ticking
    move_window 300 180
    close_expect_clean_exit
    expect_settings_bytes 300 180
}

# Another program replaces the file while this one runs; on close the position is written whole.
case_settings_replaced() {
    written_form 212 97 >"$SETTINGS_FILE"
    launch_traced
    [ "$WX,$WY" = "212,97" ] || fail "the file placed the window at $WX,$WY"
    printf '{"X": 1, rubbish' >"$SETTINGS_FILE.new"
    mv "$SETTINGS_FILE.new" "$SETTINGS_FILE"
    expect_ticking
    move_window 300 180
    close_expect_clean_exit
    expect_settings_bytes 300 180
}
