#!/usr/bin/env bash
# Unpacks CACHE_DIR/<prefix name>.tar.xz into the cache folder of scripts/build-qt-windows.sh,
# when that folder has no complete prefix of that name. The archive holds the prefix folder with
# its .complete marker. An archive of another name is never looked at; one that fails to unpack,
# or lacks the marker, leaves nothing behind. Either way the Windows stage's own rule holds.
# Usage: .ci/restore-qt-cache.sh CACHE_DIR
set -euo pipefail
cd "$(dirname "$0")/.."
cache_dir=$1
prefix=$(scripts/build-qt-windows.sh --prefix)
name=${prefix##*/}
archive=$cache_dir/$name.tar.xz

if [ -f "$prefix/.complete" ]; then
    echo "Qt for Windows: $prefix is complete already"
    exit 0
fi
if [ ! -f "$archive" ]; then
    echo "Qt for Windows: no $name.tar.xz in $cache_dir; the Windows stage's own rule applies"
    exit 0
fi

# Unpacked beside the prefix and moved into place whole, so no half-made prefix ever has its name.
root=${prefix%/*}
mkdir -p "$root"
unpacked=$(mktemp -d "$root/unpack.XXXXXX")
trap 'rm -rf "$unpacked"' EXIT
if tar -C "$unpacked" -xJf "$archive" && [ -f "$unpacked/$name/.complete" ]; then
    rm -rf "$prefix"   # an incomplete prefix of that name (a build cut short)
    mv -T "$unpacked/$name" "$prefix"
    echo "Qt for Windows: unpacked $archive into $prefix"
else
    echo "Qt for Windows: $archive is damaged or incomplete; the Windows stage's own rule applies" >&2
fi
