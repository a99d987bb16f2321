#!/usr/bin/env bash
# Measures the built program's footprint under Xvfb with openbox and prints one table:
# time from exec to the window mapped and to its first painted frame, processor time as a
# share of one core over a fixed window at the normal one-second refresh, resident memory
# (RSS, anonymous RSS, PSS), RSS and PSS once a minimise has trimmed the working set, and the
# time from the restore to the first frame on screen after it (the trimmed pages fault back in).
# Usage: scripts/measure-footprint.sh [PROGRAM] [SECONDS]   (defaults build/bin/Quorvane, 60)
# It reports; it checks nothing against a limit.
# No set -e: a figure that cannot be read is reported as missing, and the other figures still come.
set -uo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
PROGRAM=${1:-$root/build/bin/Quorvane}
SECONDS_WINDOW=${2:-60}
((SECONDS_WINDOW >= 60)) || SECONDS_WINDOW=60
# The session's waits end at its budget: the measuring window, start-up and the minimise fit.
CASE_BUDGET=$((SECONDS_WINDOW + 120))
for part in session window picture; do
    # shellcheck source=/dev/null
    . "$root/tests/e2e/lib/$part.sh"
done

[ -x "$PROGRAM" ] || { echo "no program at $PROGRAM" >&2; exit 2; }
require_tools Xvfb openbox xdotool wmctrl xprop import convert

now_ms() { echo $(($(date +%s%N) / 1000000)); }
status_kb() { awk -v key="$1:" '$1 == key { print $2 }' "/proc/$PROGRAM_PID/status"; }
pss_kb() { awk '$1 == "Pss:" { print $2 }' "/proc/$PROGRAM_PID/smaps_rollup"; }
cpu_ticks() { awk '{ sub(/.*\) /, ""); print $12 + $13 }' "/proc/$PROGRAM_PID/stat"; }
# Minor and major page faults so far.
faults() { awk '{ sub(/.*\) /, ""); print $8, $10 }' "/proc/$PROGRAM_PID/stat"; }
private_kb() { awk '$1 == "Private_Clean:" || $1 == "Private_Dirty:" { s += $2 } END { print s + 0 }' "/proc/$PROGRAM_PID/smaps_rollup"; }
_trimmed() { (($(private_kb) <= trim_limit)); }
mib() { awk -v kb="$1" 'BEGIN { printf "%.1f MiB", kb / 1024 }'; }

_mapped() { _find_window && x xwininfo -id "$WID" | grep -q "Map State: IsViewable"; }

# Painted: the window's pixels on screen are no longer all black. FRAME_MS is when the picture
# that shows it was taken: the frame was on screen by then (checking the picture comes after).
_painted() {
    FRAME_MS=$(now_ms)
    take_window_picture "$CASE_DIR/frame.png"
    [ "$(convert "$CASE_DIR/frame.png" -format '%[fx:maxima.r+maxima.g+maxima.b > 0]' info:)" = 1 ]
}

session_begin
session_start_display
install_program

start_ms=$(now_ms)
start_program
wait_for 30 _mapped || fail "the window did not appear"
mapped_ms=$(now_ms)
wait_for 30 _painted || fail "the window was never painted"
painted_ms=$FRAME_MS

# Let start-up settle before the steady-state window begins.
sleep 3
ticks_per_s=$(getconf CLK_TCK)
ticks_before=$(cpu_ticks)
window_start=$(now_ms)
peak_rss=0
for ((i = 0; i < SECONDS_WINDOW; i++)); do
    sleep 1
    rss=$(status_kb VmRSS)
    ((rss > peak_rss)) && peak_rss=$rss
done
ticks_after=$(cpu_ticks)
window_ms=$(($(now_ms) - window_start))
rss=$(status_kb VmRSS)
anon=$(status_kb RssAnon)
pss=$(pss_kb)
cpu=$(awk -v t=$((ticks_after - ticks_before)) -v hz="$ticks_per_s" -v ms="$window_ms" \
    'BEGIN { printf "%.2f %%", 100 * t / hz / (ms / 1000) }')

private_before=$(private_kb)
trim_limit=$((private_before * 7 / 10))
x xdotool windowminimize "$WID"
wait_state Iconic
# The trim shows as the private pages leaving; without it, report what stays after 10 s.
wait_for 10 _trimmed || trimmed_note=" (no trim seen within 10 s)"
anon_min=$(status_kb RssAnon)
rss_min=$(status_kb VmRSS)
pss_min=$(pss_kb)
private_min=$(private_kb)
read -r minflt_before majflt_before < <(faults)
restore_ms=$(now_ms)
x wmctrl -i -a "$WID"
wait_for 30 _painted || fail "the restored window was never painted"
restored_ms=$FRAME_MS
read -r minflt_after majflt_after < <(faults)
wait_state Normal
rss_restored=$(status_kb VmRSS)
close_window
wait_program_exit

printf '%-44s %s\n' \
    "program" "$PROGRAM" \
    "exec to window mapped" "$((mapped_ms - start_ms)) ms" \
    "exec to first frame on screen" "$((painted_ms - start_ms)) ms (at most; polled by screenshots)" \
    "CPU, share of one core over ${window_ms} ms" "$cpu" \
    "RSS at end of window (peak)" "$(mib "$rss") ($(mib "$peak_rss"))" \
    "anonymous RSS at end of window" "$(mib "$anon")" \
    "PSS at end of window" "$(mib "$pss")" \
    "private memory before minimise" "$(mib "$private_before")" \
    "after minimise: RSS, PSS" "$(mib "$rss_min"), $(mib "$pss_min")${trimmed_note:-}" \
    "after minimise: private, anonymous RSS" "$(mib "$private_min"), $(mib "$anon_min")" \
    "restore to first frame on screen" "$((restored_ms - restore_ms)) ms (at most; polled by screenshots)" \
    "page faults until that frame (minor, major)" "$((minflt_after - minflt_before)), $((majflt_after - majflt_before))" \
    "RSS after restore" "$(mib "$rss_restored")" \
    "exit code after close" "$PROGRAM_STATUS"
