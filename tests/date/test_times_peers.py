"""orv-date --times against @hebcal/core's Zmanim (run under node): the
day's fourteen times at 50 cities, with the points, zones and elevations
that the peer's Location.lookup gives them (orv-date asked with --lat, --lon
and --tz, every other city with --elevation too and the peer with its
elevation used), on every day of 2027: one orv-date run a city, with
--times 2027-01-01 2027-12-31.

Each row is compared by its moment, the date and minute on the place's
clock (orv-date rounds to the nearest minute, 30 seconds up, and so is the
peer's moment rounded here); a time that the sun does not give is a row
with words and no time, and must be none on the peer's side too. The check
fails when fewer than 99.9% are the same to the minute, when any two are
more than a minute apart, or when one side has a time the other has not."""

import concurrent.futures
import datetime
import os
import subprocess
import sys
import zoneinfo

from date_peers import BINARY, MAX_LISTED
from learning_peers import NODE_DIR, node_peers_or_none, skip
from node_peers import node_script

PEERS = os.path.join(os.path.dirname(os.path.abspath(__file__)), "peers")
# Cities that Location.lookup knows, spread over both hemispheres, from
# Bogota's and La Paz's heights to the sea, up to Helsinki's and Saint
# Petersburg's summer nights without nightfall.
CITIES = [
    "Ashdod", "Atlanta", "Austin", "Baghdad", "Baltimore", "Beer Sheva", "Berlin", "Bogota",
    "Boston", "Budapest", "Buenos Aires", "Chicago", "Cleveland", "Dallas", "Denver", "Detroit",
    "Eilat", "Gibraltar", "Haifa", "Hawaii", "Helsinki", "Houston", "Jerusalem", "Johannesburg",
    "Kiev", "La Paz", "Las Vegas", "London", "Los Angeles", "Marseilles", "Melbourne",
    "Mexico City", "Miami", "Montreal", "Moscow", "New York", "Panama City", "Paris", "Phoenix",
    "Saint Louis", "Saint Petersburg", "San Francisco", "Sao Paulo", "Seattle", "Sydney",
    "Tel Aviv", "Tiberias", "Toronto", "Vancouver", "Washington DC",
]
YEAR = 2027
KINDS = ["midnight", "dawn", "misheyakir", "sunrise", "shema_mga", "shema_gra", "tefilla_mga",
         "tefilla_gra", "midday", "mincha_gedola", "mincha_ketana", "plag_hamincha", "sunset",
         "nightfall"]
MINUTE_AGREEMENT = 0.999


def node(script, args, text=""):
    node_script(NODE_DIR, os.path.join(PEERS, script))
    run = subprocess.run(["node", os.path.join(NODE_DIR, script), *args], input=text,
                         capture_output=True, text=True, env=dict(os.environ, TZ="UTC"))
    if run.returncode != 0:
        raise SystemExit("node %s: %s" % (script, run.stderr))
    return run.stdout


def cases():
    """[(city, lat, lon, elevation or None, zone, date)]."""
    out = []
    for i, line in enumerate(node("candles.mjs", ["lookup", *CITIES]).splitlines()):
        name, *fields = line.split("|")
        if fields == ["-"]:
            raise SystemExit("Location.lookup knows no city %s" % name)
        lat, lon, zone = float(fields[0]), float(fields[1]), fields[2]
        elevation = float(fields[4]) if i % 2 else None
        day = datetime.date(YEAR, 1, 1)
        while day.year == YEAR:
            out.append((name, lat, lon, elevation, zone, day))
            day += datetime.timedelta(days=1)
    return out


def peer_moments(chunk):
    text = "".join("%r %r %r %s %d\n" % (c[1], c[2], c[3] or 0.0, c[5].isoformat(),
                                          c[3] is not None) for c in chunk)
    rows = []
    for line in node("day_times.mjs", [], text).splitlines():
        fields = dict(f.split("=") for f in line.split()[1:])
        rows.append({k: None if v == "-" else int(v) for k, v in fields.items()})
    return rows


def on_clock(ms, zone):
    """The (date, HH:MM) on the zone's clock of a moment rounded to the
    nearest minute, 30 seconds up."""
    minute = (ms + 30_000) // 60_000
    t = datetime.datetime.fromtimestamp(minute * 60, tz=datetime.timezone.utc)
    t = t.astimezone(zoneinfo.ZoneInfo(zone))
    return t.date().isoformat(), t.strftime("%H:%M")


