# Load for the gauges to show: a busy processor, disk writes that bypass the page cache, and
# traffic over a veth pair between two network namespaces of this case's own.

# Makes namespace $LOAD_NS (where the program runs, one veth end) and a peer namespace with
# the other end; 198.51.100.0/24 stays between the two.
make_network_pair() {
    [ "$(id -u)" -eq 0 ] || skip "network namespaces need root"
    require_tools ip ping
    LOAD_NS="quorvane-e2e-$$-a"
    PEER_NS="quorvane-e2e-$$-b"
    ip netns add "$LOAD_NS" || skip "cannot make network namespaces"
    track_cleanup ip netns delete "$LOAD_NS"
    ip netns add "$PEER_NS" || fail "cannot make a second network namespace"
    track_cleanup ip netns delete "$PEER_NS"
    ip link add qv0 netns "$LOAD_NS" type veth peer name qv1 netns "$PEER_NS" \
        || skip "cannot make a veth pair"
    ip -n "$LOAD_NS" addr add 198.51.100.1/24 dev qv0
    ip -n "$PEER_NS" addr add 198.51.100.2/24 dev qv1
    ip -n "$LOAD_NS" link set qv0 up
    ip -n "$PEER_NS" link set qv1 up
}

_peer_reachable() { ip netns exec "$PEER_NS" ping -c 1 -W 1 198.51.100.1 >/dev/null 2>&1; }

start_network_load() {
    wait_for 10 _peer_reachable || fail "the veth pair carries no traffic"
    ip netns exec "$PEER_NS" ping -q -f -s 1400 198.51.100.1 >/dev/null 2>&1 &
    track_pid $!
}

start_processor_load() {
    (while :; do :; done) &
    track_pid $!
}

# Rewrites a small file with direct I/O, so the disk itself is kept busy.
start_disk_load() {
    local file="$CASE_DIR/disk-load.bin"
    (while :; do
        dd if=/dev/zero of="$file" bs=64k count=64 oflag=direct conv=fsync status=none || sleep 0.2
    done) &
    track_pid $!
}
