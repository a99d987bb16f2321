# Links, special and huge files in the position file's place, temporaries of killed saves, and
# a folder the user may not add files to: the program reads what it may, writes nothing outside
# its folder, replaces no special file and still keeps the position where it can.

# Type, inode, mode, owner, links and size of a directory entry itself.
entry_state() { stat -c '%F %i %a %u:%g %h %s %t:%T' -- "$1"; }

# Closes the window and expects exit code 0, without looking at the folder.
close_expect_exit_zero() {
    close_window
    wait_program_exit
    [ "$PROGRAM_STATUS" -eq 0 ] \
        || fail "closing ended the program with code $PROGRAM_STATUS: $(tail -5 "$CASE_DIR/program.log")"
}

# With the position file a link to TARGET, which holds no position: starts and closes the
# program, and checks that the window was centred and that neither the link nor TARGET changed.
centred_with_link_left_alone() {
    local target=$1 before
    ln -s "$target" "$SETTINGS_FILE"
    before=$(entry_state "$target")
    launch_traced
    is_centred || fail "window at $WX,$WY is not centred"
    close_expect_clean_exit
    [ -L "$SETTINGS_FILE" ] || fail "the link was replaced"
    [ "$(entry_state "$target")" = "$before" ] \
        || fail "the link's target changed: $before -> $(entry_state "$target")"
}

# A link to a position file elsewhere: read through, never written through.
case_settings_link_elsewhere() {
    [ "$(id -u)" -eq 0 ] || skip "needs root to give the target another owner"
    local target="$CASE_DIR/elsewhere/position.json"
    mkdir "$CASE_DIR/elsewhere"
    written_form 212 97 >"$target"
    chmod 0600 "$target"
    chown 65534:65534 "$target"
    ln "$target" "$CASE_DIR/elsewhere/second-name"
    ln -s "$target" "$SETTINGS_FILE"
    local before
    before=$(entry_state "$target")
    launch_traced
    [ "$WX,$WY" = "212,97" ] || fail "reading through the link placed the window at $WX,$WY"
    move_window 300 180
    close_expect_clean_exit
    [ "$(readlink "$SETTINGS_FILE")" = "$target" ] || fail "the link was replaced: $(ls -l "$APP_DIR")"
    [ "$(entry_state "$target")" = "$before" ] \
        || fail "the link's target changed: $before -> $(entry_state "$target")"
    cmp -s <(written_form 212 97) "$target" || fail "the link's target was written"
}

# A link to a copy of a system file: nothing to place the window by, and nothing written.
case_settings_link_to_passwd_copy() {
    local copy="$CASE_DIR/elsewhere/passwd"
    mkdir "$CASE_DIR/elsewhere"
    cp /etc/passwd "$copy"
    centred_with_link_left_alone "$copy"
    cmp -s /etc/passwd "$copy" || fail "the copy of /etc/passwd was written"
}

# A link to a device node: the node stays a device.
case_settings_link_to_device() {
    [ "$(id -u)" -eq 0 ] || skip "device nodes need root"
    local node="$CASE_DIR/elsewhere/null"
    mkdir "$CASE_DIR/elsewhere"
    mknod "$node" c 1 3 || fail "cannot make a device node"
    centred_with_link_left_alone "$node"
}

# A 2 GiB sparse file is refused by its size, not read: the window is centred, the start-up
# holds little memory, and the close writes the position over the file.
case_settings_sparse_file() {
    truncate -s 2G "$SETTINGS_FILE"
    launch_traced
    is_centred || fail "window at $WX,$WY is not centred"
    local peak
    peak=$(sed -n 's/^VmHWM:[[:space:]]*\([0-9]*\) kB/\1/p' "/proc/$PROGRAM_PID/status")
    note "peak resident memory after start-up: ${peak} kB"
    [ -n "$peak" ] || fail "no VmHWM for pid $PROGRAM_PID"
    ((peak < 1024 * 1024)) || fail "start-up held $peak kB: the file was read"
    move_window 300 180
    close_expect_clean_exit
    expect_settings_bytes 300 180
}

# Temporaries of saves killed before their rename go with the next save; look-alikes stay.
case_settings_stale_temporaries() {
    written_form 212 97 >"$SETTINGS_FILE"
    local name
    local stale=(window_settings.json.Ab12Cd window_settings.json.zz00ZZ)
    local kept=(window_settings.json.Ab12C window_settings.json.Ab12Cd9 window_settings.json.Ab-2Cd
                other.json.Ab12Cd window_settings.json.Dir123 window_settings.json.Lnk123)
    for name in "${stale[@]}"; do printf '{\r\n  "X": 3' >"$APP_DIR/$name"; done
    for name in "${kept[@]:0:4}"; do printf 'kept' >"$APP_DIR/$name"; done
    mkdir "$APP_DIR/window_settings.json.Dir123"
    mkdir "$CASE_DIR/elsewhere"
    printf 'kept' >"$CASE_DIR/elsewhere/file"
    ln -s "$CASE_DIR/elsewhere/file" "$APP_DIR/window_settings.json.Lnk123"
    printf 'kept' >"$CASE_DIR/window_settings.json.Ab12Cd" # beside the folder, not in it
    launch_traced
    [ "$WX,$WY" = "212,97" ] || fail "the file placed the window at $WX,$WY"
    move_window 300 180
    close_expect_exit_zero
    expect_settings_bytes 300 180
    for name in "${stale[@]}"; do
        [ ! -e "$APP_DIR/$name" ] || fail "the stale temporary $name is still there"
    done
    for name in "${kept[@]}"; do
        [ -e "$APP_DIR/$name" ] || fail "$name was removed"
    done
    [ "$(cat "$CASE_DIR/elsewhere/file")" = kept ] || fail "the link's target changed"
    [ -f "$CASE_DIR/window_settings.json.Ab12Cd" ] || fail "a file outside the folder was removed"
    local found expected
    found=$(cd "$APP_DIR" && printf '%s\n' window_settings.json.* | sort)
    expected=$(printf '%s\n' "${kept[@]}" | grep '^window_settings\.json\.' | sort)
    [ "$found" = "$expected" ] || fail "beside the position file: $(echo $found), expected: $(echo $expected)"
}

# The folder is root's; the user may write the file but add nothing beside it: the file is
# written in place and keeps its mode and owner.
case_settings_other_user() {
    [ "$(id -u)" -eq 0 ] || skip "needs root to run the program as another user"
    require_tools setpriv
    chmod 0755 "$CASE_DIR" "$APP_DIR"
    written_form 212 97 >"$SETTINGS_FILE"
    chmod 0666 "$SETTINGS_FILE"
    local before
    before=$(stat -c '%i %a %u:%g' "$SETTINGS_FILE")
    start_program setpriv --reuid=nobody --regid=nogroup --clear-groups
    wait_window
    wait_settled
    [ "$(stat -c %u "/proc/$PROGRAM_PID")" = 65534 ] || fail "the program does not run as nobody"
    [ "$WX,$WY" = "212,97" ] || fail "the file placed the window at $WX,$WY"
    move_window 300 180
    close_expect_clean_exit
    expect_settings_bytes 300 180
    [ "$(stat -c '%i %a %u:%g' "$SETTINGS_FILE")" = "$before" ] \
        || fail "the file was not written in place: $before -> $(stat -c '%i %a %u:%g' "$SETTINGS_FILE")"
}
