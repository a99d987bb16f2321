# Network faults inside a private network namespace of the case's own.

_add_peer_link() {
    ip link add qv0 netns "$LOAD_NS" type veth peer name qv1 netns "$PEER_NS" || fail "cannot make a veth pair"
    ip -n "$LOAD_NS" addr add 198.51.100.1/24 dev qv0
    ip -n "$PEER_NS" addr add 198.51.100.2/24 dev qv1
    ip -n "$LOAD_NS" link set qv0 up
    ip -n "$PEER_NS" link set qv1 up
}

# The interface carrying traffic is deleted between two samples, then one of the same name
# (its counters back at zero) comes back.
case_interface_vanishes() {
    make_network_pair
    start_network_load
    launch_traced ip netns exec "$LOAD_NS"
    expect_ticking
    local refreshes
    refreshes=$(opened_count /etc/resolv.conf)
    ip -n "$LOAD_NS" link delete qv0 || fail "cannot delete qv0"
    expect_ticking
    expect_opened_beyond /etc/resolv.conf "$refreshes" "the deletion did not refresh the network lines"
    _add_peer_link
    expect_ticking
    close_expect_clean_exit
}

# Stopped, the program cannot read its netlink socket while hundreds of addresses come and go;
# the socket overflows. Resumed, it must catch up and go on hearing later changes.
_socket_drops() {
    # /proc/net/netlink: sk Eth Pid Groups Rmem Wmem Dump Locks Drops Inode; route sockets of the
    # program's process only.
    ip netns exec "$LOAD_NS" awk -v pid="$PROGRAM_PID" \
        '$2 == 0 && $3 == pid { d += $9 } END { print d + 0 }' /proc/net/netlink
}

_address_burst() {
    local op=$1 i
    for i in $(seq 10 250); do
        echo "addr $op 198.51.100.$i/32 dev qv0"
        echo "addr $op 192.0.2.$i/32 dev qv0"
    done
}

case_netlink_overflow() {
    make_network_pair
    launch_traced ip netns exec "$LOAD_NS"
    expect_ticking 1
    wait_opened_steady /etc/resolv.conf
    kill -STOP "$PROGRAM_PID"
    local round
    for ((round = 0; round < 40; round++)); do
        _address_burst add | ip -n "$LOAD_NS" -batch - || { kill -CONT "$PROGRAM_PID"; fail "address burst failed"; }
        _address_burst del | ip -n "$LOAD_NS" -batch - || { kill -CONT "$PROGRAM_PID"; fail "address burst failed"; }
        (($(_socket_drops) > 0)) && break
    done
    local drops refreshes
    drops=$(_socket_drops)
    refreshes=$(opened_count /etc/resolv.conf)
    kill -CONT "$PROGRAM_PID"
    ((drops > 0)) || fail "the netlink socket never overflowed"
    note "netlink socket dropped $drops messages after $((round + 1)) rounds of $((2 * 482)) changes"
    expect_ticking
    expect_opened_beyond /etc/resolv.conf "$refreshes" "the overflow did not refresh the network lines"
    wait_opened_steady /etc/resolv.conf
    refreshes=$(opened_count /etc/resolv.conf)
    ip -n "$LOAD_NS" addr add 192.0.2.7/24 dev qv0
    expect_opened_beyond /etc/resolv.conf "$refreshes" "after the overflow a new address went unheard"
    close_expect_clean_exit
}
