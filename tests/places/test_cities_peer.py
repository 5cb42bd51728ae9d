"""The city list against Debian's hebcal 4.31: every city that `hebcal cities`
lists, resolved by its name as orv-date will resolve --city (through the
test-only driver orv_city_probe), lies within 10 km of hebcal's coordinates
and keeps the same clock as hebcal's zone. hebcal gives whole minutes of
arc (up to 1.3 km off each way).

The cities that differ are listed below with the reason, each measured: a
city farther than 10 km from hebcal's point is listed with the distance it
may be at most (and fails when it comes within 10 km: the entry is then
stale); a zone of another name than hebcal's is the same clock when tzdata
makes one a link to the other, and is otherwise listed.

Every name is resolved twice: on the list itself, and as orv-date resolves
--city, through the index of the list kept in the cache directory (here a
temporary one); the two must give the same place, and so must the names
that resolve by qualifiers and aliases, the ambiguous ones and the unknown
ones, whose errors must be the same.

Skipped, with the reason, when hebcal or libgeonames is not installed."""

import datetime
import math
import os
import re
import shutil
import subprocess
import sys
import tempfile
import zoneinfo

BINARY_DIR = os.environ.get("ORV_BINARY_DIR", "build/dev")
PROBE = os.path.join(BINARY_DIR, "tests", "orv_city_probe")
ZONEINFO = "/usr/share/zoneinfo"
LIMIT_KM = 10.0

# Cities farther than 10 km from hebcal's point: the distance they may be at
# most, and why.
DISTANT = {
    "Helsinki": (2700, "hebcal's longitude is 24d55' W; Helsinki lies at 24d56' E"),
    "Ottawa": (51, "hebcal's point, 45d42' N 76d11' W, is 50 km west of the city (45d25' N)"),
    "Hamburg": (42, "hebcal's latitude 53d55' N is 41 km north of the city (53d33' N)"),
    "London": (21, "hebcal's longitude is 0d10' E; central London lies at 0d08' W"),
    "Dubai": (22, "GeoNames places Dubai 21 km south of hebcal's point, the old town"),
    "Halifax": (28, "hebcal's point lies 27 km north-west of the city, near Bedford"),
    "Kansas City": (18, "hebcal's point lies in Kansas, 17 km south of Kansas City, Missouri"),
    "Melbourne": (17, "hebcal's point lies in the eastern suburbs, 16 km from the centre"),
    "Baghdad": (13, "hebcal's point lies 12 km south of the centre"),
    "Norfolk": (12, "hebcal's point lies 11 km north-east of the centre"),
    "Cologne": (11, "hebcal's longitude 6d48' E is 10.5 km west of the city (6d57' E)"),
    "Hawaii": (51, "the island of Hawaii, taken at Hilo, its county seat; hebcal's point is "
                   "the island's middle"),
    "Kent": (15, "the county of Kent, taken at its county town Maidstone; hebcal's point is "
                 "the county's middle"),
    "Willemstad": (11, "tzdata's zone.tab places America/Curacao at Willemstad to the whole "
                       "minute, 12d11' N 69d00' W"),
}

# Cities whose zone is another clock than hebcal's, and why.
ZONES_DIFFERENT = {
    "Hebron": "the West Bank's clock (Asia/Hebron), as GeoNames gives it; hebcal keeps Israel's",
    "Shechem": "Nablus keeps the West Bank's clock (Asia/Hebron); hebcal keeps Israel's",
}

# Zones of other names than hebcal's and not links to them in tzdata, whose
# clocks have agreed since the year given: their histories differ before it.
ZONES_AGREEING_SINCE = {
    "Detroit": 1976,  # America/Detroit; hebcal's America/New_York
    "Louisville": 1976,  # America/Kentucky/Louisville; hebcal's America/New_York
}

# Names beside hebcal's that take each path of the rules: qualifiers,
# aliases, a name of several cities, a misspelt and an unknown one.
OTHER_NAMES = [
    "Portland, Oregon", "Portland, State of Maine", "Portland, US", "Springfield",
    "Springfield, Missouri", "London", "London ON", "Kiev", "Great Neck", "Petach Tikvah",
    "Bogotá", "Jerusalm", "Qqqqqq", "Kent", "Paris, Texas", "Paris, Norway", ", US", "Akko, ",
]

LINE = re.compile(r"^(.*) \((\d+)d(\d+)' ([NS]) lat, (\d+)d(\d+)' ([EW]) long, (\S+)\)$")


def skip(why):
    print("SKIP: " + why)
    sys.exit(0)


def hebcal_cities():
    run = subprocess.run(["hebcal", "cities"], capture_output=True, text=True, timeout=60)
    if run.returncode != 0:
        raise SystemExit("hebcal cities failed:\n" + run.stderr)
    cities = []
    for line in run.stdout.splitlines():
        m = LINE.match(line)
        if not m:
            raise SystemExit("hebcal cities: a line of another form: " + line)
        lat = (int(m[2]) + int(m[3]) / 60) * (-1 if m[4] == "S" else 1)
        lon = (int(m[5]) + int(m[6]) / 60) * (-1 if m[7] == "W" else 1)
        cities.append((m[1], lat, lon, m[8]))
    return cities


def km(lat1, lon1, lat2, lon2):
    p1, p2 = math.radians(lat1), math.radians(lat2)
    dp, dl = p2 - p1, math.radians(lon2 - lon1)
    h = math.sin(dp / 2) ** 2 + math.cos(p1) * math.cos(p2) * math.sin(dl / 2) ** 2
    return 2 * 6371.0 * math.asin(math.sqrt(h))


