"""orv-date's marked days and Sabbath readings of every Hebrew year
5587..5965, in the diaspora and in Israel, against hebcal (`hebcal -s`,
`hebcal -i -s`) and pyluach (israel=False / True); and the molads of those
years against pyluach's.

Each observance is listed by one orv-date run and one hebcal run over the
whole range, of Hebrew years. hebcal's events go through the one table of
the peers' names (MARKS in marked_names.py) into marks by identity, day n of
m, kind and value: orv-date's `--holidays` list of the default kinds with
the weekly reading must give exactly those marks, but where a rule of that
table follows @hebcal/core rather than hebcal (every such rule must apply).
Day by day, the festivals, fasts and minor days pyluach names must be
exactly those orv-date marks of the identities pyluach knows (it has no new
moons, eves, special Sabbaths or modern days). In the `--readings` list
every Saturday must carry one entry, with the reading both peers give, or a
festival Sabbath where they give none."""

import collections
import datetime
import subprocess
import sys

try:
    from pyluach import dates, hebrewcal, parshios
except ImportError as error:  # the peer cannot be had: a skip, not a failure
    print(f"SKIP: pyluach cannot be imported ({error}); Debian's python3-pyluach holds it")
    sys.exit(0)

from date_peers import PYLUACH_MONTH_COMMON, PYLUACH_MONTH_LEAP, READINGS, orv_tsv, report
from marked_names import DEFAULT_KINDS, against_hebcal, our_marks, peer_marks, unused_rules

FIRST_YEAR, LAST_YEAR = 5587, 5965
KINDS = ",".join(sorted(DEFAULT_KINDS | {"reading"}))
# pyluach's festival and fast names -> our identities.
PYLUACH_IDS = {
    "Rosh Hashana": "rosh_hashana", "Yom Kippur": "yom_kippur", "Succos": "sukkot",
    "Shmini Atzeres": "shmini_atzeret", "Simchas Torah": "simchat_torah", "Chanuka": "chanukah",
    "Tu B'shvat": "tu_bishvat", "Purim Katan": "purim_katan", "Purim": "purim",
    "Shushan Purim": "shushan_purim", "Pesach": "pesach", "Pesach Sheni": "pesach_sheni",
    "Lag Ba'omer": "lag_baomer", "Shavuos": "shavuot", "Tu B'av": "tu_bav",
    "Tzom Gedalia": "tzom_gedaliah", "10 of Teves": "asara_btevet",
    "Taanis Esther": "taanit_esther", "17 of Tamuz": "tzom_tammuz", "9 of Av": "tisha_bav",
}
PYLUACH_KNOWS = set(PYLUACH_IDS.values())


def pydate(d):
    return datetime.date(d.year, d.month, d.day)


def span():
    first = pydate(dates.HebrewDate(FIRST_YEAR, 7, 1).to_greg())
    after = pydate(dates.HebrewDate(LAST_YEAR + 1, 7, 1).to_greg())
    return first, after


def check_marks(israel, hebcal, diffs):
    """orv-date's marks against hebcal's through the table, and against the
    days pyluach names."""
    observance = "israel" if israel else "diaspora"
    rows = orv_tsv("--holidays", "--kinds", KINDS, "--hebrew", str(FIRST_YEAR), str(LAST_YEAR),
                   *(["--israel"] if israel else []))
    ours = our_marks(rows, observance, diffs)
    used = collections.Counter()
    against_hebcal(ours, hebcal, observance, diffs, used)
    diffs += unused_rules(used, observance)
    known = collections.defaultdict(set)
    for day, mark in ours:
        if mark in PYLUACH_KNOWS:
            known[day].add(mark)
    first, after = span()
    day = first
    while day < after:
        g = dates.GregorianDate(day.year, day.month, day.day)
        named = [g.festival(israel=israel), g.fast_day()]
        # pyluach 1.4.1 names the 7th of every month Shavuos in the diaspora
        # (a missing pair of brackets in its test for Sivan); only Sivan's counts.
        if "Shavuos" in named and g.to_heb().month != 3:
            named.remove("Shavuos")
        peer = {PYLUACH_IDS[n] for n in named if n}
        if known.get(day, set()) != peer:
            diffs.append("%s: orv-date %s, pyluach %s" % (day, sorted(known.get(day, ())),
                                                          sorted(peer)))
        day += datetime.timedelta(days=1)
    return len(rows)


