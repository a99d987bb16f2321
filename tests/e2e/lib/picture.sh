# Screenshots of the program's window and what they show.

CASE_TOOLS+=(import convert)

# Writes the window's pixels, as they are on screen, to the given PNG file.
take_window_picture() {
    local out=$1
    read_geometry
    x import -window root -crop "${WW}x${WH}+${WX}+${WY}" +repage "$out"
}

# Describes a window picture, one key=value per line:
#   background  share of pixels in the window's dark grey, in percent
#   host        bright pixels in the host name's row, and their horizontal centre
#   ring        per ring, top to bottom: its top row, the mean x of that row, its colour, pixels
# A ring pixel is one whose colour lies between the background and a gauge colour, at least
# half way towards the gauge colour (anti-aliased edges are half-covered pixels).
describe_picture() {
    convert "$1" -depth 8 txt:- | awk -v width="$2" '
    function hex(s) { return index("0123456789ABCDEF", toupper(s)) - 1 }
    function channel(h, i) { return hex(substr(h, i, 1)) * 16 + hex(substr(h, i + 1, 1)) }
    # Which gauge colour the pixel shows, or "" for none.
    function ring_colour(r, g, b,    k, cr, cg, cb, dr, dg, db, a, er, eg, eb) {
        for (k in colour) {
            split(colour[k], c, ",")
            dr = c[1] - 30; dg = c[2] - 30; db = c[3] - 30
            a = ((r - 30) * dr + (g - 30) * dg + (b - 30) * db) / (dr * dr + dg * dg + db * db)
            if (a < 0.5 || a > 1.1) continue
            er = r - 30 - a * dr; eg = g - 30 - a * dg; eb = b - 30 - a * db
            if (er * er + eg * eg + eb * eb < 15 * 15) return k
        }
        return ""
    }
    BEGIN {
        colour["PaleGreen"] = "152,251,152"; colour["SkyBlue"] = "135,206,235"
        colour["Plum"] = "221,160,221"; colour["Khaki"] = "240,230,140"
        colour["Crimson"] = "220,20,60"
    }
    /^#/ { next }
    {
        split($1, xy, /[,:]/); px = xy[1] + 0; py = xy[2] + 0
        h = substr($3, 2); r = channel(h, 1); g = channel(h, 3); b = channel(h, 5)
        total++
        if (r == 30 && g == 30 && b == 30) dark++
        if (py >= 35 && py < 53 && r > 200 && g > 200 && b > 200) { hostn++; hostx += px }
        k = ring_colour(r, g, b)
        if (k != "") { n++; ry[n] = py; rx[n] = px; rk[n] = k }
    }
    END {
        printf "background=%d\n", total ? 100 * dark / total : 0
        printf "host=%d %d\n", hostn, hostn ? hostx / hostn : -1
        # txt output runs row by row, so ring pixels come sorted by y: split at gaps of rows.
        for (i = 1; i <= n; i++) {
            if (i == 1 || ry[i] - ry[i - 1] > 8) {
                if (i > 1) emit()
                top = ry[i]; topx = 0; topn = 0; count = 0; delete tally
            }
            count++; tally[rk[i]]++
            if (ry[i] == top) { topx += rx[i]; topn++ }
        }
        if (n) emit()
    }
    function emit(    k, best) {
        best = ""
        for (k in tally) if (best == "" || tally[k] > tally[best]) best = k
        printf "ring=%d %d %s %d\n", top, topx / topn, best, count
    }'
}

# Takes the window's picture into $CASE_DIR/window.png and describes it into
# $CASE_DIR/picture.txt; sets PICTURE_BACKGROUND and PICTURE_HOST / PICTURE_HOSTX from it.
read_window_picture() {
    take_window_picture "$CASE_DIR/window.png"
    describe_picture "$CASE_DIR/window.png" "$WW" >"$CASE_DIR/picture.txt"
    PICTURE_BACKGROUND=$(sed -n 's/^background=//p' "$CASE_DIR/picture.txt")
    read -r PICTURE_HOST PICTURE_HOSTX < <(sed -n 's/^host=//p' "$CASE_DIR/picture.txt")
}

# The window, as on screen now, is mostly its dark grey with the host name centred in its row.
shows_dark_window_with_host() {
    read_window_picture
    ((PICTURE_BACKGROUND >= 50 && PICTURE_HOST >= 10)) || return 1
    ((PICTURE_HOSTX >= WW / 2 - 4 && PICTURE_HOSTX <= WW / 2 + 4))
}

# Share of a picture's pixels in the window's dark grey, in percent (a quick describe_picture
# background).
background_share() {
    convert "$1" -alpha off -fill white +opaque 'rgb(30,30,30)' -fill black -opaque 'rgb(30,30,30)' \
        -format '%[fx:round(100*(1-mean))]' info:
}
