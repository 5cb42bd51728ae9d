"""orv-date's candle lighting, havdalah, fast times and Chanukah candles
against @hebcal/core under node, with the same customs (18 minutes before
sunset, 20 in Israel, 40 in Jerusalem, 30 in Haifa; havdalah at 8.5
degrees; minor fasts from dawn to 7.083 degrees, in Israel to 15 minutes
after sunset, the fast of Av to 6.45 degrees), at every city of Debian's
`hebcal cities` (those that the peer's Location.lookup knows at its point,
the others at hebcal's, a Location made from it): every such time of
2000-03-01..2100-02-28, on the city's clock, and the observance a city in
Israel implies. The range is the one in which the peer's solar calculator
takes the right day (before 2000-03-01 and after 2100-02-28 its Julian day
is one too many and it gives the next day's sun).

A city whose point in the system's city list (through the test-only driver
orv_city_probe) lies within 50 metres of the peer's, in its zone, is asked
of orv-date by its name, --city, so that the list's point, zone and custom
are checked too (a kilometre moves the sun by seconds, and a time near the
half minute to the other minute); a city farther off is asked at the peer's own point and zone (--lat,
--lon, --tz, with --candle-mins of the peer's custom), so that the
reckoning is compared all the same.

Rows are compared by the moment: its date and time on the city's clock.
orv-date dates a time by the local day it falls on; the peer files a
havdalah that falls after midnight (in a northern summer) under the
Sabbath's date, so its script writes the moment's own date beside it. The
check fails when fewer than 99.9% of the times are the same to the minute,
when any two are more than a minute apart, or when one side has a time the
other has not. Without hebcal the ten cities below are compared."""

import concurrent.futures
import math
import os
import re
import shutil
import subprocess
import sys

from date_peers import BINARY, MAX_LISTED
from learning_peers import NODE_DIR, node_peers_or_none, skip
from node_peers import node_script

SCRIPT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "peers", "candles.mjs")
PROBE = os.path.join(os.environ.get("ORV_BINARY_DIR", "build"), "tests", "orv_city_probe")
# Without hebcal's list: cities in both hemispheres, in and out of Israel
# (with Jerusalem's and Haifa's own customs), on both sides of the date
# line's zones.
FALLBACK_CITIES = ["New York", "Jerusalem", "Haifa", "Tel Aviv", "Eilat", "Sydney",
                   "Los Angeles", "Buenos Aires", "Johannesburg", "Mexico City"]
FIRST, LAST = "2000-03-01", "2100-02-28"
KINDS = {"candles", "havdalah", "fast_begins", "fast_ends", "chanukah"}
NEAR_KM = 0.05
ISRAEL_ZONES = {"Asia/Jerusalem", "Asia/Tel_Aviv", "Israel"}
MINUTE_AGREEMENT = 0.999


def km(lat1, lon1, lat2, lon2):
    p1, p2 = math.radians(lat1), math.radians(lat2)
    dp, dl = p2 - p1, math.radians(lon2 - lon1)
    h = math.sin(dp / 2) ** 2 + math.cos(p1) * math.cos(p2) * math.sin(dl / 2) ** 2
    return 2 * 6371.0 * math.asin(math.sqrt(h))


def node(*args):
    # An ES module finds its packages from where it lies: run the copy beside them.
    run = subprocess.run(["node", os.path.join(NODE_DIR, "candles.mjs"), *args],
                         capture_output=True, text=True)
    if run.returncode != 0:
        raise SystemExit("node candles.mjs %s: %s" % (args[0], run.stderr))
    return run.stdout


HEBCAL_LINE = re.compile(r"^(.*) \((\d+)d(\d+)' ([NS]) lat, (\d+)d(\d+)' ([EW]) long, (\S+)\)$")


def hebcal_cities():
    """{name: (lat, lon, zone)} of `hebcal cities`, or None without hebcal."""
    if not shutil.which("hebcal"):
        return None
    run = subprocess.run(["hebcal", "cities"], capture_output=True, text=True, timeout=60)
    if run.returncode != 0:
        raise SystemExit("hebcal cities failed:\n" + run.stderr)
    out = {}
    for line in run.stdout.splitlines():
        m = HEBCAL_LINE.match(line)
        if not m:
            raise SystemExit("hebcal cities: a line of another form: " + line)
        lat = (int(m[2]) + int(m[3]) / 60) * (-1 if m[4] == "S" else 1)
        lon = (int(m[5]) + int(m[6]) / 60) * (-1 if m[7] == "W" else 1)
        out[m[1]] = (lat, lon, m[8])
    return out


