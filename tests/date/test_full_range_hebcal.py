"""orv-date's festivals, minor fasts, new moons and Sabbath readings of every
Hebrew year 3763..13759 (civil 0002..9999), in the diaspora and in Israel,
against hebcal, which computes the same arithmetic calendar over any years.
pyluach, slower by the day, is compared over 5587..5965 in
test_calendar_peers.py; here the whole range orv-date answers for is covered.
(hebcal cannot place the readings of 3762, the first year: it stops with
"improper sedra year type"; pyluach gives them.)

The years go in runs of 400, each with one hebcal run per observance, so
that the rows compared are held in memory a run at a time."""

import datetime

from pyluach import parshios

from date_peers import READINGS, hebcal_day_keys, hebcal_events, orv_tsv, our_days, report

FIRST_YEAR, LAST_YEAR = 3763, 13759
CHUNK = 400


def check_first_year(israel, diffs):
    """The readings of 3762 against pyluach's table of that year."""
    peer = {}
    for hd, indexes in parshios.parshatable(3762, israel=israel).items():
        g = hd.to_greg()
        peer[datetime.date(g.year, g.month, g.day)] = None if indexes is None else ", ".join(
            parshios.PARSHIOS[i] for i in indexes)
    rows = orv_tsv("--readings", "--hebrew", "3762", *(["--israel"] if israel else []))
    for row in rows:
        day = datetime.date.fromisoformat(row["date"])
        want = READINGS.get(row["name"], ("?", "?"))[0]
        if peer.get(day, "missing") != want:
            diffs.append("%s: orv-date %s, pyluach %s" % (day, row["name"], peer.get(day)))
    if len(rows) != len(peer):
        diffs.append("3762: %d Sabbaths, pyluach %d" % (len(rows), len(peer)))
    return len(rows)


def main():
    for israel in (False, True):
        diffs = []
        n = check_first_year(israel, diffs)
        report(diffs, "%d Sabbath readings of 3762, %s, against pyluach"
               % (n, "Israel" if israel else "diaspora"))
        observance = "Israel" if israel else "diaspora"
        flags = ["--israel"] if israel else []
        diffs = []
        days = entries = sabbaths = 0
        for first in range(FIRST_YEAR, LAST_YEAR + 1, CHUNK):
            last = min(first + CHUNK - 1, LAST_YEAR)
            events = hebcal_events("-s", "--no-modern", *(["-i"] if israel else []), "-H",
                                   "--years", str(last - first + 1), str(first))
            rows = orv_tsv("--holidays", "--all", "--hebrew", str(first), str(last), *flags)
            entries += len(rows)
            ours = our_days(rows, israel, diffs)
            readings = orv_tsv("--readings", "--hebrew", str(first), str(last), *flags)
            # The days of the Hebrew years first..last: from 1 Tishre of the
            # first to the eve of 1 Tishre after the last.
            start, end = (datetime.date.fromisoformat(
                orv_tsv("--hebrew", str(y), "Tishre", "1")[0]["date"]) for y in (first, last + 1))
            day = start
            while day < end:
                mine = ours.get(day, set())
                theirs = hebcal_day_keys(events.get(day, []), israel)
                if mine != theirs:
                    diffs.append("%s: orv-date %s, hebcal %s" % (day, sorted(mine),
                                                                 sorted(theirs)))
                day += datetime.timedelta(days=1)
                days += 1
            for row in readings:
                day = datetime.date.fromisoformat(row["date"])
                names = [e[len("Parashat "):] for e in events.get(day, []) if
                         e.startswith("Parashat ")]
                want = READINGS.get(row["name"], ("?", "?"))[1]
                if (names[0] if names else None) != want:
                    diffs.append("%s: orv-date %s, hebcal %s" % (day, row["name"], names))
            sabbaths += len(readings)
            if len(diffs) > 200:
                break
        report(diffs, "%d festivals, fasts and new moons over %d days and %d Sabbath readings "
               "of %d..%d, %s, against hebcal" % (entries, days, sabbaths, FIRST_YEAR,
                                                  LAST_YEAR, observance))


if __name__ == "__main__":
    main()
