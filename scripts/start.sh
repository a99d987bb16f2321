#!/usr/bin/env bash
# Builds the program and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh build
cmake -S . -B build -G Ninja -DQUORVANE_TESTS=OFF -DQUORVANE_BENCH=OFF
cmake --build build
exec build/bin/Quorvane "$@"