def peer_cities(names, hebcal_points):
    """{name: (lat, lon, zone, observance, city)}: the point of each name,
    Location.lookup's where it knows the name, else hebcal's; `city` is how
    candles.mjs is given it."""
    out = {}
    for line in node("lookup", *names).splitlines():
        name, *fields = line.split("|")
        if fields != ["-"]:
            out[name] = (float(fields[0]), float(fields[1]), fields[2], fields[3], name)
        elif name in hebcal_points:
            lat, lon, zone = hebcal_points[name]
            observance = "israel" if zone in ISRAEL_ZONES else "diaspora"
            out[name] = (lat, lon, zone, observance,
                         "|".join([name, repr(lat), repr(lon), zone, observance]))
    return out


def our_points(names):
    """{name: (lat, lon, zone)} of the names the system's city list resolves."""
    run = subprocess.run([PROBE], input="".join(n + "\n" for n in names), capture_output=True,
                         text=True, timeout=120)
    if run.returncode != 0:
        raise SystemExit("orv_city_probe failed:\n" + run.stderr)
    out = {}
    for line in run.stdout.splitlines():
        fields = line.split("\t")
        if fields[1] == "ok":
            out[fields[0]] = (float(fields[5]), float(fields[6]), fields[7])
    return out


def candle_minutes(name, observance):
    # The peer's custom for the city, as orv-date's --city gives it.
    if observance != "israel":
        return 18
    return {"Jerusalem": 40, "Haifa": 30, "Zikhron Ya'akov": 30}.get(name, 20)


def peer_times(cities):
    """{name: (observance, {(date, kind): (time, the peer's event date)})}."""
    out, current = {}, None
    for line in node("times", FIRST, LAST, *cities).splitlines():
        fields = line.split()
        if fields[0] == "city":
            current = " ".join(fields[1:-2])
            out[current] = (fields[-1], {})
        else:
            out[current][1][(fields[0], fields[1])] = (fields[2], fields[3])
    return out


def our_times(place_args):
    run = subprocess.run([BINARY, "--holidays", "--kinds", "yomtov", "--candles", *place_args,
                          "2000..2100", "--format", "tsv"], capture_output=True, text=True)
    if run.returncode != 0:
        raise RuntimeError("orv-date %s: %s" % (" ".join(place_args), run.stderr.strip()))
    lines = run.stdout.splitlines()
    columns = lines[0].split("\t")
    rows = [dict(zip(columns, line.split("\t"))) for line in lines[1:]]
    observance = rows[0]["observance"] if rows else "?"
    # A time the sun does not give that day (dawn in a northern summer) is a
    # row with its reason and no time; the peer leaves the event out.
    return observance, {(r["date"], r["kind"]): r["time"] for r in rows
                        if r["kind"] in KINDS and FIRST <= r["date"] <= LAST and r["time"]}


def minutes_of(hhmm):
    h, m = hhmm.split(":")
    return int(h) * 60 + int(m)


def listed(lines):
    more = len(lines) - MAX_LISTED
    return "\n  ".join(lines[:MAX_LISTED]) + ("\n  ... and %d more" % more if more > 0 else "")


