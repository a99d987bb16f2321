#!/usr/bin/env bash
# Builds everything and runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh test
cmake -S . -B build-test -G Ninja
cmake --build build-test
ctest --test-dir build-test --output-on-failure --timeout 300 -j "$(nproc)"
