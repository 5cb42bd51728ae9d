#!/usr/bin/env bash
# Builds the libFuzzer targets with clang in build/fuzz and runs each one for a
# bounded time, growing its corpus under build/fuzz/corpus/<target> (seeded
# from tests/fuzz/seeds/<target> when that exists). Fails as soon as a target
# finds a crash, a sanitizer report or a broken invariant; the input that did
# it is left in build/fuzz/artifacts/.
#
#   FUZZ_SECONDS  seconds per target (default 30)
#   FUZZ_TARGETS  targets to run (default: fuzz_switches fuzz_keys fuzz_windows
#                 fuzz_terminal_keys fuzz_date_arguments fuzz_dates_file)
#   FUZZ_JOBS     parallel fuzzing processes per target (default 1)
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=${FUZZ_SECONDS:-30}
targets=${FUZZ_TARGETS:-"fuzz_switches fuzz_keys fuzz_windows fuzz_terminal_keys fuzz_date_arguments fuzz_dates_file"}
jobs=${FUZZ_JOBS:-1}
root=$(pwd)
build=$root/build/fuzz

CXX=${FUZZ_CXX:-clang++} cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DORV_FUZZ=ON -DORV_TESTS=OFF -DORV_BENCH=OFF >/dev/null
# shellcheck disable=SC2086
ninja -C "$build" $targets

mkdir -p "$build/artifacts"
marker="$build/.run-started"
touch "$marker"
for target in $targets; do
    corpus="$build/corpus/$target"
    mkdir -p "$corpus"
    dirs=("$corpus")
    [ -d "$root/tests/fuzz/seeds/$target" ] && dirs+=("$root/tests/fuzz/seeds/$target")
    echo "== $target: ${seconds}s"
    args=(-max_total_time="$seconds" -timeout=20 -rss_limit_mb=4096 -print_final_stats=1
          -artifact_prefix="$build/artifacts/$target-")
    if [ "$jobs" -gt 1 ]; then
        args+=(-jobs="$jobs" -workers="$jobs")
    fi
    # From the build directory, where -jobs leaves its fuzz-<n>.log files.
    if ! (cd "$build" && "$build/tests/fuzz/$target" "${args[@]}" "${dirs[@]}" \
            2>"$build/$target.log"); then
        tail -n 60 "$build/$target.log" >&2
        echo "$target found a failure; reproducer in $build/artifacts/ (see $build/$target.log)" >&2
        exit 1
    fi
    grep -E '^stat::(number_of_executed_units|average_exec_per_sec|new_units_added)' \
        "$build/$target.log" || true
    # With -jobs a worker's failure need not reach the exit status: any
    # reproducer written during this run is a failure too.
    found=$(find "$build/artifacts" -name "$target-*" -newer "$marker" | head -n 5)
    if [ -n "$found" ]; then
        echo "$target found a failure; reproducers:" >&2
        echo "$found" >&2
        exit 1
    fi
done
echo "fuzzing: no failures"
