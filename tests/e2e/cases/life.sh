# The program as a desktop sees it over its life: its icon, its indifference to arguments, and
# what a minimise gives back.

# The directory of the icon PNGs the build rendered.
_icon_dir() {
    if [ -n "${QUORVANE_ICON_DIR:-}" ]; then
        echo "$QUORVANE_ICON_DIR"
    else
        echo "$(dirname "$PROGRAM")/../resources/icons"
    fi
}

# Prints "WxH" for every image in the window's _NET_WM_ICON, one a line; with a size given,
# writes that image's pixels, "x y argb" a line, to the file named second.
_wm_icons() {
    x xprop -id "$WID" -notype -len 8388608 -f _NET_WM_ICON 32c _NET_WM_ICON \
        | sed 's/^[^=]*= //' | tr -d ' ' | tr ',' '\n' \
        | awk -v want="${1:-}" -v out="${2:-/dev/null}" '
            { v[NR] = $1 }
            END {
                i = 1
                while (i + 1 <= NR) {
                    w = v[i]; h = v[i + 1]
                    if (w <= 0 || h <= 0) break
                    print w "x" h
                    if (w "x" h == want)
                        for (p = 0; p < w * h; p++) print p % w, int(p / w), v[i + 2 + p] > out
                    i += 2 + w * h
                }
            }'
}

# The PNG's pixels as "x y a r g b".
_png_pixels() {
    convert "$1" -depth 8 txt:- | awk '
        function hex(s) { return index("0123456789ABCDEF", toupper(s)) - 1 }
        function channel(h, i) { return hex(substr(h, i, 1)) * 16 + hex(substr(h, i + 1, 1)) }
        /^#/ { next }
        { split($1, xy, /[,:]/); h = substr($3, 2)
          a = length(h) >= 8 ? channel(h, 7) : 255
          print xy[1], xy[2], a, channel(h, 1), channel(h, 3), channel(h, 5) }'
}

