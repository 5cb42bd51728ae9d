"""orv-date beside two peers at once, and the peers beside each other:
  - candle lighting on the Fridays of 2027 and havdalah 72 minutes after
    sunset on the Sabbaths, at six cities by name: orv-date (--candles
    --havdalah-mins 72), Debian's hebcal 4.31 (`hebcal -c -C CITY`, whose
    havdalah is 72 minutes unless told) and, for the candles, @hebcal/core;
  - sunrise and sunset on the 1st and 15th of each month of 2027 at the
    same cities' points: orv-date --times, hdate (`hdate -s`, given the
    day's UTC offset with -z) and @hebcal/core's Zmanim.
hebcal places its cities to the whole minute of arc (London 21 km off), and
its London's candles are half an hour to nearly two hours later than
@hebcal/core's in the autumn of 2027, so the peers differ among themselves
(a havdalah, which only hebcal gives at 72 minutes, is allowed the largest
difference of the two peers' candles at that city); the table printed shows every time of
all three. A time of orv-date fails only when it is farther from both
peers than they are from each other (and more than a minute): a time a
peer does not give (hdate's sunrise where it falls on the UTC day before)
is left out. Skipped, with the reason, when hebcal, hdate or node cannot
be had."""

import datetime
import shutil
import subprocess
import sys
import zoneinfo

from date_peers import BINARY
from learning_peers import node_peers_or_none, skip
from test_candles_peers import our_points
from test_times_peers import node, on_clock

CITIES = ["Jerusalem", "New York", "London", "Sydney", "Buenos Aires", "Los Angeles"]
YEAR = 2027


def hm(text):
    h, m = text.split(":")
    return int(h) * 60 + int(m)


def hebcal_times(city):
    """{(date, kind): minutes} of hebcal's candles and havdalah (pm times,
    written on a 12-hour clock without am or pm)."""
    run = subprocess.run(["hebcal", "-c", "-C", city, str(YEAR)], capture_output=True,
                         text=True, check=True)
    out = {}
    for line in run.stdout.splitlines():
        date, _, rest = line.partition(" ")
        kind = ("candles" if rest.startswith("Candle lighting") else
                "havdalah" if rest.startswith("Havdalah") else None)
        if kind:
            m, d, y = (int(x) for x in date.split("/"))
            out[("%04d-%02d-%02d" % (y, m, d), kind)] = hm(rest.rsplit(" ", 1)[1]) % 720 + 720
    return out


def orv_candles(city):
    run = subprocess.run([BINARY, "--holidays", "--kinds", "yomtov", "--candles", "--city", city,
                          "--havdalah-mins", "72", str(YEAR), "--format", "tsv"],
                         capture_output=True, text=True, check=True)
    lines = run.stdout.splitlines()
    columns = lines[0].split("\t")
    rows = (dict(zip(columns, line.split("\t"))) for line in lines[1:])
    return {(r["date"], r["kind"]): hm(r["time"]) for r in rows
            if r["kind"] in ("candles", "havdalah") and r["time"]}


def core_candles(city):
    out = {}
    for line in node("candles.mjs", ["times", "%d-01-01" % YEAR, "%d-12-31" % YEAR,
                                     city]).splitlines()[1:]:
        date, kind, time, _ = line.split()
        if kind == "candles":
            out[(date, kind)] = hm(time)
    return out


def hdate_sun(lat, lon, zone, day):
    offset = datetime.datetime(day.year, day.month, day.day, 12,
                               tzinfo=zoneinfo.ZoneInfo(zone)).utcoffset()
    hours = offset.total_seconds() / 3600
    run = subprocess.run(["hdate", "-s", "-q", "-l", "%.5f" % lat, "-L", "%.5f" % lon, "-z",
                          "%g" % hours, str(day.day), str(day.month), str(day.year)],
                         capture_output=True, text=True, check=True)
    out = {}
    for line in run.stdout.splitlines():
        name, _, value = line.partition(": ")
        if name in ("sunrise", "sunset"):
            out[name] = None if "-" in value else hm(value)
    return out


