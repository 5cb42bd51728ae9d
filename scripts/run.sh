#!/usr/bin/env bash
# Builds the calendar (with orv-print and orv-date) and starts it in this terminal;
# arguments go to orv. While the Debian packages it needs are installed and
# the programs built, one line says so; what those steps print goes to
# build/run.log, which is shown when one of them fails.
set -euo pipefail
cd "$(dirname "$0")/.."
mkdir -p build
log=build/run.log
printf 'Orvanel: installing what is missing and building (log: %s) ...' "$log" >&2
if ! {
  scripts/deps.sh run &&
    cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DORV_TESTS=OFF -DORV_BENCH=OFF &&
    ninja -C build/release orv orv-print orv-date
} >"$log" 2>&1 </dev/null; then
  printf ' failed. The last lines of %s:\n' "$log" >&2
  tail -n 60 "$log" >&2
  exit 1
fi
# The line is taken back on a terminal, where the calendar's screen follows.
if [ -t 2 ]; then printf '\r\033[K' >&2; else printf ' done\n' >&2; fi
exec build/release/orv "$@"
