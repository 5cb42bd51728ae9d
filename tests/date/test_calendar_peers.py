"""orv-date's festivals, minor fasts, new moons and Sabbath readings of every
Hebrew year 5587..5965, in the diaspora and in Israel, against hebcal
(`hebcal -s`, `hebcal -i -s`) and pyluach (israel=False / True); and the
molads of those years against pyluach's.

Each observance is listed by one orv-date run and one hebcal run over the
whole range. Day by day, the festivals, fasts and new moons orv-date gives
must be exactly those the peers give (pyluach has no new moons, so they are
checked against hebcal alone); every Saturday must carry one entry, with the
reading both peers give, or a festival Sabbath where they give none."""

import datetime

from pyluach import dates, hebrewcal, parshios

from date_peers import (FESTIVALS, PYLUACH_MONTH_COMMON, PYLUACH_MONTH_LEAP, READINGS,
                        hebcal_day_keys, hebcal_events, orv_tsv, our_days, report)

FIRST_YEAR, LAST_YEAR = 5587, 5965
PYLUACH_TO_OURS = {p: ours for ours, (_, p) in FESTIVALS.items()}


def pydate(d):
    return datetime.date(d.year, d.month, d.day)


def span():
    first = pydate(dates.HebrewDate(FIRST_YEAR, 7, 1).to_greg())
    after = pydate(dates.HebrewDate(LAST_YEAR + 1, 7, 1).to_greg())
    return first, after


def check_festivals(israel, events, diffs):
    args = ["--holidays", "--all", "--hebrew", str(FIRST_YEAR), str(LAST_YEAR)]
    rows = orv_tsv(*args, *(["--israel"] if israel else []))
    ours = our_days(rows, israel, diffs)
    first, after = span()
    day = first
    while day < after:
        mine = ours.get(day, set())
        theirs = hebcal_day_keys(events.get(day, []), israel)
        if mine != theirs:
            diffs.append("%s: orv-date %s, hebcal %s" % (day, sorted(mine), sorted(theirs)))
        g = dates.GregorianDate(day.year, day.month, day.day)
        named = [g.festival(israel=israel), g.fast_day()]
        # pyluach 1.4.1 names the 7th of every month Shavuos in the diaspora
        # (a missing pair of brackets in its test for Sivan); only Sivan's counts.
        if "Shavuos" in named and g.to_heb().month != 3:
            named.remove("Shavuos")
        peer = {PYLUACH_TO_OURS[n] for n in named if n in PYLUACH_TO_OURS}
        if israel and "Shmini Atzeres" in named:
            peer.discard("Simchat Torah")
        mine_no_moons = {n for n in mine if not n.startswith("Rosh Chodesh")}
        if mine_no_moons != peer:
            diffs.append("%s: orv-date %s, pyluach %s" % (day, sorted(mine_no_moons),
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


def check_readings(israel, events, diffs):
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
        readings = [e[len("Parashat "):] for e in events.get(day, []) if
                    e.startswith("Parashat ")]
        hebcal_reading = readings[0] if readings else None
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


def main():
    diffs = []
    n = check_molads(diffs)
    report(diffs, "%d molads of %d..%d against pyluach" % (n, FIRST_YEAR, LAST_YEAR))
    count = LAST_YEAR - FIRST_YEAR + 1
    for israel in (False, True):
        observance = "Israel" if israel else "diaspora"
        events = hebcal_events("-s", "--no-modern", *(["-i"] if israel else []), "-H",
                               "--years", str(count), str(FIRST_YEAR))
        diffs = []
        n = check_festivals(israel, events, diffs)
        report(diffs, "%d festivals, fasts and new moons of %d..%d, %s, against hebcal and "
               "pyluach" % (n, FIRST_YEAR, LAST_YEAR, observance))
        diffs = []
        n = check_readings(israel, events, diffs)
        report(diffs, "%d Sabbath readings of %d..%d, %s, against hebcal and pyluach"
               % (n, FIRST_YEAR, LAST_YEAR, observance))


if __name__ == "__main__":
    main()