def same_clock(a, b):
    """Whether two zone names are one zone of tzdata (one a link to the other)."""
    if a == b:
        return True
    pa, pb = os.path.join(ZONEINFO, a), os.path.join(ZONEINFO, b)
    if not (os.path.isfile(pa) and os.path.isfile(pb)):
        return False
    if os.path.realpath(pa) == os.path.realpath(pb):
        return True
    with open(pa, "rb") as fa, open(pb, "rb") as fb:
        return fa.read() == fb.read()


def offsets_differ_since(a, b, year):
    """The first day from 1 January of `year` to 2037 on which the two zones'
    offsets differ at some hour, or None."""
    za, zb = zoneinfo.ZoneInfo(a), zoneinfo.ZoneInfo(b)
    t = datetime.datetime(year, 1, 1, tzinfo=datetime.timezone.utc)
    end = datetime.datetime(2038, 1, 1, tzinfo=datetime.timezone.utc)
    step = datetime.timedelta(hours=1)
    while t < end:
        if t.astimezone(za).utcoffset() != t.astimezone(zb).utcoffset():
            return t
        t += step
    return None


def main():
    if not shutil.which("hebcal"):
        skip("hebcal is not installed (apt-get install hebcal)")
    if not os.path.exists(PROBE):
        raise SystemExit("the driver is not built: " + PROBE)
    cities = hebcal_cities()
    names = "".join(name + "\n" for name, _, _, _ in cities)
    names += "".join(name + "\n" for name in OTHER_NAMES)
    with tempfile.TemporaryDirectory() as cache:
        env = dict(os.environ, XDG_CACHE_HOME=cache)
        runs = [subprocess.run([PROBE, *mode], input=names, capture_output=True, text=True,
                               timeout=120, env=env) for mode in ([], ["--index"])]
        indexed = os.path.isfile(os.path.join(cache, "orvanel", "cities"))
    if runs[0].returncode == 2:
        skip("the city list cannot be loaded: " + runs[0].stderr.strip())
    for run in runs:
        if run.returncode != 0:
            raise SystemExit("orv_city_probe failed:\n" + run.stderr)
    if not indexed:
        raise SystemExit("loading the list wrote no index in the cache directory")
    results = {}
    for line in runs[0].stdout.splitlines():
        fields = line.split("\t")
        results[fields[0]] = fields
    through_index = {}
    for line in runs[1].stdout.splitlines():
        fields = line.split("\t")
        through_index[fields[0]] = fields
    index_faults = []
    for name in names.splitlines():
        whole, index = results.get(name), through_index.get(name)
        if whole is None or index is None or whole[:2] + whole[3:] != index[:2] + index[3:]:
            index_faults.append("%s: the list %s, the index %s" % (name, whole, index))
    if index_faults:
        raise SystemExit("the index and the list differ:\n" + "\n".join(index_faults))

    faults = []
    hows = {}
    distances = []
    agreeing_checked = {}
    for name, lat, lon, zone in cities:
        fields = results.get(name)
        if fields is None:
            faults.append("%s: no answer from the driver" % name)
            continue
        if fields[1] == "error":
            faults.append("%s: %s" % (name, fields[2]))
            continue
        how, full_name = fields[2], fields[4]
        our_lat, our_lon, our_zone = float(fields[5]), float(fields[6]), fields[7]
        hows[how] = hows.get(how, 0) + 1
        d = km(lat, lon, our_lat, our_lon)
        if name in DISTANT:
            bound, _ = DISTANT[name]
            if d <= LIMIT_KM:
                faults.append("%s is %.1f km from hebcal's point: its entry of DISTANT is stale"
                              % (name, d))
            elif d > bound:
                faults.append("%s (%s) is %.1f km from hebcal's point, more than its %d km"
                              % (name, full_name, d, bound))
        else:
            distances.append(d)
            if d > LIMIT_KM:
                faults.append("%s (%s) is %.1f km from hebcal's point" % (name, full_name, d))
        if same_clock(our_zone, zone):
            if name in ZONES_DIFFERENT:
                faults.append("%s keeps hebcal's clock: its entry of ZONES_DIFFERENT is stale"
                              % name)
        elif name in ZONES_AGREEING_SINCE:
            since = ZONES_AGREEING_SINCE[name]
            differ = offsets_differ_since(our_zone, zone, since)
            agreeing_checked[name] = (our_zone, zone)
            if differ:
                faults.append("%s: %s and %s differ at %s" % (name, our_zone, zone, differ))
        elif name not in ZONES_DIFFERENT:
            faults.append("%s (%s): zone %s, hebcal's %s" % (name, full_name, our_zone, zone))

    if faults:
        raise SystemExit("%d of hebcal's %d cities differ:\n%s"
                         % (len(faults), len(cities), "\n".join(faults)))
    distances.sort()
    print("the index answers as the list for all %d names" % len(names.splitlines()))
    print("hebcal's %d cities: %s" % (len(cities), ", ".join(
        "%d %s" % (n, how) for how, n in sorted(hows.items()))))
    print("within %.0f km: %d, median %.1f km, farthest %.1f km; %d listed as farther"
          % (LIMIT_KM, len(distances), distances[len(distances) // 2], distances[-1],
             len(DISTANT)))
    for name, (ours, theirs) in sorted(agreeing_checked.items()):
        print("%s: %s keeps %s's clock from %d to 2037" % (name, ours, theirs,
                                                        ZONES_AGREEING_SINCE[name]))
    print("ok: hebcal's cities")


if __name__ == "__main__":
    main()
