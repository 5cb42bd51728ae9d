#!/usr/bin/python3
"""orv-date's date line beside `hebcal -T` and `hdate`, which print today's
Hebrew date and its events, in one run: the three programs are started in
turn, round after round, so that a change in the machine's load touches all
three alike. Each figure is the wall time from spawn to exit (standard
output to /dev/null), as the median and the quartiles over the rounds, and
the ratio of orv-date's median to each peer's.

hdate reads (and on its first run writes) a configuration file under $HOME;
it runs here with a HOME of its own in a temporary directory, written once
before the rounds.

Usage: /usr/bin/python3 bench/date_vs_peers.py [path/to/orv-date] [rounds]
(default $ORV_BINARY_DIR/date/orv-date, else build/date/orv-date; 300 rounds).
Figures vary from machine to machine and run to run: this is not a test.
"""
import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import time


def timed(argv, env):
    start = time.perf_counter()
    subprocess.run(argv, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, env=env,
                   check=True)
    return time.perf_counter() - start


def main():
    binary = sys.argv[1] if len(sys.argv) > 1 else os.path.join(
        os.environ.get("ORV_BINARY_DIR", "build"), "date", "orv-date")
    rounds = int(sys.argv[2]) if len(sys.argv) > 2 else 300
    home = tempfile.mkdtemp(prefix="date-vs-peers-")
    try:
        env = dict(os.environ, HOME=home, TZ="UTC")
        programs = {
            "orv-date": [binary],
            "hebcal -T": [shutil.which("hebcal") or "hebcal", "-T"],
            "hdate": [shutil.which("hdate") or "hdate"],
        }
        for argv in programs.values():  # hdate writes its configuration here
            timed(argv, env)
        times = {name: [] for name in programs}
        for _ in range(rounds):
            for name, argv in programs.items():
                times[name].append(timed(argv, env))
        print("date line, %d rounds, wall time from spawn to exit:" % rounds)
        medians = {}
        for name, t in times.items():
            q = statistics.quantiles(t, n=4)
            medians[name] = statistics.median(t)
            print("  %-10s median %6.2f ms  (quartiles %.2f .. %.2f ms)"
                  % (name, medians[name] * 1e3, q[0] * 1e3, q[2] * 1e3))
        for peer in ("hebcal -T", "hdate"):
            print("  orv-date / %-9s %.2f" % (peer, medians["orv-date"] / medians[peer]))
    finally:
        shutil.rmtree(home)


if __name__ == "__main__":
    main()