# The window's icon holds every size the embedded icon has, and its 48-pixel image is the one
# the build rendered: every opaque pixel matches within rounding, every clear one is clear.
case_window_icon() {
    local png
    png="$(_icon_dir)/quorvane-48.png"
    [ -f "$png" ] || fail "no rendered icon at $png"
    start_program
    wait_window
    local sizes
    sizes=$(_wm_icons 48x48 "$CASE_DIR/icon48.txt" | tr '\n' ' ')
    note "_NET_WM_ICON sizes: $sizes"
    local size
    for size in 16x16 24x24 32x32 48x48 64x64 256x256; do
        [[ " $sizes " == *" $size "* ]] || fail "_NET_WM_ICON lacks $size: it holds $sizes"
    done
    _png_pixels "$png" >"$CASE_DIR/png48.txt"
    local verdict
    verdict=$(awk '
        NR == FNR { a[$1 " " $2] = $3; r[$1 " " $2] = $4; g[$1 " " $2] = $5; b[$1 " " $2] = $6; next }
        function off(p, q) { return p > q ? p - q : q - p }
        {
            k = $1 " " $2; v = $3
            wa = int(v / 16777216); wr = int(v / 65536) % 256; wg = int(v / 256) % 256; wb = v % 256
            if (a[k] == 255) {
                opaque++
                if (wa != 255 || off(wr, r[k]) > 2 || off(wg, g[k]) > 2 || off(wb, b[k]) > 2) { bad++; if (!first) first = k " window " wa "," wr "," wg "," wb " png " a[k] "," r[k] "," g[k] "," b[k] }
            } else if (a[k] == 0) {
                clear++
                if (wa != 0) { bad++; if (!first) first = k " window alpha " wa " png clear" }
            }
        }
        END { printf "%d %d %d %s\n", opaque, clear, bad + 0, first }' "$CASE_DIR/png48.txt" "$CASE_DIR/icon48.txt")
    local opaque clear bad first
    read -r opaque clear bad first <<<"$verdict"
    note "48-pixel icon: $opaque opaque and $clear clear pixels compared, $bad differ"
    ((opaque >= 200 && clear >= 200)) || fail "too few pixels to compare: $verdict"
    ((bad == 0)) || fail "the 48-pixel icon is not the program's: $bad pixels differ, first at $first"
}

# Pixels of the window picture: white text (values) and grey text (labels) left of x = 40 in
# the rows of the four address lines, and pixels of the stylesheet's blue anywhere.
_argument_marks() {
    convert "$1" -depth 8 txt:- | awk -v top="$2" -v bottom="$3" '
        function hex(s) { return index("0123456789ABCDEF", toupper(s)) - 1 }
        function channel(h, i) { return hex(substr(h, i, 1)) * 16 + hex(substr(h, i + 1, 1)) }
        /^#/ { next }
        { split($1, xy, /[,:]/); px = xy[1] + 0; py = xy[2] + 0; h = substr($3, 2)
          r = channel(h, 1); g = channel(h, 3); b = channel(h, 5)
          if (b > 200 && r < 50 && g < 50) blue++
          if (py < top || py > bottom || px >= 40) next
          if (r >= 240 && g >= 240 && b >= 240) white++
          else if (r == g && g == b && r >= 110 && r < 200) grey++ }
        END { printf "%d %d %d\n", white + 0, grey + 0, blue + 0 }'
}

# Qt's own options on the command line change nothing: the title stays, the labels stand on
# the left, no style sheet is read.
case_arguments_ignored() {
    printf '* { background-color: #0000ff; color: #0000ff; }\n' >"$CASE_DIR/x.qss"
    cat >"$CASE_DIR/with-arguments" <<SCRIPT
#!/bin/sh
exec "\$@" -reverse -qwindowtitle Hello -stylesheet "$CASE_DIR/x.qss"
SCRIPT
    chmod +x "$CASE_DIR/with-arguments"
    start_program "$CASE_DIR/with-arguments"
    wait_window
    wait_settled
    [ "$(x xdotool getwindowname "$WID")" = "Quorvane" ] || fail "title is $(x xdotool getwindowname "$WID")"
    local white grey blue
    take_window_picture "$CASE_DIR/window.png"
    # The address lines lie between the host name (below the 35-pixel caption strip) and the
    # first gauge.
    read -r white grey blue < <(_argument_marks "$CASE_DIR/window.png" 55 130)
    note "left of x=40 in the address rows: $white white and $grey grey pixels; $blue blue pixels"
    ((blue == 0)) || fail "the style sheet was applied ($blue blue pixels)"
    ((grey >= 20 && white == 0)) || fail "the labels do not stand on the left: $white white, $grey grey pixels there"
    grep -q . "$CASE_DIR/program.log" && note "program said: $(head -3 "$CASE_DIR/program.log")"
    return 0
}

# Resident pages of the program's own file (kB): this case's copy, which no other process maps,
# so a page-out can drop them without swap whatever runs beside it. (The libraries' pages drop
# too, but only where no other process maps them: the whole RSS is not a fair measure on a
# machine running other Qt programs.)
_program_rss_kb() {
    awk -v path="$APP_DIR/Quorvane" '/^[0-9a-f]+-[0-9a-f]+ / { mine = ($NF == path) }
        mine && $1 == "Rss:" { s += $2 } END { print s + 0 }' "/proc/$PROGRAM_PID/smaps"
}
_rss_kb() { awk '$1 == "VmRSS:" { print $2 }' "/proc/$PROGRAM_PID/status"; }
_program_rss_below() { (($(_program_rss_kb) <= $1)); }

# A minimise pages out what the process alone maps; restored, the window paints again.
case_minimise_pages_out() {
    start_program
    wait_window
    wait_settled
    local before rss_before limit
    before=$(_program_rss_kb)
    rss_before=$(_rss_kb)
    ((before >= 512)) || fail "only $before kB of the program's file resident before the minimise"
    limit=$((before * 6 / 10))
    x xdotool windowminimize "$WID"
    wait_state Iconic
    wait_for 10 _program_rss_below "$limit" \
        || fail "a minimise kept $(_program_rss_kb) of $before kB of the program's file resident (at most $limit expected)"
    note "program file resident $before -> $(_program_rss_kb) kB, whole RSS $rss_before -> $(_rss_kb) kB"
    x wmctrl -i -a "$WID"
    wait_state Normal
    wait_for 10 shows_dark_window_with_host \
        || fail "the restored window does not paint: $(tr '\n' ' ' <"$CASE_DIR/picture.txt")"
    close_window
    wait_program_exit
    [ "$PROGRAM_STATUS" -eq 0 ] || fail "closing ended the program with code $PROGRAM_STATUS"
}
