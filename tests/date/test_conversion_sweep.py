"""orv-date's conversions both ways for every day of 0001-01-01..9999-12-31
(proleptic Gregorian), against pyluach and Python's own civil calendar, and
the new year of every civil year 1..9999 against hebcal.

`orv-date --days` lists every day of 400 civil years per run (civil day to
Hebrew date) and, with --hebrew, every day of 400 Hebrew years (Hebrew date
to civil day): one list could take the whole range, but the checks hold a
run's rows in memory, and 400 years at a time keep that small. Each row's
civil date must be the next day of the proleptic Gregorian calendar
(datetime counts it independently of std::chrono), its weekday that day's,
and its Hebrew date the one pyluach gives: pyluach gives the first day of
every Hebrew month, which fixes every day after it."""

import bisect
import subprocess
import datetime
import sys

try:
    from pyluach import dates
except ImportError as error:  # the peer cannot be had: a skip, not a failure
    print(f"SKIP: pyluach cannot be imported ({error}); Debian's python3-pyluach holds it")
    sys.exit(0)

from date_peers import (MONTHS_COMMON, MONTHS_LEAP, PYLUACH_MONTH_COMMON, PYLUACH_MONTH_LEAP,
                        orv_tsv, report)

CHUNK = 400
WEEKDAYS = ["Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Shabbat", "Sunday"]
JD_OF_ORDINAL_0 = 1721424.5  # Julian day of 0001-01-01 is 1721425.5, its ordinal 1


def month_starts():
    """Sorted ordinals of the first day of every Hebrew month of 3760..13761,
    with (year, month name) beside them, from pyluach."""
    starts, names = [], []
    for y in range(3760, 13762):
        leap = _is_leap(y)
        months = PYLUACH_MONTH_LEAP if leap else PYLUACH_MONTH_COMMON
        ours = MONTHS_LEAP if leap else MONTHS_COMMON
        for pm, name in zip(months, ours):
            starts.append(int(dates.HebrewDate(y, pm, 1).jd - JD_OF_ORDINAL_0))
            names.append((y, name))
    return starts, names


def _is_leap(year):
    return (7 * year + 1) % 19 < 7


def expected_hebrew(ordinal, starts, names):
    i = bisect.bisect_right(starts, ordinal) - 1
    y, name = names[i]
    return "%d %s %d" % (ordinal - starts[i] + 1, name, y)


def check_rows(rows, starts, names, diffs, what):
    previous = None
    for row in rows:
        day = datetime.date.fromisoformat(row["date"])
        o = day.toordinal()
        if previous is not None and o != previous + 1 and what == "civil":
            diffs.append("%s follows %s" % (row["date"], datetime.date.fromordinal(previous)))
        previous = o
        if row["weekday"] != WEEKDAYS[day.weekday()]:
            diffs.append("%s: weekday %s" % (row["date"], row["weekday"]))
        want = expected_hebrew(o, starts, names)
        if row["hebrew_date"] != want:
            diffs.append("%s: orv-date %s, pyluach %s" % (row["date"], row["hebrew_date"], want))
        if len(diffs) > 100:
            return


def main():
    starts, names = month_starts()
    diffs = []
    new_years = {}
    civil_days = 0
    for first in range(1, 10000, CHUNK):
        last = min(first + CHUNK - 1, 9999)
        rows = orv_tsv("--days", str(first), str(last))
        if rows[0]["date"] != "%04d-01-01" % first or rows[-1]["date"] != "%04d-12-31" % last:
            diffs.append("civil years %d..%d: rows from %s to %s" % (first, last, rows[0]["date"],
                                                                    rows[-1]["date"]))
        check_rows(rows, starts, names, diffs, "civil")
        civil_days += len(rows)
        for row in rows:
            if row["hebrew_date"].startswith("1 Tishre "):
                new_years[int(row["hebrew_date"].split()[2])] = row["date"]
    if civil_days != datetime.date(9999, 12, 31).toordinal():
        diffs.append("%d civil days listed" % civil_days)
    report(diffs, "%d civil days to Hebrew dates against pyluach and datetime" % civil_days)

    diffs = []
    hebrew_days = 0
    for first in range(3762, 13760, CHUNK):
        last = min(first + CHUNK - 1, 13759)
        rows = orv_tsv("--days", "--hebrew", str(first), str(last))
        check_rows(rows, starts, names, diffs, "hebrew")
        hebrew_days += len(rows)
        want = (dates.HebrewDate(last + 1, 7, 1).jd - dates.HebrewDate(first, 7, 1).jd)
        if len(rows) != int(want):
            diffs.append("Hebrew years %d..%d: %d days, pyluach %d" % (first, last, len(rows), want))
    report(diffs, "%d Hebrew dates to civil days against pyluach and datetime" % hebrew_days)

    # hebcal's new years of the civil years 1..9999, in one run.
    out = subprocess.run(["hebcal", "-g", "-x", "--no-modern", "--years", "9999", "1"],
                         check=True, capture_output=True, text=True).stdout
    theirs = {}
    for line in out.splitlines():
        date, name = line.split(" ", 1)
        parts = name.split()
        if len(parts) == 3 and parts[:2] == ["Rosh", "Hashana"] and parts[2].isdigit():
            # hebcal writes the year without leading zeros (1-09-06).
            y, m, d = (int(x) for x in date.split("-"))
            theirs[int(parts[2])] = datetime.date(y, m, d).isoformat()
    diffs = []
    for y in sorted(set(theirs) | set(new_years)):
        mine = new_years.get(y)
        peer = theirs.get(y)
        if mine != peer:
            diffs.append("%d: orv-date %s, hebcal %s" % (y, mine, peer))
    if len(theirs) != 9999:
        diffs.append("hebcal gave %d new years for 1..9999" % len(theirs))
    report(diffs, "%d new years (Hebrew %d..%d) against hebcal" % (len(theirs), min(theirs),
                                                                 max(theirs)))


if __name__ == "__main__":
    main()
