# A name passing from one interface to another in the program's namespace: deleting qv0 and
# renaming qz0, which has counted gigabytes already, to qv0 must not make those gigabytes one
# second's traffic (the network gauge's scale would stay at them for half an hour).

# The arc of the network ring in a picture of the window, in degrees (0 where it shows none).
# The rings stand 85 px apart; the processor's, at the top, always has an arc under the case's
# load.
_net_ring_degrees() {
    read_window_picture
    sed -n 's/^ring=//p' "$CASE_DIR/picture.txt" | awk '
        $4 >= 3 { if (first == "") first = $1; if ($1 >= first + 3 * 85 - 4 && $1 <= first + 3 * 85 + 4) net = $4 }
        END { print (net == "" ? 0 : net) }'
}
# With the gigabytes taken for one second's traffic the scale stays near 2e9 B/s and this
# traffic (~16 MB/s) draws about 3 degrees; with the scale set by the traffic itself the ring
# shows a large share of it, however unevenly a loaded machine sends. Pictures take a while
# under load: the wait is bounded by the clock, not by a count of tries.
_net_ring_reaches_within() {
    local degrees=$1 deadline=$((SECONDS + $2))
    while ((SECONDS < deadline)); do
        (($(_net_ring_degrees) >= degrees)) && return 0
        sleep 0.2
    done
    return 1
}

_rx_tx_bytes() {
    ip netns exec "$LOAD_NS" awk -v dev="$1:" '$1 == dev { print $2 + $10 }' /proc/net/dev
}

case_renamed_interface_keeps_the_network_scale() {
    require_tools import convert ping
    make_network_pair
    ip link add qz0 netns "$LOAD_NS" type veth peer name qz1 netns "$PEER_NS" || fail "cannot make a second veth pair"
    ip -n "$LOAD_NS" addr add 192.0.2.1/24 dev qz0
    ip -n "$PEER_NS" addr add 192.0.2.2/24 dev qz1
    ip -n "$LOAD_NS" link set qz0 up
    ip -n "$PEER_NS" link set qz1 up
    wait_for 10 ip netns exec "$PEER_NS" ping -c 1 -W 1 192.0.2.1 >/dev/null 2>&1 || fail "qz0 carries no traffic"
    ip netns exec "$PEER_NS" ping -q -f -c 15000 -s 60000 192.0.2.1 >/dev/null 2>&1 || fail "cannot send over qz0"
    local counted
    counted=$(_rx_tx_bytes qz0)
    ((counted > 1000000000)) || fail "qz0 counted only $counted bytes"
    note "qz0 has counted $counted bytes"
    start_processor_load

    launch_traced ip netns exec "$LOAD_NS"
    expect_ticking 2
    ip -n "$LOAD_NS" link delete qv0 || fail "cannot delete qv0"
    ip -n "$LOAD_NS" link set qz0 down
    ip -n "$LOAD_NS" link set qz0 name qv0 || fail "cannot rename qz0"
    ip -n "$LOAD_NS" link set qv0 up
    # The tick that first reads the renamed interface is over before the traffic starts.
    expect_ticking 3
    ip netns exec "$PEER_NS" ping -q -i 0.002 -s 16000 192.0.2.1 >/dev/null 2>&1 &
    track_pid $!
    _net_ring_reaches_within 36 20 || {
        cp "$CASE_DIR/window.png" "${TMPDIR:-/tmp}/quorvane-fault-rename-$$.png"
        fail "traffic on the renamed qv0 never drew a tenth of the network ring: $(tr '\n' ';' <"$CASE_DIR/picture.txt")" \
            "(picture kept in ${TMPDIR:-/tmp}/quorvane-fault-rename-$$.png)"
    }
    note "network ring follows the traffic: $(tr '\n' ' ' <"$CASE_DIR/picture.txt")"
    expect_ticking
    close_expect_clean_exit
}
