# A name passing from one interface to another in the program's namespace: deleting qv0 and
# renaming qz0, which has counted gigabytes already, to qv0 must not make those gigabytes one
# second's traffic (the network gauge's scale would stay at them for half an hour).

# The arc of the network ring in a picture of the window, in degrees clockwise from twelve
# o'clock: 0 where it shows none, -1 while the processor's ring is not nearly full. Under the
# case's load the processor's ring, at the top, is a whole circle: its extent gives the rings'
# centre and radius, and the network ring is three gauge cells (85 px each) below it. A ring
# pixel is one of clear colour (the window's grey and its white texts have none).
_net_ring_degrees() {
    take_window_picture "$CASE_DIR/window.png"
    convert "$CASE_DIR/window.png" -depth 8 txt:- | awk '
        /^#/ { next }
        {
            split($1, xy, /[,:]/)
            rgb = $2; gsub(/[()]/, "", rgb); split(rgb, c, ",")
            hi = c[1]; lo = c[1]
            for (i = 2; i <= 3; i++) { if (c[i] > hi) hi = c[i]; if (c[i] < lo) lo = c[i] }
            if (hi - lo < 40) next
            n++; x[n] = xy[1] + 0.5; y[n] = xy[2] + 0.5
        }
        END {
            if (!n) { print -1; exit }
            # The first ring: pixels down to the first gap of more than 8 rows.
            left = x[1]; right = x[1]; top = y[1]; bottom = y[1]
            for (i = 2; i <= n && y[i] - y[i - 1] <= 8; i++) {
                if (x[i] < left) left = x[i]; if (x[i] > right) right = x[i]; bottom = y[i]
            }
            if (bottom - top < 40 || (right - left) - (bottom - top) > 3 || (bottom - top) - (right - left) > 3) {
                print -1; exit
            }
            cx = (left + right) / 2; cy = (top + bottom) / 2 + 3 * 85; r = (bottom - top + 1) / 2
            arc = 0
            for (i = 1; i <= n; i++) {
                dx = x[i] - cx; dy = y[i] - cy
                if (sqrt(dx * dx + dy * dy) < r - 4 || sqrt(dx * dx + dy * dy) > r + 2) continue
                a = atan2(dx, -dy) * 180 / 3.14159265
                if (a < 0) a += 360
                if (a > 355) a = 0 # the start edge, just left of twelve o clock
                if (a > arc) arc = a
            }
            printf "%d\n", arc
        }'
}
# With the gigabytes taken for one second's traffic the scale stays near 1e9 B/s or more and
# this traffic (a few MB/s) draws under 15 degrees; with the scale set by the traffic itself the
# ring shows most of a circle, however unevenly a loaded machine sends. A quarter of the ring
# lies far from both. A picture can take seconds under load: the wait is bounded by the clock,
# not by a count of tries.
_net_ring_at_least() {
    NET_RING_DEGREES=$(_net_ring_degrees)
    NET_RING_SEEN+=" $NET_RING_DEGREES"
    ((NET_RING_DEGREES >= $1))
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
    local sent_from sent_since
    sent_from=$(_rx_tx_bytes qv0) sent_since=$(monotonic_centis)
    wait_for 60 _net_ring_at_least 90 || {
        cp "$CASE_DIR/window.png" "${TMPDIR:-/tmp}/quorvane-fault-rename-$$.png"
        fail "traffic on the renamed qv0" \
            "($((($(_rx_tx_bytes qv0) - sent_from) * 100 / ($(monotonic_centis) - sent_since + 1))) B/s)" \
            "never drew a quarter of the network ring (degrees seen:${NET_RING_SEEN:- none}):" \
            "$(describe_picture "$CASE_DIR/window.png" "$WW" | tr '\n' ';')" \
            "(picture kept in ${TMPDIR:-/tmp}/quorvane-fault-rename-$$.png)"
    }
    note "network ring follows the traffic: $NET_RING_DEGREES degrees"
    expect_ticking
    close_expect_clean_exit
}
