#!/usr/bin/env bash
# Builds the calendar (with orv-print and orv-date) and starts it in this terminal;
# arguments go to orv.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh run
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DORV_TESTS=OFF -DORV_BENCH=OFF >/dev/null
ninja -C build/release orv orv-print orv-date >/dev/null
exec build/release/orv "$@"
