#!/usr/bin/env bash
# CI's restore of the Qt for Windows cache, with small stand-in archives: only an archive named
# after the prefix that scripts/build-qt-windows.sh would use is unpacked, a complete prefix is
# left as it is, and a damaged archive or one without the marker leaves no prefix behind.
# No set -e: each expectation is checked and reported, then the count of failures decides.
set -uo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
scratch=$(mktemp -d "${TMPDIR:-/tmp}/quorvane-restore-test.XXXXXX")
trap 'rm -rf "$scratch"' EXIT
export XDG_CACHE_HOME=$scratch/home-cache
name=$("$root/scripts/build-qt-windows.sh" --prefix) || { echo "FAIL: no prefix name"; exit 1; }
name=${name##*/}
prefix=$XDG_CACHE_HOME/quorvane/$name

# An archive of a prefix folder: its name in the archive, whether it has the marker, cut short.
make_archive() {
    local into=$1 inner=$2 marker=$3 cut=$4 work=$scratch/make
    rm -rf "$work" && mkdir -p "$work/$inner/lib" "$into"
    head -c 200000 /dev/urandom >"$work/$inner/lib/libQt6Core.a"
    [ "$marker" = yes ] && touch "$work/$inner/.complete"
    tar -C "$work" -cJf "$into/$name.tar.xz" "$inner"
    [ "$cut" = yes ] && truncate -s 100000 "$into/$name.tar.xz"
    return 0
}

faults=0
expect() { "${@:2}" || { echo "FAIL: $1"; faults=$((faults + 1)); }; }
restore() { rm -rf "$XDG_CACHE_HOME"; "$root/.ci/restore-qt-cache.sh" "$1" >/dev/null 2>&1; }
left_over() { [ -z "$(ls -A "$XDG_CACHE_HOME/quorvane" 2>/dev/null)" ]; }

make_archive "$scratch/good" "$name" yes no
restore "$scratch/good"
expect "a matching archive is unpacked with its marker" test -f "$prefix/.complete" -a -f "$prefix/lib/libQt6Core.a"
expect "unpacking leaves only the prefix" test "$(ls -A "$XDG_CACHE_HOME/quorvane")" = "$name"

touch "$prefix/kept"
"$root/.ci/restore-qt-cache.sh" "$scratch/good" >/dev/null 2>&1
expect "a complete prefix is left alone" test -f "$prefix/kept"

make_archive "$scratch/cut" "$name" yes yes
restore "$scratch/cut"
expect "a damaged archive leaves nothing" left_over

make_archive "$scratch/unmarked" "$name" no no
restore "$scratch/unmarked"
expect "an archive without the marker leaves nothing" left_over

mkdir -p "$scratch/other"
mv "$scratch/good/$name.tar.xz" "$scratch/other/qt-0.0.0-mingw64-static-000000000000.tar.xz"
restore "$scratch/other"
expect "an archive of another name is ignored" left_over
exit $((faults > 0))
