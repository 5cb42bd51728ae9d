#!/usr/bin/env bash
# Builds everything with warnings as errors and runs every test: unit tests,
# golden screens, whole-range sweeps, conformance with peer calendars,
# end-to-end runs in a terminal emulator and long runs; then each libFuzzer
# target for a bounded time (FUZZ_SECONDS, default 30).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh test
jobs=$(nproc)
cmake -S . -B build/test -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DORV_WERROR=ON >/dev/null
ninja -C build/test
ctest --test-dir build/test --output-on-failure -j "$jobs" --timeout 900
scripts/fuzz.sh
