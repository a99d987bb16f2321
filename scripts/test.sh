#!/usr/bin/env bash
# Builds everything and runs every test: the native suite (unit, kernel, namespace and
# end-to-end tests), the same suite under AddressSanitizer and UndefinedBehaviorSanitizer, and
# the Windows stage: the program cross-compiled for Windows, its tests and the program itself run
# under Wine (only the Qt-free layers where Qt for Windows is not built yet).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh test
# The presets hold how each stage configures, builds and tests; every CPU runs a case.
export CTEST_PARALLEL_LEVEL=$(nproc)
cmake --workflow --preset native

[ -x scripts/test-sanitizers.sh ] || { echo "scripts/test-sanitizers.sh is missing or not executable" >&2; exit 1; }
scripts/test-sanitizers.sh
scripts/test-windows.sh
