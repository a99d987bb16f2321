#!/usr/bin/env bash
# Builds a static Qt (Core, Gui, Widgets, Test and the windows, offscreen and minimal platform
# plugins) for 64-bit Windows with mingw-w64, from Debian's own qt6-base source of the host Qt's
# version, and installs it into a cache folder outside the clone keyed by that version and the
# build options. Does nothing when that cache is complete. Prints the prefix on its last line.
# Usage: scripts/build-qt-windows.sh [JOBS]     (default: the number of CPUs)
#        scripts/build-qt-windows.sh --cached   (prints the prefix if it is complete, else exits 3)
#        scripts/build-qt-windows.sh --prefix   (prints the prefix it would use; builds nothing)
set -euo pipefail
cd "$(dirname "$0")/.."
mode=build
case ${1:-} in
    --cached | --prefix) mode=${1#--}; shift ;;
esac
jobs=${1:-$(nproc)}

host_version=$(dpkg-query -W -f='${Version}' qt6-base-dev)   # e.g. 6.4.2+dfsg-10
upstream=${host_version%%+*}
upstream=${upstream%%-*}

# Every option that changes what gets built is part of the cache key.
options=(
    -DCMAKE_BUILD_TYPE=Release -DBUILD_SHARED_LIBS=OFF
    -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF -DQT_BUILD_BENCHMARKS=OFF
    -DFEATURE_system_zlib=OFF -DFEATURE_system_pcre2=OFF -DFEATURE_system_harfbuzz=OFF
    -DFEATURE_system_freetype=OFF -DFEATURE_system_jpeg=OFF -DFEATURE_system_png=OFF
    -DFEATURE_icu=OFF -DFEATURE_sql=OFF -DFEATURE_network=OFF -DFEATURE_dbus=OFF
    -DFEATURE_opengl=OFF -DFEATURE_vulkan=OFF -DFEATURE_printsupport=OFF
    -DFEATURE_concurrent=OFF -DFEATURE_xml=OFF
    # wintab.h is not in Debian's source; with opengl off the dynamic GL loader still compiles
    # GL code; the windows plugin needs the DirectWrite font database that direct2d brings.
    -DFEATURE_tabletevent=OFF -DFEATURE_dynamicgl=OFF -DFEATURE_direct2d=ON
)
toolchain=cmake/mingw-w64-x86_64.cmake
key=$( { printf '%s\n' "$host_version" "${options[@]}"; cat "$toolchain"; } | sha256sum | cut -c1-12)
cache_root=${XDG_CACHE_HOME:-$HOME/.cache}/quorvane
prefix=$cache_root/qt-$upstream-mingw64-static-$key
marker=$prefix/.complete

[ "$mode" = prefix ] && { echo "$prefix"; exit 0; }
if [ -f "$marker" ]; then
    echo "$prefix"
    exit 0
fi
[ "$mode" = cached ] && exit 3

mkdir -p "$cache_root"
# One build per cache folder at a time: a second caller waits and then finds it complete.
exec 9>"$cache_root/qt-$key.lock"
flock 9
if [ -f "$marker" ]; then
    echo "$prefix"
    exit 0
fi

work=$cache_root/work-$key
rm -rf "$work" "$prefix"
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/apt/lists/partial" "$work/apt/cache/archives/partial" "$work/apt/sources" "$prefix"

# A private deb-src list made from the machine's own Debian entry; nothing in /etc/apt changes.
debian_sources=/etc/apt/sources.list.d/debian.sources
field() { awk -v f="$1:" '$1 == f { $1 = ""; sub(/^ /, ""); print; exit }' "$debian_sources"; }
cat >"$work/apt/sources/debian-src.sources" <<EOF
Types: deb-src
URIs: $(field URIs)
Suites: $(field Suites)
Components: $(field Components)
Signed-By: $(field Signed-By)
EOF
: >"$work/apt/empty.list"
apt_opts=(-o "Dir::Etc::sourcelist=$work/apt/empty.list" -o "Dir::Etc::sourceparts=$work/apt/sources"
          -o "Dir::State::Lists=$work/apt/lists" -o "Dir::Cache=$work/apt/cache")

build_qt() {
    apt-get "${apt_opts[@]}" -qq update
    # apt's own note that it downloads as root rather than as _apt is left out; its failure is not.
    (cd "$work" && apt-get "${apt_opts[@]}" -qq source --download-only "qt6-base=$host_version" 2>&1 |
        { grep -v "_apt" || true; })
    local tarball
    tarball=$(ls "$work"/qt6-base_"$upstream"*.orig.tar.xz)
    grep -q "^Version: $host_version\$" "$work"/qt6-base_*.dsc ||
        { echo "source version differs from the host Qt $host_version" >&2; exit 1; }
    tar -C "$work" -xJf "$tarball"
    local src
    src=$(find "$work" -maxdepth 1 -type d -name 'qtbase-*' | head -1)

    # qt-cmake of the installed Qt refers to this toolchain file: keep a copy in the prefix.
    cp "$toolchain" "$prefix/mingw-w64-x86_64.cmake"
    cmake -S "$src" -B "$work/build" -G Ninja -Wno-dev \
          -DCMAKE_TOOLCHAIN_FILE="$prefix/mingw-w64-x86_64.cmake" \
          -DCMAKE_INSTALL_PREFIX="$prefix" \
          -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake \
          "${options[@]}" >"$work/configure.log" 2>&1 ||
        { tail -50 "$work/configure.log" >&2; exit 1; }
    cmake --build "$work/build" -j "$jobs" >"$work/build.log" 2>&1 ||
        { grep -B5 -A20 -m3 "FAILED\|error:" "$work/build.log" >&2; exit 1; }
    cmake --install "$work/build" >/dev/null
}

TIMEFORMAT="Qt $upstream for Windows built in %0lR wall, %0lU user + %0lS system CPU"
time build_qt >&2
rm -rf "$work"
du -sh "$prefix" >&2
touch "$marker"
echo "$prefix"
