"""orv-date's marked days and Sabbath readings of every day of civil years
0001..9999, in the diaspora and in Israel, against hebcal 4.31, which
computes the same arithmetic calendar over any years. @hebcal/core and
pyluach, slower by the day, are compared over shorter spans in
test_marked_days_peers.py and test_calendar_peers.py; here the whole range
orv-date answers for is covered.

hebcal's events go through the one table of the peers' names (MARKS in
marked_names.py) into marks by identity, day n of m, kind and value, and
orv-date's `--holidays` list of the default kinds with the weekly reading
must give exactly those marks, but where a rule of that table follows
@hebcal/core rather than hebcal (every such rule must apply somewhere). The
`--readings` list must hold every Saturday once, with hebcal's reading or a
festival Sabbath where hebcal gives none. hebcal cannot place the readings
of civil year 1 (it stops with "improper sedra year type"): there pyluach's
table gives them.

The years go in runs, one hebcal and one orv-date run of each list per run
and observance, all runs at once on every core. hebcal numbers a run of days
(a two-day Rosh Chodesh) only by the days it lists, so each of its runs
reaches a year further on either side than the years it is compared for,
within 0001..9999."""

import collections
import concurrent.futures
import datetime
import os
import subprocess
import time
import sys

try:
    from pyluach import parshios
except ImportError as error:  # the peer cannot be had: a skip, not a failure
    print(f"SKIP: pyluach cannot be imported ({error}); Debian's python3-pyluach holds it")
    sys.exit(0)

from date_peers import READINGS, orv_tsv, report
from marked_names import DEFAULT_KINDS, against_hebcal, our_marks, peer_marks, unused_rules

FIRST, LAST = 1, 9999
CHUNK = 250
KINDS = ",".join(sorted(DEFAULT_KINDS | {"reading"}))
MAX_DIFFS = 50  # of a run, for the report
# pyluach's name of a reading -> hebcal's, as READINGS pairs them.
PYLUACH_TO_HEBCAL = {p: h for p, h in READINGS.values() if p}


def hebcal_lines(israel, first, last, readings=True):
    """[(date, name, None)] from hebcal over civil years first..last, up to
    9999-12-31 (the last day Python's dates hold)."""
    args = ["hebcal", "-g", *(["-i"] if israel else []), *(["-s"] if readings else []),
            "--years", str(last - first + 1), str(first)]
    out = subprocess.run(args, check=True, capture_output=True, text=True).stdout
    return [(*line.split(" ", 1), None) for line in out.splitlines()
            if not line.startswith("10000-")]


def pyluach_readings_of_year_1(israel):
    """hebcal-like events of the readings of civil year 1, from pyluach."""
    events = []
    for hebrew_year in (3761, 3762):
        for hd, indexes in parshios.parshatable(hebrew_year, israel=israel).items():
            g = hd.to_greg()
            if g.year == 1 and indexes is not None:
                names = PYLUACH_TO_HEBCAL.get(", ".join(parshios.PARSHIOS[i] for i in indexes))
                events.append(("0001-%02d-%02d" % (g.month, g.day), "Parashat %s" % names, None))
    return events


def check_run(first, last, israel):
    """(differences, rules applied, marks, Sabbaths) of civil years first..last."""
    observance = "israel" if israel else "diaspora"
    flags = ["--israel"] if israel else []
    diffs = []
    # hebcal a year further on either side; year 1 without readings.
    lo, hi = max(FIRST, first - 1), min(LAST, last + 1)
    if lo == 1:
        events = (hebcal_lines(israel, 1, 1, readings=False) +
                  pyluach_readings_of_year_1(israel) + hebcal_lines(israel, 2, hi))
    else:
        events = hebcal_lines(israel, lo, hi)
    start, end = datetime.date(first, 1, 1), datetime.date(last, 12, 31)
    hebcal = {k: v for k, v in peer_marks(events, diffs, "hebcal " + observance).items()
              if start <= k[0] <= end}
    rows = orv_tsv("--holidays", "--kinds", KINDS, "%d..%d" % (first, last), *flags)
    ours = our_marks(rows, observance, diffs)
    used = collections.Counter()
    against_hebcal(ours, hebcal, "%s %04d..%04d" % (observance, first, last), diffs, used)

    readings = orv_tsv("--readings", "%d..%d" % (first, last), *flags)
    saturday = start + datetime.timedelta(days=(5 - start.weekday()) % 7)
    listed = [datetime.date.fromisoformat(r["date"]) for r in readings]
    if listed != [saturday + datetime.timedelta(weeks=i) for i in range(len(listed))] or \
            not listed or listed[0] != saturday or (end - listed[-1]).days >= 7:
        diffs.append("%s %04d..%04d: the readings are not every Saturday once" % (
            observance, first, last))
    for row, day in zip(readings, listed):
        want = hebcal.get((day, "reading"))
        got = READINGS.get(row["name"], (None, "?" + row["name"]))[1]
        if got != (want[3] if want else None):
            diffs.append("%s %s: --readings %s, hebcal %s" % (observance, day, row["name"],
                                                             want[3] if want else None))
    return diffs[:MAX_DIFFS], len(diffs), used, len(ours), len(readings)


def main():
    started = time.monotonic()
    runs = [(first, min(first + CHUNK - 1, LAST), israel) for israel in (False, True)
            for first in range(FIRST, LAST + 1, CHUNK)]
    with concurrent.futures.ProcessPoolExecutor(max_workers=len(os.sched_getaffinity(0))) as pool:
        results = list(pool.map(check_run, *zip(*runs)))
    days = (datetime.date(LAST, 12, 31) - datetime.date(FIRST, 1, 1)).days + 1
    for israel in (False, True):
        observance = "Israel" if israel else "diaspora"
        diffs, total, marks, sabbaths = [], 0, 0, 0
        used = collections.Counter()
        for (_, _, run_israel), (run_diffs, n, run_used, run_marks, run_sabbaths) in zip(
                runs, results):
            if run_israel == israel:
                diffs += run_diffs
                total += n
                used += run_used
                marks += run_marks
                sabbaths += run_sabbaths
        diffs += unused_rules(used, observance)
        if total > len(diffs):
            diffs.append("(%d differences in all)" % total)
        report(diffs, "%d marks over %d days and %d Sabbath readings of %04d..%04d, %s, against "
               "hebcal in %.1f s; differences the rules allow: %s" % (
                   marks, days, sabbaths, FIRST, LAST, observance, time.monotonic() - started,
                   ", ".join("%d %s" % (n, rule.split(" (")[0]) for rule, n in used.items())))


if __name__ == "__main__":
    main()
