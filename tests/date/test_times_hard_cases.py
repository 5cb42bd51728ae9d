"""orv-date --times on the days where a place's clock or sky is unusual,
each against @hebcal/core's Zmanim run here (the peer's moment rounded to
the nearest minute and read on the zone's clock, as in test_times_peers.py):

  - Tromso (69.65 N) in polar day and polar night: the times the sun does
    not give are rows with no time and the words saying why, and the peer
    has none there either;
  - the days Jerusalem's, New York's and Sydney's clocks change, and a day
    of Sydney's summer time: the times before the change on the old
    offset, those after it on the new;
  - Kiritimati, east of the date line on UTC+14 at 157.4 W: the civil
    date's times are those of the sun's day that falls on it, and its
    midnight the one before its sunrise;
  - Jerusalem from 800 m: sunrise earlier and sunset later than at sea
    level, dawn and nightfall (angles below the geometric horizon) the
    same, and each as the peer gives it from that height."""

import datetime
import subprocess
import sys

from date_peers import BINARY
from learning_peers import node_peers_or_none, skip
from test_times_peers import KINDS, node, on_clock, ours

TROMSO = ("Tromso", 69.6492, 18.9553, "Europe/Oslo")
JERUSALEM = ("Jerusalem", 31.76904, 35.21633, "Asia/Jerusalem")
NEW_YORK = ("New York", 40.71427, -74.00597, "America/New_York")
SYDNEY = ("Sydney", -33.86785, 151.20732, "Australia/Sydney")
KIRITIMATI = ("Kiritimati", 1.87, -157.4, "Pacific/Kiritimati")

NO_SUN = "the sun does not rise or set this day"
NOT_SO_LOW = "the sun does not go that far below the horizon this day"

# (place, date, elevation, why, the kinds that must be none with their words)
CASES = [
    (TROMSO, "2027-06-21", None, "polar day: the sun neither sets nor goes below 8.5 degrees",
     {"sunrise": NO_SUN, "sunset": NO_SUN, "dawn": NOT_SO_LOW, "misheyakir": NOT_SO_LOW,
      "nightfall": NOT_SO_LOW}),
    (TROMSO, "2027-12-21", None, "polar night: the sun does not rise", {
        "sunrise": NO_SUN, "sunset": NO_SUN}),
    (JERUSALEM, "2027-03-26", None, "Israel's summer time begins at 02:00, midnight before it",
     {}),
    (JERUSALEM, "2027-10-31", None, "Israel's summer time ends at 02:00", {}),
    (NEW_YORK, "2027-03-14", None, "summer time begins at 02:00", {}),
    (NEW_YORK, "2027-11-07", None, "summer time ends at 02:00, midnight before it", {}),
    (SYDNEY, "2027-01-10", None, "southern summer, on summer time (UTC+11)", {}),
    (SYDNEY, "2027-04-04", None, "Sydney's summer time ends at 03:00", {}),
    (SYDNEY, "2027-10-03", None, "Sydney's summer time begins at 02:00", {}),
    (JERUSALEM, "2027-01-01", None, "winter: midnight before the morning falls before 00:00, "
     "on the day before", {}),
    (("Helsinki", 60.16952, 24.93545, "Europe/Helsinki"), "2027-05-20", None,
     "nightfall after 00:00, on the next date", {}),
    (KIRITIMATI, "2027-06-15", None, "UTC+14 at 157.4 W: the clock a day ahead of the sun", {}),
    (JERUSALEM, "2027-06-21", 800.0, "from 800 m: the horizon lower", {}),
]


