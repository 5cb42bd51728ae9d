#!/usr/bin/env python3
"""The month-step and sweep benchmarks of two builds, side by side in one run.

Runs the month drawing and stepping benchmarks (bench_monthview) and the civil
steps and the whole-range civil sweep (bench_calendar) of a "before" and an
"after" build, alternating the two builds round by round so that both see the
same machine, and prints the median time of each benchmark for both with
their ratio.

    bench/side_by_side.py BEFORE_BUILD AFTER_BUILD [--rounds N]

A build directory is one configured and built from this tree (for an older
commit: git worktree add /tmp/orv-before COMMIT, then cmake and ninja there).
"""

import argparse
import json
import os
import statistics
import subprocess
import sys

BENCHMARKS = [
    ("bench_monthview", "BM_DrawMonth|BM_StepCivilMonthWithRedraw"),
    ("bench_calendar", "BM_CivilStepWithinYear|BM_CivilStepAcrossYear|BM_CivilSweep"),
]


def run(build, program, pattern):
    """{benchmark name: real time in ns} of one run."""
    out = subprocess.run(
        [os.path.join(build, "bench", program), f"--benchmark_filter={pattern}",
         "--benchmark_format=json", "--benchmark_min_time=0.3"],
        check=True, capture_output=True, text=True).stdout
    scale = {"ns": 1.0, "us": 1e3, "ms": 1e6, "s": 1e9}
    return {b["name"]: b["real_time"] * scale[b["time_unit"]]
            for b in json.loads(out)["benchmarks"]}


def shown(ns):
    if ns >= 1e6:
        return f"{ns / 1e6:.3f} ms"
    if ns >= 1e3:
        return f"{ns / 1e3:.2f} µs"
    return f"{ns:.1f} ns"


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("before")
    parser.add_argument("after")
    parser.add_argument("--rounds", type=int, default=5)
    args = parser.parse_args()

    times = {"before": {}, "after": {}}
    for _ in range(args.rounds):
        for program, pattern in BENCHMARKS:
            for side in ("before", "after"):
                build = args.before if side == "before" else args.after
                for name, ns in run(build, program, pattern).items():
                    times[side].setdefault(name, []).append(ns)

    print(f"median of {args.rounds} alternating rounds")
    print(f"{'benchmark':38} {'before':>12} {'after':>12} {'after/before':>13}")
    for name in times["before"]:
        if name not in times["after"]:
            continue
        b = statistics.median(times["before"][name])
        a = statistics.median(times["after"][name])
        print(f"{name:38} {shown(b):>12} {shown(a):>12} {a / b:>13.2f}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
