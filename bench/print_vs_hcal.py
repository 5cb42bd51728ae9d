"""Wall time of orv-print printing today's month as text beside hcal (Debian
hdate) printing its month, alternating the two so that both meet the same
machine state; the median of each and their ratio.

Usage: /usr/bin/python3 bench/print_vs_hcal.py [ORV_PRINT] [RUNS]
ORV_PRINT defaults to $ORV_BINARY_DIR/print/orv-print, RUNS to 50. Each run is
one process start to exit, output into a pipe that is read to the end.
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
    binary = sys.argv[1] if len(sys.argv) > 1 else os.path.join(
        os.environ.get("ORV_BINARY_DIR", "build"), "print", "orv-print")
    runs = int(sys.argv[2]) if len(sys.argv) > 2 else 50
    hcal = shutil.which("hcal") or sys.exit("hcal not found (apt-get install hdate)")
    orv_print = [binary, "--format", "text"]
    hcal_month = [hcal]

    # One of each first, so that neither pays for a cold page cache.
    one_run(orv_print)
    one_run(hcal_month)
    orv_times, hcal_times = [], []
    for _ in range(runs):
        orv_times.append(one_run(orv_print))
        hcal_times.append(one_run(hcal_month))

    orv_ms = statistics.median(orv_times)
    hcal_ms = statistics.median(hcal_times)
    print(f"runs each:           {runs}")
    print(f"orv-print (text):    median {orv_ms:.2f} ms  (min {min(orv_times):.2f}, "
          f"max {max(orv_times):.2f})")
    print(f"hcal (month):        median {hcal_ms:.2f} ms  (min {min(hcal_times):.2f}, "
          f"max {max(hcal_times):.2f})")
    print(f"ratio orv-print / hcal: {orv_ms / hcal_ms:.2f}")
    print(f"orv-print under {TARGET_MS:.0f} ms: {'yes' if orv_ms < TARGET_MS else 'NO'}")


if __name__ == "__main__":
    main()
