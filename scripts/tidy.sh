#!/usr/bin/env bash
# Runs clang-tidy with the project's .clang-tidy over every source file of the native build's
# compile database (the files of the tree, not the generated ones), and prints its findings.
# Usage: scripts/tidy.sh [BUILD_DIR] [FILE_REGEX]   (defaults build-test and every file; FILE_REGEX
# is searched for in the path below the project root, e.g. "toolkit/|app/layouts/")
# Exits non-zero when clang-tidy reports anything.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
build=${1:-build-test}
filter=${2:-}
jobs=${TIDY_JOBS:-$(nproc)}

tidy=$(command -v clang-tidy-14 || command -v clang-tidy || true)
runner=$(command -v run-clang-tidy-14 || command -v run-clang-tidy || true)
if [ -z "$tidy" ] || [ -z "$runner" ]; then
    echo "clang-tidy not found (Debian package clang-tidy)" >&2
    exit 2
fi

# Configuring writes the compile database; the generated headers it needs come with it.
if [ ! -f "$build/compile_commands.json" ]; then
    cmake -S . -B "$build" -G Ninja >/dev/null
fi

# Only the tree's own folders: generated moc and resource files are not ours to fix.
folders="app|bench|platform|sampling|tests|toolkit|viewmodel"
files="^$root/($folders)/.*\\.cpp\$"
if [ -n "$filter" ]; then
    files="^$root/.*($filter).*\\.cpp\$"
fi

# The same for headers: the tree's own, not those generated into a build tree inside it.
headers="^$root/($folders)/"

log=$(mktemp)
trap 'rm -f "$log"' EXIT
"$runner" -clang-tidy-binary "$tidy" -p "$build" -j "$jobs" -quiet -header-filter "$headers" "$files" >"$log" 2>&1 || true
# One line per finding (file:line:column: warning: text [check]), each once: a header's finding
# is reported by every file that includes it.
# run-clang-tidy colours its output whatever it is written to: the colour codes go first.
findings=$(sed -E 's/\x1b\[[0-9;]*m//g' "$log" | grep -E '^/.*:[0-9]+:[0-9]+: (warning|error): ' | sed "s|^$root/||" \
    | sort -u || true)
if [ -z "$findings" ]; then
    echo "clang-tidy: no findings"
    exit 0
fi
echo "$findings"
echo "clang-tidy: $(wc -l <<<"$findings") findings"
exit 1