def ours(city_cases):
    """The rows of each case of one city ({kind: (date, HH:MM) or None}), from
    one run over all its days."""
    name, lat, lon, elevation, zone, _ = city_cases[0]
    first, last = city_cases[0][5], city_cases[-1][5]
    args = [BINARY, "--times", first.isoformat(), last.isoformat(), "--lat", repr(lat), "--lon",
            repr(lon), "--tz", zone, "--format", "tsv"]
    if elevation is not None:
        args += ["--elevation", repr(elevation)]
    run = subprocess.run(args, capture_output=True, text=True)
    if run.returncode != 0:
        raise RuntimeError("%s: status %d: %s" % (" ".join(args), run.returncode,
                                                  run.stderr.strip()))
    lines = run.stdout.splitlines()
    columns = lines[0].split("\t")
    # Each day's times come together, in the order of KINDS (midnight, the
    # one before the day's dawn, may fall on the day before).
    body = lines[1:]
    if len(body) != len(KINDS) * len(city_cases):
        raise RuntimeError("%s: %d rows for %d days" % (" ".join(args), len(body),
                                                        len(city_cases)))
    out = []
    for d in range(len(city_cases)):
        rows = {}
        for line in body[d * len(KINDS):(d + 1) * len(KINDS)]:
            r = dict(zip(columns, line.split("\t")))
            if r["time"] and r["note"]:
                raise RuntimeError("%s %s: a time and words: %s" % (name, r["kind"], line))
            if not r["time"] and not r["note"]:
                raise RuntimeError("%s %s: neither a time nor words" % (name, r["kind"]))
            rows[r["kind"]] = (r["date"], r["time"]) if r["time"] else None
        out.append(rows)
    return out


def minutes_between(a, b):
    da, db = datetime.datetime.fromisoformat("%sT%s" % a), datetime.datetime.fromisoformat(
        "%sT%s" % b)
    return abs(round((da - db).total_seconds() / 60))


def listed(lines):
    more = len(lines) - MAX_LISTED
    return "\n  ".join(lines[:MAX_LISTED]) + ("\n  ... and %d more" % more if more > 0 else "")


def main():
    why = node_peers_or_none()
    if why:
        skip(why)
    all_cases = cases()
    workers = max(2, os.cpu_count() or 2)
    size = (len(all_cases) + workers - 1) // workers
    chunks = [all_cases[i:i + size] for i in range(0, len(all_cases), size)]
    with concurrent.futures.ThreadPoolExecutor(max_workers=workers) as pool:
        theirs = [row for rows in pool.map(peer_moments, chunks) for row in rows]
        if len(theirs) != len(all_cases):
            raise SystemExit("the peer gave %d days' times for %d days asked"
                             % (len(theirs), len(all_cases)))
        by_city = {}
        for case in all_cases:
            by_city.setdefault(case[0], []).append(case)
        mine = [rows for per_city in pool.map(ours, by_city.values()) for rows in per_city]

    faults, one_apart = [], []
    n = same = none = 0
    by_kind = {k: [0, 0] for k in KINDS}
    for case, our_rows, their_rows in zip(all_cases, mine, theirs):
        name, _, _, elevation, zone, day = case
        where = "%s %s%s" % (day, name, " at %g m" % elevation if elevation is not None else "")
        if sorted(our_rows) != sorted(KINDS):
            faults.append("%s: orv-date's kinds %s" % (where, sorted(our_rows)))
            continue
        for kind in KINDS:
            ms = their_rows[kind]
            theirs_at = on_clock(ms, zone) if ms is not None else None
            ours_at = our_rows[kind]
            n += 1
            by_kind[kind][0] += 1
            if ours_at is None or theirs_at is None:
                if ours_at == theirs_at:
                    none += 1
                    same += 1
                    by_kind[kind][1] += 1
                else:
                    faults.append("%s %s: orv-date %s, the peer %s" % (where, kind, ours_at,
                                                                       theirs_at))
                continue
            apart = minutes_between(ours_at, theirs_at)
            line = "%s %s: orv-date %s %s, the peer %s %s" % (where, kind, *ours_at, *theirs_at)
            if apart == 0:
                same += 1
                by_kind[kind][1] += 1
            elif apart == 1:
                one_apart.append(line)
            else:
                faults.append(line)
    print("%d cities, every day of %d (%d days asked): %d times (%d none on both sides), "
          "%d (%.4f%%) the same to the minute, %d a minute apart"
          % (len(CITIES), YEAR, len(all_cases), n, none, same, 100 * same / max(n, 1),
             len(one_apart)))
    for kind in KINDS:
        total, agree = by_kind[kind]
        print("  %-14s %5d times, %.4f%% the same" % (kind, total, 100 * agree / max(total, 1)))
    if one_apart:
        print("a minute apart:\n  " + listed(one_apart))
    if n == 0:
        faults.append("no times compared")
    elif same < MINUTE_AGREEMENT * n:
        faults.append("only %.4f%% the same to the minute" % (100 * same / n))
    if faults:
        raise SystemExit("%d differences:\n  %s" % (len(faults), listed(faults)))
    print("ok: orv-date --times against @hebcal/core's Zmanim")


if __name__ == "__main__":
    sys.exit(main())