def pyluach_readings(israel):
    """{date: name or None} of every Sabbath of the range, from pyluach."""
    out = {}
    for y in range(FIRST_YEAR, LAST_YEAR + 1):
        for hd, indexes in parshios.parshatable(y, israel=israel).items():
            names = None if indexes is None else ", ".join(parshios.PARSHIOS[i] for i in indexes)
            out[pydate(hd.to_greg())] = names
    return out


def check_readings(israel, hebcal, diffs):
    args = ["--readings", "--hebrew", str(FIRST_YEAR), str(LAST_YEAR)]
    rows = orv_tsv(*args, *(["--israel"] if israel else []))
    peer = pyluach_readings(israel)
    first, after = span()
    saturday = first + datetime.timedelta(days=(5 - first.weekday()) % 7)
    expected = []
    while saturday < after:
        expected.append(saturday)
        saturday += datetime.timedelta(days=7)
    got = [datetime.date.fromisoformat(r["date"]) for r in rows]
    if got != expected:
        diffs.append("the list's dates are not every Saturday of the range once")
    for row, day in zip(rows, got):
        name = row["name"]
        if name not in READINGS:
            diffs.append("%s: unknown reading %r" % (day, name))
            continue
        py_name, hebcal_name = READINGS[name]
        mark = hebcal.get((day, "reading"))
        hebcal_reading = mark[3] if mark else None
        if hebcal_reading != hebcal_name:
            diffs.append("%s: orv-date %s, hebcal %s" % (day, name, hebcal_reading))
        if peer.get(day) != py_name:
            diffs.append("%s: orv-date %s, pyluach %s" % (day, name, peer.get(day)))
    return len(rows)


def check_molads(diffs):
    """Each month's molad as the calendar counts it (weekday, hours from 6 pm,
    parts) and as a clock time, against pyluach's molad and announcement."""
    rows = orv_tsv("--molads", "--hebrew", str(FIRST_YEAR), str(LAST_YEAR))
    expected = []
    for y in range(FIRST_YEAR, LAST_YEAR + 1):
        leap = (7 * y + 1) % 19 < 7
        for m in (PYLUACH_MONTH_LEAP if leap else PYLUACH_MONTH_COMMON):
            month = hebrewcal.Month(y, m)
            mol, ann = month.molad(), month.molad_announcement()
            expected.append(("%dd %dh %dp" % (mol["weekday"], mol["hours"], mol["parts"]),
                             "%02d:%02d+%dp" % (ann["hour"], ann["minutes"], ann["parts"]),
                             ann["weekday"]))
    if len(rows) != len(expected):
        diffs.append("%d molads listed, pyluach %d" % (len(rows), len(expected)))
    for row, (molad, clock, weekday) in zip(rows, expected):
        day = datetime.date.fromisoformat(row["date"])
        if (row["molad"], row["time"], day.isoweekday() % 7 + 1) != (molad, clock, weekday):
            diffs.append("%s %s: orv-date %s %s, pyluach %s %s on weekday %d" % (
                row["date"], row["month"], row["molad"], row["time"], molad, clock, weekday))
    return len(rows)


def hebcal_marks(israel, diffs):
    """hebcal's marks of the Hebrew years, with the readings (hebcal's list
    begins with the eve of the first year, which is not one of its days)."""
    args = ["hebcal", "-g", "-s", *(["-i"] if israel else []), "-H", "--years",
            str(LAST_YEAR - FIRST_YEAR + 1), str(FIRST_YEAR)]
    out = subprocess.run(args, check=True, capture_output=True, text=True).stdout
    events = [(*line.split(" ", 1), None) for line in out.splitlines()]
    first, after = span()
    return {k: v for k, v in peer_marks(events, diffs, "hebcal").items()
            if first <= k[0] < after}


def main():
    diffs = []
    n = check_molads(diffs)
    report(diffs, "%d molads of %d..%d against pyluach" % (n, FIRST_YEAR, LAST_YEAR))
    for israel in (False, True):
        observance = "Israel" if israel else "diaspora"
        diffs = []
        hebcal = hebcal_marks(israel, diffs)
        n = check_marks(israel, hebcal, diffs)
        report(diffs, "%d marks of %d..%d, %s, against hebcal and pyluach"
               % (n, FIRST_YEAR, LAST_YEAR, observance))
        diffs = []
        n = check_readings(israel, hebcal, diffs)
        report(diffs, "%d Sabbath readings of %d..%d, %s, against hebcal and pyluach"
               % (n, FIRST_YEAR, LAST_YEAR, observance))


if __name__ == "__main__":
    main()