def main():
    # The packages are installed under a lock that the other checks on
    # @hebcal/core share, so that two installs never meet in one directory.
    why = node_peers_or_none()
    if why:
        skip(why)
    if not os.access(PROBE, os.X_OK):
        raise SystemExit("no test driver at %s: build the tests first" % PROBE)
    node_script(NODE_DIR, SCRIPT)
    hebcal_points = hebcal_cities()
    if hebcal_points is None:
        print("hebcal is not installed: the %d cities of the fallback list only"
              % len(FALLBACK_CITIES))
        names, hebcal_points = FALLBACK_CITIES, {}
    else:
        names = list(hebcal_points)
    peers = peer_cities(names, hebcal_points)
    missing = [name for name in names if name not in peers]
    if missing:
        raise SystemExit("no point for %s" % ", ".join(missing))
    ours = our_points(list(peers))
    how, distance = {}, {}
    for name, (lat, lon, zone, observance, _) in peers.items():
        point = ours.get(name)
        d = km(lat, lon, point[0], point[1]) if point else None
        distance[name] = d
        if d is not None and d <= NEAR_KM and point[2] == zone:
            how[name] = ["--city", name]
        else:
            how[name] = ["--lat", repr(lat), "--lon", repr(lon), "--tz", zone, "--candle-mins",
                         str(candle_minutes(name, observance))]
            print("%s: %s from the peer's point: asked at the peer's %.5f, %.5f, %s"
                  % (name, "%.1f km" % d if d is not None else "not on the system's list",
                     lat, lon, zone))

    workers = max(2, os.cpu_count() or 2)
    cities = sorted(peers)
    chunks = [cities[i::workers] for i in range(workers) if cities[i::workers]]
    with concurrent.futures.ThreadPoolExecutor(max_workers=2 * workers) as pool:
        theirs_jobs = [pool.submit(peer_times, [peers[name][4] for name in chunk])
                       for chunk in chunks]
        ours_jobs = {name: pool.submit(our_times, how[name]) for name in cities}
        theirs = {}
        for job in theirs_jobs:
            theirs.update(job.result())
        mine = {name: job.result() for name, job in ours_jobs.items()}

    faults, one_apart = [], []
    compared = same = after_midnight = 0
    for name in cities:
        their_observance, their_rows = theirs[name]
        our_observance, our_rows = mine[name]
        if their_observance != our_observance:
            faults.append("%s: observance %s, @hebcal/core %s" % (name, our_observance,
                                                                 their_observance))
        for key in sorted(set(their_rows) | set(our_rows)):
            if key not in our_rows or key not in their_rows:
                side = "orv-date" if key in our_rows else "@hebcal/core"
                time = our_rows.get(key) or their_rows[key][0]
                faults.append("%s: only %s has %s %s %s" % (name, side, *key, time))
                continue
            compared += 1
            their_time, filed_under = their_rows[key]
            after_midnight += filed_under != key[0]
            apart = abs(minutes_of(our_rows[key]) - minutes_of(their_time))
            apart = min(apart, 1440 - apart)
            same += apart == 0
            line = "%s %s %s: orv-date %s, @hebcal/core %s" % (name, *key, our_rows[key],
                                                               their_time)
            if apart == 1:
                one_apart.append((name, key[1], line))
            elif apart > 1:
                faults.append(line)
    by_name = sum(args[0] == "--city" for args in how.values())
    looked_up = sum(peers[name][4] == name for name in cities)
    print("%d cities at Location.lookup's points, %d at hebcal's" % (looked_up,
                                                                     len(cities) - looked_up))
    print("%d cities of %d names (%d by name, %d at the peer's point), %s..%s: %d times, %d "
          "(%.4f%%) the same to the minute, %d a minute apart; %d after midnight, which the "
          "peer files under the day before, compared by the moment"
          % (len(cities), len(names), by_name, len(cities) - by_name, FIRST, LAST, compared,
             same, 100 * same / max(compared, 1), len(one_apart), after_midnight))
    # A minute apart, by city and kind: a city asked by name whose point lies
    # some metres from the peer's has its sun a second or so away, which
    # moves a time near the half minute to the other side. A minor fast's end
    # elsewhere is a minute later in the peer's list where its moment lies
    # within a second of the half minute (Atlanta, 30 June 2075: its
    # Zmanim.tzeit(7.083) is 01:27:29 UTC, its "Fast ends" 21:28 EDT).
    tally = {}
    for name, kind, _ in one_apart:
        tally[(name, kind)] = tally.get((name, kind), 0) + 1
    for (name, kind), n in sorted(tally.items()):
        print("  %s (%.2f km from the peer's point) %s: %d a minute apart"
              % (name, distance[name], kind, n))
    if one_apart:
        print("a minute apart:\n  " + listed([line for _, _, line in one_apart]))
    if compared == 0:
        faults.append("no times compared")
    elif same < MINUTE_AGREEMENT * compared:
        faults.append("only %.4f%% the same to the minute" % (100 * same / compared))
    if faults:
        raise SystemExit("%d differences:\n  %s" % (len(faults), listed(faults)))
    print("ok: candle, havdalah and fast times of %d cities against @hebcal/core" % len(cities))


if __name__ == "__main__":
    sys.exit(main())
