#!/usr/bin/env bash
# Builds the whole test suite with AddressSanitizer and UndefinedBehaviorSanitizer and runs it,
# then fuzzes the position reader for a short fixed time. Any sanitizer report fails the run.
# Usage: scripts/test-sanitizers.sh [BUILD_DIR]      (default build-asan; FUZZ_SECONDS=30)
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
build=${1:-build-asan}
fuzz_seconds=${FUZZ_SECONDS:-30}
jobs=$(nproc)

sanitize="-fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer"
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DQUORVANE_BENCH=OFF \
    -DCMAKE_CXX_FLAGS="$sanitize" \
    -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined" \
    -DCMAKE_SHARED_LINKER_FLAGS="-fsanitize=address,undefined"
cmake --build "$build"

# Every report ends the process with an abort, which fails its test.
export ASAN_OPTIONS="halt_on_error=1:abort_on_error=1:detect_leaks=1:detect_stack_use_after_return=1:check_initialization_order=1:strict_init_order=1"
export UBSAN_OPTIONS="halt_on_error=1:abort_on_error=1:print_stacktrace=1"
export LSAN_OPTIONS="suppressions=$root/tests/sanitizers/lsan.supp:print_suppressions=0"

# Left out here, and why:
# - WorkingSet.TrimKeepsAnonymousMemoryIntact, WorkingSet.ReleaseHeapGivesFreedMemoryBack measure
#   glibc's heap and the pages of plain mappings; AddressSanitizer replaces the allocator and
#   maps its own memory beside them.
# - NetworkChangeRecoveryTest.ListensAgainAfterItsSocketFailed and
#   faults.notifications_outlive_a_failed_socket lower the descriptor limit to the descriptors in
#   use; the sanitizers' runtime then cannot open the pipe it probes memory with and reports a
#   false type error.
# - faults.network_flood measures the tick rate and the resident memory around a flood of
#   changes; the sanitizers slow every snapshot and their quarantine keeps freed memory.
excluded='^(WorkingSet\.(TrimKeepsAnonymousMemoryIntact|ReleaseHeapGivesFreedMemoryBack)|NetworkChangeRecoveryTest\.ListensAgainAfterItsSocketFailed|faults\.(notifications_outlive_a_failed_socket|network_flood))$'
status=0
ctest --test-dir "$build" --output-on-failure --timeout 300 -j "$jobs" -E "$excluded" \
    || status=1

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
