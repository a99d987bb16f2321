# Load for the gauges to show: a busy processor, disk writes that bypass the page cache, and
# traffic over a veth pair between two network namespaces of this case's own.

# Makes namespace $LOAD_NS (where the program runs, one veth end) and a peer namespace with
# the other end; 198.51.100.0/24 stays between the two.
make_network_pair() {
    [ "$(id -u)" -eq 0 ] || skip "network namespaces need root"
    require_tools ip ping
    LOAD_NS="quorvane-e2e-$$-a"
    PEER_NS="quorvane-e2e-$$-b"
    local ns
    for ns in "$LOAD_NS" "$PEER_NS"; do
        record_created netns "$ns"
        track_cleanup ip netns delete "$ns"
        ip netns add "$ns" || fail "as root, cannot make network namespace $ns"
    done
    ip link add qv0 netns "$LOAD_NS" type veth peer name qv1 netns "$PEER_NS" \
        || fail "as root, cannot make a veth pair between $LOAD_NS and $PEER_NS"
    ip -n "$LOAD_NS" addr add 198.51.100.1/24 dev qv0 && ip -n "$PEER_NS" addr add 198.51.100.2/24 dev qv1 \
        && ip -n "$LOAD_NS" link set qv0 up && ip -n "$PEER_NS" link set qv1 up \
        || fail "cannot address the veth pair"
}

_peer_reachable() { ip netns exec "$PEER_NS" ping -c 1 -W 1 198.51.100.1 >/dev/null 2>&1; }

start_network_load() {
    wait_for 10 _peer_reachable || fail "the veth pair carries no traffic"
    ip netns exec "$PEER_NS" ping -q -f -s 1400 198.51.100.1 >/dev/null 2>&1 &
    track_pid $!
}

# One busy loop per online processor, so the whole machine's processor time rises.
start_processor_load() {
    local i
    for ((i = 0; i < $(nproc); i++)); do
        (while :; do :; done) &
        track_pid $!
    done
}

# One round of the disk load: a small file rewritten with direct I/O and flushed.
_direct_write() { dd if=/dev/zero of="$1" bs=64k count=64 oflag=direct conv=fsync status=none; }

DISK_LOAD_FILE=
_disk_load_stopped() {
    fail "the disk load stopped writing $DISK_LOAD_FILE: $(cat "$CASE_DIR/disk-load.err" 2>/dev/null)"
}

# Rewrites a small file with direct I/O, so the disk itself is kept busy. Direct I/O fails on
# tmpfs, so the file goes to the first of these places whose file system takes it. A write that
# fails later fails the case: the loop ends and signals the case's shell, which fails at once.
start_disk_load() {
    local place folder file=
    for place in "$CASE_DIR" /var/tmp "$PWD"; do
        [ -d "$place" ] && [ -w "$place" ] || continue
        folder=$(mktemp -d "$place/quorvane-e2e.XXXXXX") || continue
        record_created dir "$folder"
        track_cleanup rm -rf "$folder"
        if _direct_write "$folder/disk-load.bin" 2>/dev/null; then
            file="$folder/disk-load.bin"
            break
        fi
        rm -rf "$folder"
    done
    [ -n "$file" ] || skip "no folder here whose file system takes direct I/O (tmpfs does not)"
    note "disk load in $file"
    DISK_LOAD_FILE=$file
    trap _disk_load_stopped USR1
    local case_shell=$$
    (while _direct_write "$file" 2>"$CASE_DIR/disk-load.err"; do :; done; kill -USR1 "$case_shell") &
    track_pid $!
}
