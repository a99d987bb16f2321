#!/usr/bin/env bash
# Builds the whole test suite with AddressSanitizer and UndefinedBehaviorSanitizer and runs it,
# then fuzzes the position reader for a short fixed time. Any sanitizer report fails the run.
# Usage: scripts/test-sanitizers.sh      (builds in build-asan; FUZZ_SECONDS=30)
set -euo pipefail
cd "$(dirname "$0")/.."
build=build-asan
fuzz_seconds=${FUZZ_SECONDS:-30}

# The preset holds the flags, the sanitizers' options and the cases left out (with why).
status=0
CTEST_PARALLEL_LEVEL=$(nproc) cmake --workflow --preset sanitizers || status=1

# The position reader under libFuzzer, built with clang in a project of its own.
cmake -S tests/fuzz -B "$build/fuzz" -G Ninja -DCMAKE_CXX_COMPILER=clang++-14
cmake --build "$build/fuzz"
corpus="$build/fuzz/corpus"
mkdir -p "$corpus"
cp -n tests/fuzz/corpus/* "$corpus"/
"$build/fuzz/position_reader_fuzzer" -max_total_time="$fuzz_seconds" -max_len=4096 -timeout=10 \
    -rss_limit_mb=2048 -dict=tests/fuzz/position.dict -artifact_prefix="$build/fuzz/crash-" \
    -print_final_stats=1 "$corpus" || status=1

echo "sanitizer step: ${SECONDS} s, $([ "$status" -eq 0 ] && echo passed || echo FAILED)"
exit "$status"
