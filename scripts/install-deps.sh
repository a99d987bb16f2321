#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need; does nothing when all are there.
# Usage: scripts/install-deps.sh [build|test|cross]...
set -euo pipefail

build_pkgs=(g++ cmake ninja-build git qt6-base-dev qt6-base-private-dev qt6-qpa-plugins
            nlohmann-json3-dev fonts-inter librsvg2-bin icoutils libxcb1-dev)
test_pkgs=(libgtest-dev libgmock-dev googletest libbenchmark-dev xvfb openbox xdotool wmctrl
           x11-utils imagemagick iproute2 strace dbus procps locales clang libclang-rt-14-dev iputils-ping)
# Windows: the cross toolchain, Wine, and what building Qt from Debian's source takes.
cross_pkgs=(g++-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64 wine wine64 icoutils librsvg2-bin locales
            xz-utils perl)

wanted=()
for set in "${@:-build}"; do
    case "$set" in
        build) wanted+=("${build_pkgs[@]}") ;;
        test)  wanted+=("${build_pkgs[@]}" "${test_pkgs[@]}") ;;
        cross) wanted+=("${cross_pkgs[@]}") ;;
        *) echo "unknown package set: $set" >&2; exit 2 ;;
    esac
done

missing=()
for pkg in "${wanted[@]}"; do
    dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "install ok installed" || missing+=("$pkg")
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -qq
$sudo apt-get install -y -qq "${missing[@]}"
