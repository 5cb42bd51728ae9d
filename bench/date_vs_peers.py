#!/usr/bin/python3
"""orv-date beside `hebcal -T` and `hdate`, which print today's Hebrew date
and its events, and beside `hdate -i`, its iCalendar, in one run: every
program of a case is started in turn, round after round, so that a change in
the machine's load touches all alike. For each: the wall time from spawn to
exit (standard output to /dev/null) as the median and the quartiles over the
rounds, the ratio of orv-date's median to each peer's, and where valgrind is
installed the instructions of one run counted by callgrind (all of the
process, the dynamic loader included).

The cases: today's line; `--holidays 2027` as JSON and as iCalendar. With
--before OLD, an earlier orv-date runs beside this one in every case, and
with --shared OTHER another build of this tree (one linking the shared C++
runtime: cmake -DORV_STATIC_RUNTIME=OFF).

hdate reads (and on its first run writes) a configuration file under $HOME;
it runs here with a HOME of its own in a temporary directory, written once
before the rounds.

Usage: /usr/bin/python3 bench/date_vs_peers.py [--before OLD] [--shared OTHER]
       [path/to/orv-date] [rounds]
(default $ORV_BINARY_DIR/date/orv-date, else build/date/orv-date; 300 rounds).
Figures vary from machine to machine and run to run: this is not a test.
"""
import os
import re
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


def instructions(argv, env):
    if not shutil.which("valgrind"):
        return None
    with tempfile.TemporaryDirectory() as out:
        run = subprocess.run(["valgrind", "--tool=callgrind",
                              "--callgrind-out-file=" + os.path.join(out, "cg"), *argv],
                             stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True,
                             env=env)
    m = re.search(r"Collected : (\d+)", run.stderr)
    return int(m[1]) if m else None


def option(args, name):
    if name not in args:
        return None
    at = args.index(name)
    value = args[at + 1]
    del args[at:at + 2]
    return value


def main():
    args = sys.argv[1:]
    builds = {"orv-date": None}
    before = option(args, "--before")
    shared = option(args, "--shared")
    builds["orv-date"] = args[0] if args else os.path.join(
        os.environ.get("ORV_BINARY_DIR", "build"), "date", "orv-date")
    if shared:
        builds["orv-date shared"] = shared
    if before:
        builds["orv-date before"] = before
    rounds = int(args[1]) if len(args) > 1 else 300
    hebcal = shutil.which("hebcal") or "hebcal"
    hdate = shutil.which("hdate") or "hdate"
    cases = {
        "today's line": dict({name: [b] for name, b in builds.items()},
                             **{"hebcal -T": [hebcal, "-T"], "hdate": [hdate]}),
        "--holidays 2027 --format json": {
            name: [b, "--holidays", "2027", "--format", "json"] for name, b in builds.items()},
        "--holidays 2027 --format ics": dict(
            {name: [b, "--holidays", "2027", "--format", "ics"] for name, b in builds.items()},
            **{"hdate -i": [hdate, "-i"]}),
    }
    home = tempfile.mkdtemp(prefix="date-vs-peers-")
    try:
        env = dict(os.environ, HOME=home, TZ="UTC")
        for programs in cases.values():  # hdate writes its configuration here
            for argv in programs.values():
                timed(argv, env)
        for case, programs in cases.items():
            times = {name: [] for name in programs}
            for _ in range(rounds):
                for name, argv in programs.items():
                    times[name].append(timed(argv, env))
            print("%s, %d rounds, wall time from spawn to exit:" % (case, rounds))
            medians = {}
            for name, t in times.items():
                q = statistics.quantiles(t, n=4)
                medians[name] = statistics.median(t)
                count = instructions(programs[name], env)
                print("  %-16s median %6.2f ms  (quartiles %.2f .. %.2f ms)  %s" % (
                    name, medians[name] * 1e3, q[0] * 1e3, q[2] * 1e3,
                    "{:,} instructions".format(count) if count else ""))
            for name in programs:
                if name == "orv-date":
                    continue
                print("  orv-date / %-16s %.2f" % (name, medians["orv-date"] / medians[name]))
    finally:
        shutil.rmtree(home)


if __name__ == "__main__":
    main()
