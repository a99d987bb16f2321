#!/usr/bin/env bash
# Fuzzes the position reader for longer than the sanitizer step does, on several processes.
# Usage: scripts/fuzz.sh [SECONDS] [WORKERS]     (defaults 600 and half the processors)
# The corpus grows in build-fuzz/corpus; a crashing input is kept as build-fuzz/crash-*.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-600}
workers=${2:-$(( $(nproc) > 1 ? $(nproc) / 2 : 1 ))}
build=build-fuzz

cmake -S tests/fuzz -B "$build" -G Ninja -DCMAKE_CXX_COMPILER=clang++-14
cmake --build "$build"
mkdir -p "$build/corpus"
cp -n tests/fuzz/corpus/* "$build/corpus"/
"$build/position_reader_fuzzer" -fork="$workers" -max_total_time="$seconds" -max_len=4096 \
    -timeout=10 -rss_limit_mb=2048 -dict=tests/fuzz/position.dict \
    -artifact_prefix="$build/crash-" -print_final_stats=1 "$build/corpus"
