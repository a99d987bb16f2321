#!/usr/bin/env bash
# Reads back the resources of the built executable, as Windows would find them: the icon group
# 32512 with its ten images, the version block and its strings, the manifest.
# Usage: check-resources.sh PROGRAM.exe VERSION REVISION MANIFEST
# No set -e: each check fails through fail() with what it found, and the clean-up still runs.
set -uo pipefail
fail() { echo "FAIL: $*" >&2; exit 1; }
command -v wrestool >/dev/null && command -v icotool >/dev/null || { echo "SKIP: icoutils is not installed"; exit 77; }
[ $# -eq 4 ] || { echo "usage: $0 PROGRAM.exe VERSION REVISION MANIFEST" >&2; exit 2; }
exe=$1 version=$2 revision=$3 manifest=$4
work=$(mktemp -d "${TMPDIR:-/tmp}/quorvane-resources.XXXXXX")
trap 'rm -rf "$work"' EXIT

listing=$(wrestool -l "$exe")
for entry in "--type=14 --name=32512" "--type=16 --name=1" "--type=24 --name=1"; do
    grep -q -- "$entry " <<<"$listing" || fail "no resource $entry in: $listing"
done
for id in 1 2 3 4 5 6 7 8 9 10; do
    grep -q -- "--type=3 --name=$id " <<<"$listing" || fail "no icon image $id in: $listing"
done
[ "$(grep -c -- "--type=3 " <<<"$listing")" -eq 10 ] || fail "not ten icon images: $listing"

# The group as an icon file: ten images, the seven small ones 32-bit bitmaps, the rest PNG.
wrestool -x --type=14 --name=32512 -o "$work/group.ico" "$exe" || fail "cannot extract icon group 32512"
images=$(icotool -l "$work/group.ico")
expected=""
for size in 16 24 32 48 64 72 96 128 256 512; do
    expected+="--width=$size --height=$size --bit-depth=32"$'\n'
done
actual=$(sed -n 's/.*\(--width=[0-9]* --height=[0-9]* --bit-depth=[0-9]*\).*/\1/p' <<<"$images")
[ "$actual" = "${expected%$'\n'}" ] || fail "icon images: $images"
# The first eight bytes of an image: the PNG signature or the start of a bitmap header.
signature() {
    wrestool -x -R --type=3 --name="$1" -o "$work/image-$1" "$exe" || fail "cannot extract icon image $1"
    od -An -tx1 -N8 "$work/image-$1" | tr -s ' ' | sed 's/^ //'
}
for id in 1 2 3 4 5 6 7 8 9 10; do
    if ((id <= 7)); then
        [ "$(signature $id)" != "89 50 4e 47 0d 0a 1a 0a" ] || fail "icon image $id is a PNG, expected a bitmap"
    else
        [ "$(signature $id)" = "89 50 4e 47 0d 0a 1a 0a" ] || fail "icon image $id is not a PNG"
    fi
done

# The version block: its UTF-16 strings in order, keys each followed by their values.
wrestool -x -R --type=16 --name=1 "$exe" >"$work/version.bin" || fail "cannot extract the version block"
iconv -f UTF-16LE -t UTF-8 "$work/version.bin" 2>/dev/null | tr -s '\0' '\n' | grep -a '[[:alnum:]]' \
    >"$work/version.txt"
cat >"$work/expected.txt" <<EXPECTED
CompanyName
Quorvane
FileDescription
Quorvane
FileVersion
$version
InternalName
Quorvane.dll
LegalCopyright
OriginalFilename
Quorvane.dll
ProductName
Quorvane
ProductVersion
$version+$revision
Assembly Version
$version
EXPECTED
# Every expected line ends a line of the block, in this order (a key's line starts with the
# binary lengths of its entry; the copyright's text lies between two of them).
awk 'NR == FNR { want[++n] = $0; next }
     i < n { w = want[i + 1]; if (length($0) >= length(w) && substr($0, length($0) - length(w) + 1) == w) i++ }
     END { exit i < n }' \
    "$work/expected.txt" "$work/version.txt" || fail "version strings: $(tr '\n' '|' <"$work/version.txt")"
# The fixed part's signature, then file and product version 26.5.3.0 as two 32-bit halves.
fixed=$(od -An -tx1 -v "$work/version.bin" | tr -d '\n')
IFS=. read -r v1 v2 v3 v4 <<<"$version"
half() { printf '%02x %02x %02x %02x' $(($2 & 255)) $(($2 >> 8)) $(($1 & 255)) $(($1 >> 8)); }
grep -q "bd 04 ef fe 00 00 01 00 $(half "$v1" "$v2") $(half "$v3" "$v4") $(half "$v1" "$v2") $(half "$v3" "$v4")" <<<"$fixed" \
    || fail "the fixed version part does not give $version"

# The manifest is the project's file, byte for byte (its byte-order mark included).
wrestool -x -R --type=24 --name=1 "$exe" >"$work/manifest.xml" || fail "cannot extract the manifest"
cmp -s "$work/manifest.xml" "$manifest" || fail "the manifest differs from $manifest"
echo "PASS: resources"
