"""Wall time of orv-print printing today's month beside hcal (Debian hdate)
printing its month: orv-print as text and as PNG, and optionally an earlier
orv-print's PNG ("before"), all alternated so that every command meets the
same machine state; the median of each and the ratios to hcal.

Usage: /usr/bin/python3 bench/print_vs_hcal.py [ORV_PRINT] [RUNS] [--before OLD_ORV_PRINT]
ORV_PRINT defaults to $ORV_BINARY_DIR/print/orv-print, RUNS to 50. Each run is
one process start to exit, output into a pipe that is read to the end. With
--before, the PNG bytes of both builds are compared as well.
"""

import os
import shutil
import statistics
import subprocess
import sys
import time

TARGET_MS = 5.0


def one_run(command):
    start = time.perf_counter()
    done = subprocess.run(command, stdout=subprocess.PIPE, stderr=subprocess.PIPE)
    elapsed = time.perf_counter() - start
    if done.returncode != 0 or not done.stdout:
        sys.exit(f"{command[0]} failed: status {done.returncode} {done.stderr!r}")
    return elapsed * 1000.0


def main():
    args = sys.argv[1:]
    before = None
    if "--before" in args:
        at = args.index("--before")
        before = args[at + 1]
        del args[at:at + 2]
    binary = args[0] if args else os.path.join(
        os.environ.get("ORV_BINARY_DIR", "build"), "print", "orv-print")
    runs = int(args[1]) if len(args) > 1 else 50
    hcal = shutil.which("hcal") or sys.exit("hcal not found (apt-get install hdate)")

    commands = {
        "hcal (month)": [hcal],
        "orv-print (text)": [binary, "--format", "text"],
        "orv-print (png)": [binary, "--format", "png"],
    }
    if before:
        commands["orv-print before (png)"] = [before, "--format", "png"]
        new_png = subprocess.run(commands["orv-print (png)"], capture_output=True).stdout
        old_png = subprocess.run(commands["orv-print before (png)"], capture_output=True).stdout
        print(f"PNG bytes of both builds identical: {'yes' if new_png == old_png else 'NO'} "
              f"({len(new_png)} and {len(old_png)} bytes)")

    # One of each first, so that none pays for a cold page cache.
    for command in commands.values():
        one_run(command)
    times = {name: [] for name in commands}
    for _ in range(runs):
        for name, command in commands.items():
            times[name].append(one_run(command))

    medians = {name: statistics.median(t) for name, t in times.items()}
    hcal_ms = medians["hcal (month)"]
    print(f"runs each: {runs}")
    for name, t in times.items():
        print(f"{name + ':':25} median {medians[name]:6.2f} ms  (min {min(t):.2f}, "
              f"max {max(t):.2f})  ratio to hcal {medians[name] / hcal_ms:.2f}")
    text_ms = medians["orv-print (text)"]
    print(f"orv-print text under {TARGET_MS:.0f} ms: {'yes' if text_ms < TARGET_MS else 'NO'}")


if __name__ == "__main__":
    main()