def orv_sun(lat, lon, zone, day):
    run = subprocess.run([BINARY, "--times", day.isoformat(), "--lat", repr(lat), "--lon",
                          repr(lon), "--tz", zone, "--format", "tsv"], capture_output=True,
                         text=True, check=True)
    lines = run.stdout.splitlines()
    columns = lines[0].split("\t")
    rows = (dict(zip(columns, line.split("\t"))) for line in lines[1:])
    return {r["kind"]: hm(r["time"]) for r in rows if r["kind"] in ("sunrise", "sunset")}


def core_sun(lat, lon, zone, days):
    text = "".join("%r %r 0 %s 0\n" % (lat, lon, d.isoformat()) for d in days)
    out = []
    for line in node("day_times.mjs", [], text).splitlines():
        fields = dict(f.split("=") for f in line.split()[1:])
        out.append({k: hm(on_clock(int(fields[k]), zone)[1]) for k in ("sunrise", "sunset")})
    return out


def show(m):
    return "-" if m is None else "%02d:%02d" % divmod(m, 60)


def judge(what, ours, a, b, faults, spreads, spread=None):
    """ours against peers a and b (minutes or None); `spread`, when given,
    is how far apart the peers are where only one of them gives the time."""
    peers = [p for p in (a, b) if p is not None]
    if ours is None or not peers:
        return
    if spread is None:
        spread = abs(a - b) if len(peers) == 2 else 0
    spreads.append(spread)
    if min(abs(ours - p) for p in peers) > max(spread, 1):
        faults.append("%s: orv-date %s, peers %s and %s" % (what, show(ours), show(a), show(b)))


def main():
    for program in ("hebcal", "hdate"):
        if not shutil.which(program):
            skip("%s is not installed (apt-get install %s)" % (program, program))
    why = node_peers_or_none()
    if why:
        skip(why)
    faults, spreads = [], []
    print("%-12s %-10s %-9s %8s %8s %12s" % ("city", "date", "kind", "orv-date", "hebcal",
                                             "@hebcal/core"))
    for city in CITIES:
        ours, theirs, core = orv_candles(city), hebcal_times(city), core_candles(city)
        candle_spread = max(abs(theirs[k] - core[k]) for k in core if k in theirs and
                            datetime.date.fromisoformat(k[0]).weekday() == 4)
        print("%-12s hebcal's candles and @hebcal/core's up to %d minutes apart"
              % (city, candle_spread))
        for key in sorted(theirs):
            a, b, c = ours.get(key), theirs[key], core.get(key)
            if key[1] == "candles" and key[0] and datetime.date.fromisoformat(
                    key[0]).weekday() != 4:
                continue
            print("%-12s %-10s %-9s %8s %8s %12s" % (city, *key, show(a), show(b), show(c)))
            # Havdalah at 72 minutes is hebcal's alone: the peers are taken
            # as far apart as their candles of that city are at most.
            spread = candle_spread if key[1] == "havdalah" else None
            judge("%s %s %s" % (city, *key), a, b, c, faults, spreads, spread)
    print("\n%-12s %-10s %-9s %8s %8s %12s" % ("city", "date", "kind", "orv-date", "hdate",
                                               "@hebcal/core"))
    days = [datetime.date(YEAR, m, d) for m in range(1, 13) for d in (1, 15)]
    for city, (lat, lon, zone) in our_points(CITIES).items():
        core = core_sun(lat, lon, zone, days)
        for day, c in zip(days, core):
            mine, hd = orv_sun(lat, lon, zone, day), hdate_sun(lat, lon, zone, day)
            for kind in ("sunrise", "sunset"):
                print("%-12s %-10s %-9s %8s %8s %12s" % (city, day, kind, show(mine.get(kind)),
                                                         show(hd.get(kind)), show(c[kind])))
                judge("%s %s %s" % (city, day, kind), mine.get(kind), hd.get(kind), c[kind],
                      faults, spreads)
    print("\n%d times judged; the peers apart by up to %d minutes" % (len(spreads),
                                                                      max(spreads or [0])))
    if not spreads:
        faults.append("no times judged")
    if faults:
        raise SystemExit("%d times farther from both peers than they are apart:\n  %s"
                         % (len(faults), "\n  ".join(faults)))
    print("ok: orv-date beside hebcal, hdate and @hebcal/core")


if __name__ == "__main__":
    sys.exit(main())
