# The notification thread of the running program outlives a socket that fails: with the
# program out of descriptors when its socket overflows, the resync cannot open one.

# Messages the program's route sockets have dropped (/proc/net/netlink of its namespace).
_recovery_drops() {
    ip netns exec "$LOAD_NS" awk -v pid="$PROGRAM_PID" \
        '$2 == 0 && $3 == pid { d += $9 } END { print d + 0 }' /proc/net/netlink
}

_recovery_burst() {
    local op i
    for op in add del; do
        for i in $(seq 10 250); do
            echo "addr $op 198.51.100.$i/32 dev qv0"
            echo "addr $op 192.0.2.$i/32 dev qv0"
        done
    done
}

# The lowest descriptor number the process does not use: a limit at it leaves none to open.
_lowest_free_fd() {
    local n=0
    while [ -e "/proc/$1/fd/$n" ]; do n=$((n + 1)); done
    echo "$n"
}

_netlink_socket_refused() { trace_lines "$TRACE_LOG" | grep -qE '^socket\(AF_NETLINK.*= -1 EMFILE'; }

case_notifications_outlive_a_failed_socket() {
    require_tools prlimit
    make_network_pair
    TRACE_CALLS=openat,socket launch_traced ip netns exec "$LOAD_NS"
    expect_ticking 1
    wait_opened_steady /etc/resolv.conf

    kill -STOP "$PROGRAM_PID"
    local round
    for ((round = 0; round < 40; round++)); do
        _recovery_burst | ip -n "$LOAD_NS" -batch - || { kill -CONT "$PROGRAM_PID"; fail "address burst failed"; }
        (($(_recovery_drops) > 0)) && break
    done
    local drops soft hard lowest
    drops=$(_recovery_drops)
    read -r soft hard < <(prlimit --pid "$PROGRAM_PID" --nofile --noheadings --raw --output SOFT,HARD)
    lowest=$(_lowest_free_fd "$PROGRAM_PID")
    prlimit --pid "$PROGRAM_PID" --nofile="$lowest:$hard" || { kill -CONT "$PROGRAM_PID"; fail "cannot lower the descriptor limit"; }
    kill -CONT "$PROGRAM_PID"
    ((drops > 0)) || fail "the netlink socket never overflowed"
    wait_for 20 _netlink_socket_refused || fail "the program never failed to open a netlink socket"
    note "the resync found no descriptor free (limit $lowest); limit back to $soft"
    prlimit --pid "$PROGRAM_PID" --nofile="$soft:$hard" || fail "cannot restore the descriptor limit"

    # What was posted before the failure is served; then a new address must still be heard.
    wait_opened_steady /etc/resolv.conf
    local refreshes
    refreshes=$(opened_count /etc/resolv.conf)
    ip -n "$LOAD_NS" addr add 192.0.2.7/24 dev qv0
    expect_opened_beyond /etc/resolv.conf "$refreshes" "after the failed socket a new address went unheard"
    expect_ticking
    close_expect_clean_exit
}
