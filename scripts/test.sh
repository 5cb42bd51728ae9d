#!/usr/bin/env bash
# Builds everything with warnings as errors and runs every test: unit tests,
# whole-range sweeps, conformance with peer calendars and end-to-end runs in a
# terminal emulator.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh test
jobs=$(nproc)
cmake -S . -B build/test -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DORV_WERROR=ON >/dev/null
ninja -C build/test
ctest --test-dir build/test --output-on-failure -j "$jobs" --timeout 900
