#!/usr/bin/python3
"""A year of candle lighting with orv-date beside `hebcal -c -C CITY YEAR`,
in one run: `orv-date --holidays --candles --city CITY YEAR` (the year's
festivals, fasts and special Sabbaths, with candle lighting, havdalah, the
fasts' times and Chanukah's candles) for one city, and then for every city of
`hebcal cities` one after another, each program in turn, round after round,
so that a change in the machine's load touches both alike.

For each program and case: the wall time from spawn to exit (standard output
to /dev/null), the median and quartiles over the rounds, and the CPU time
(user and system) of the median round; the instructions of one run of the
one-city case, counted by callgrind (all of the process, the dynamic loader
included) where valgrind is installed.

orv-date's city index is written before the rounds (in a cache directory of
its own), as a user's first --city writes it.

Usage: /usr/bin/python3 bench/candles_vs_hebcal.py [path/to/orv-date] [rounds]
(default $ORV_BINARY_DIR/date/orv-date, else build/date/orv-date; 20 rounds
of the one city, 3 of every city). Figures vary from machine to machine and
run to run: this is not a test.
"""
import os
import resource
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from date_vs_peers import instructions  # noqa: E402

YEAR = "2027"
CITY = "Jerusalem"


def run_all(argvs, env):
    """Runs each argv in turn: (wall seconds, CPU seconds) for all of them."""
    before = resource.getrusage(resource.RUSAGE_CHILDREN)
    start = time.perf_counter()
    for argv in argvs:
        subprocess.run(argv, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, env=env,
                       check=True)
    wall = time.perf_counter() - start
    after = resource.getrusage(resource.RUSAGE_CHILDREN)
    cpu = (after.ru_utime - before.ru_utime) + (after.ru_stime - before.ru_stime)
    return wall, cpu


def main():
    binary = sys.argv[1] if len(sys.argv) > 1 else os.path.join(
        os.environ.get("ORV_BINARY_DIR", "build"), "date", "orv-date")
    rounds = int(sys.argv[2]) if len(sys.argv) > 2 else 20
    hebcal = shutil.which("hebcal")
    if not hebcal:
        sys.exit("hebcal is not installed (apt-get install hebcal)")
    listing = subprocess.run([hebcal, "cities"], capture_output=True, text=True, check=True)
    listed = [line.split(" (")[0] for line in listing.stdout.splitlines() if " (" in line]
    # hebcal refuses a few names of its own list (an apostrophe, as in
    # "Be'er Sheva"): those are left out of both programs' rounds.
    cities = [c for c in listed if subprocess.run(
        [hebcal, "-c", "-C", c, YEAR], stdout=subprocess.DEVNULL,
        stderr=subprocess.DEVNULL).returncode == 0]
    if len(cities) < len(listed):
        print("hebcal refuses %d names of its list: %s" % (
            len(listed) - len(cities), ", ".join(c for c in listed if c not in cities)))
    cache = tempfile.mkdtemp(prefix="candles-vs-hebcal-")
    try:
        env = dict(os.environ, XDG_CACHE_HOME=cache, TZ="UTC")
        ours = lambda city: [binary, "--holidays", "--candles", "--city", city, YEAR]
        theirs = lambda city: [hebcal, "-c", "-C", city, YEAR]
        run_all([ours(CITY)], env)  # writes the city index
        cases = {
            "one city (%s)" % CITY: ([ours(CITY)], [theirs(CITY)], rounds),
            "every city (%d)" % len(cities): ([ours(c) for c in cities],
                                              [theirs(c) for c in cities], max(3, rounds // 7)),
        }
        print("A year (%s) of candle lighting, %d rounds of one city and %d of every city"
              % (YEAR, rounds, max(3, rounds // 7)))
        print("%-22s %-10s %10s %10s %10s %10s" % ("case", "program", "median s", "q1 s", "q3 s",
                                                   "CPU s"))
        for case, (our_argvs, their_argvs, n) in cases.items():
            results = {"orv-date": [], "hebcal": []}
            for _ in range(n):
                results["orv-date"].append(run_all(our_argvs, env))
                results["hebcal"].append(run_all(their_argvs, env))
            medians = {}
            for program, runs in results.items():
                walls = sorted(w for w, _ in runs)
                q1, median, q3 = statistics.quantiles(walls, n=4) if len(walls) > 1 else (
                    walls[0], walls[0], walls[0])
                cpu = sorted(runs)[len(runs) // 2][1]
                medians[program] = median
                print("%-22s %-10s %10.4f %10.4f %10.4f %10.4f" % (case, program, median, q1,
                                                                   q3, cpu))
            print("%-22s orv-date / hebcal: %.2f" % ("", medians["orv-date"] / medians["hebcal"]))
        for program, argv in (("orv-date", ours(CITY)), ("hebcal", theirs(CITY))):
            n = instructions(argv, env)
            if n is not None:
                print("instructions of one run, %s, %s: %d" % (CITY, program, n))
    finally:
        shutil.rmtree(cache, ignore_errors=True)


if __name__ == "__main__":
    main()