def peer_on_clock(place, day, elevation):
    """{kind: (date, HH:MM) or None} of the peer's sun days day-1..day+1,
    for each kind the moment that falls on `day` on the place's clock (the
    peer's own day's when none does): east of the date line the civil date
    holds the sun's day beside it."""
    _, lat, lon, zone = place
    # Only a place far from its zone's meridian looks at the days beside.
    days = [day + datetime.timedelta(days=k) for k in ((0, -1, 1) if place == KIRITIMATI else (0,))]
    text = "".join("%r %r %r %s %d\n" % (lat, lon, elevation or 0.0, d.isoformat(),
                                          elevation is not None) for d in days)
    rows = []
    for line in node("day_times.mjs", [], text).splitlines():
        fields = dict(f.split("=") for f in line.split()[1:])
        rows.append({k: None if v == "-" else on_clock(int(v), zone) for k, v in fields.items()})
    out = {}
    for kind in KINDS:
        found = [r[kind] for r in rows if r[kind] and r[kind][0] == day.isoformat()]
        out[kind] = found[0] if found else rows[0][kind]
    # Midnight: the one in the twelve hours before the day's sunrise,
    # whatever its date.
    if out["sunrise"]:
        rise = datetime.datetime.fromisoformat("%sT%s" % out["sunrise"])
        for r in rows:
            if r["midnight"]:
                m = datetime.datetime.fromisoformat("%sT%s" % r["midnight"])
                if datetime.timedelta(0) < rise - m < datetime.timedelta(hours=12):
                    out["midnight"] = r["midnight"]
    return out


def words_of(place, day, elevation):
    """{kind: note} of orv-date's rows (the words of a row with no time)."""
    _, lat, lon, zone = place
    args = [BINARY, "--times", day, "--lat", repr(lat), "--lon", repr(lon), "--tz", zone,
            "--format", "tsv"]
    if elevation is not None:
        args += ["--elevation", repr(elevation)]
    lines = subprocess.run(args, capture_output=True, text=True, check=True).stdout.splitlines()
    columns = lines[0].split("\t")
    return {r["kind"]: r["note"] for r in (dict(zip(columns, line.split("\t")))
                                           for line in lines[1:])}


def shown(t):
    return " ".join(t) if t else "-"


def main():
    why = node_peers_or_none()
    if why:
        skip(why)
    faults = []
    print("%-11s %-10s %-6s %-14s %-18s %-18s  %s" % ("place", "date", "height", "kind",
                                                    "orv-date", "@hebcal/core", "why"))
    for place, date, elevation, why, nones in CASES:
        day = datetime.date.fromisoformat(date)
        _, lat, lon, zone = place
        mine = ours([(place[0], lat, lon, elevation, zone, day)])[0]
        theirs = peer_on_clock(place, day, elevation)
        words = words_of(place, date, elevation)
        for kind in KINDS:
            a, b = mine[kind], theirs[kind]
            mark = "" if a == b else "  <-- differs"
            if a != b:
                faults.append("%s %s %s: orv-date %s, @hebcal/core %s (%s)"
                              % (place[0], date, kind, shown(a), shown(b), why))
            if kind in nones and words.get(kind) != nones[kind]:
                faults.append("%s %s %s: words %r, expected %r" % (place[0], date, kind,
                                                                    words.get(kind), nones[kind]))
            if kind in nones or kind in ("midnight", "sunrise", "sunset") or a != b:
                print("%-11s %-10s %-6s %-14s %-18s %-18s  %s%s"
                      % (place[0], date, "%gm" % elevation if elevation else "-", kind,
                         shown(a), shown(b), why, mark))
    # From a height: sunrise earlier, sunset later, the angles below the
    # geometric horizon unchanged.
    solstice = datetime.date(2027, 6, 21)
    high = ours([("Jerusalem", *JERUSALEM[1:3], 800.0, JERUSALEM[3], solstice)])[0]
    low = ours([("Jerusalem", *JERUSALEM[1:3], None, JERUSALEM[3], solstice)])[0]
    for kind, relation in (("sunrise", "<"), ("sunset", ">"), ("dawn", "=="),
                           ("nightfall", "==")):
        a, b = high[kind][1], low[kind][1]
        ok = {"<": a < b, ">": a > b, "==": a == b}[relation]
        print("Jerusalem 2027-06-21 %s from 800 m %s, at sea level %s" % (kind, a, b))
        if not ok:
            faults.append("Jerusalem from 800 m: %s %s, at sea level %s: not %s" % (kind, a, b,
                                                                                  relation))
    if faults:
        raise SystemExit("%d differences:\n  %s" % (len(faults), "\n  ".join(faults)))
    print("ok: %d hard days of orv-date --times against @hebcal/core" % len(CASES))


if __name__ == "__main__":
    sys.exit(main())
