# Each minimise trims the working set once: Wine's relay trace, limited to the one function,
# shows every call the program makes to kernel32's SetProcessWorkingSetSize.

_trim_calls() { grep -c "Call .*SetProcessWorkingSetSize(" "$CASE_DIR/program.log" || true; }
_trims_reach() { [ "$(_trim_calls)" -ge "$1" ]; }

case_minimise_trims_once() {
    # The relay filter lives in the prefix; it matters only to processes traced with +relay.
    wine_tool reg add 'HKCU\Software\Wine\Debug' /v RelayInclude /t REG_SZ \
        /d SetProcessWorkingSetSize /f >/dev/null || fail "cannot set Wine's relay filter"
    launch_exe +relay
    [ "$(_trim_calls)" -eq 0 ] || fail "trimmed before any minimise"
    local round
    for round in 1 2; do
        click_caption_button minimise
        wait_state Iconic
        wait_for 10 _trims_reach "$round" || fail "minimise $round did not trim"
        x wmctrl -i -a "$WID"
        wait_state Normal
    done
    close_window
    wait_program_exit
    [ "$PROGRAM_STATUS" -eq 0 ] || fail "closing ended the program with code $PROGRAM_STATUS"
    local trims
    trims=$(_trim_calls)
    [ "$trims" -eq 2 ] || fail "two minimises trimmed $trims times"
    grep -m1 "Call .*SetProcessWorkingSetSize(" "$CASE_DIR/program.log" \
        | grep -q "ffffffffffffffff,ffffffffffffffff)" || fail "trim not asked with both limits all ones: \
$(grep -m1 "Call .*SetProcessWorkingSetSize(" "$CASE_DIR/program.log")"
}
