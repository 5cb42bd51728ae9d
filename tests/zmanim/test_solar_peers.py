"""The day's times of the zmanim core against an independent peer, the npm
package @hebcal/core (its Zmanim class, run under node).

Two sets of days, compared through the test driver orv_zmanim_dump:
  - 50 cities, with the coordinates and elevations that @hebcal/core's
    Location.lookup gives them, on every day of 2027, every time of the day,
    once at sea level and once seen from the city's elevation;
  - sunrise and sunset at every whole latitude from 89 S to 89 N on the
    equinoxes and solstices of 2000..2100, each at a longitude of its own
    spread round the globe (the date line and the poles' edges included).
A time agrees to the second when both are the same written to the whole
second below them, to the minute when both round to the same minute (30
seconds up). The check fails when fewer than 99.9% agree to the minute,
when any two differ by more than 60 seconds, or when one side has a time
the other has not.

@hebcal/noaa, under @hebcal/core, counts the Julian day of some dates one
too many (from 1 March of 1700 to 29 February 2000, of 2100 to 2400, and so
on: in these sets, the equinoxes and solstices of 2100 from March on), and so
gives the times of the next day's sun. For those dates the peer's script
(peers/zmanim.mjs) asks the peer for the date before, whose Julian day is
the right one, and moves its times a day on; the report says how many.

@hebcal/core is installed into the build tree with npm when it is missing;
the check is skipped, with a line saying so, only when npm cannot fetch it."""

import concurrent.futures
import datetime
import os
import subprocess
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
from node_peers import install_node_packages, node_script  # noqa: E402

BINARY_DIR = os.environ.get("ORV_BINARY_DIR", "build")
DUMP = os.path.join(BINARY_DIR, "tests", "orv_zmanim_dump")
NODE_DIR = os.path.join(BINARY_DIR, "zmanim-node")
SCRIPT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "peers", "zmanim.mjs")

# Cities of `hebcal cities` that Location.lookup knows, spread over both
# hemispheres, from Bogota's and La Paz's heights to the sea.
CITIES = [
    "Ashdod", "Atlanta", "Austin", "Baghdad", "Baltimore", "Beer Sheva", "Berlin", "Bogota",
    "Boston", "Budapest", "Buenos Aires", "Chicago", "Cleveland", "Dallas", "Denver", "Detroit",
    "Eilat", "Gibraltar", "Haifa", "Hawaii", "Helsinki", "Houston", "Jerusalem", "Johannesburg",
    "Kiev", "La Paz", "Las Vegas", "London", "Los Angeles", "Marseilles", "Melbourne",
    "Mexico City", "Miami", "Montreal", "Moscow", "New York", "Panama City", "Paris", "Phoenix",
    "Saint Louis", "Saint Petersburg", "San Francisco", "Sao Paulo", "Seattle", "Sydney",
    "Tel Aviv", "Tiberias", "Toronto", "Vancouver", "Washington DC",
]
CITY_YEAR = 2027
SWEEP_YEARS = range(2000, 2101)
SWEEP_TIMES = ["sunrise", "sunset"]

MINUTE_AGREEMENT = 0.999
LARGEST_DIFFERENCE_MS = 60_000
MAX_LISTED = 25


def skip(why):
    print("SKIP: " + why)
    sys.exit(0)


def install_peer():
    why = install_node_packages(NODE_DIR, ["@hebcal/core"])
    if why:
        skip(why)


def node(script, args, text=""):
    env = dict(os.environ, TZ="UTC")
    run = subprocess.run(["node", script, *args], input=text, capture_output=True, text=True,
                         env=env)
    if run.returncode != 0:
        raise SystemExit("node %s: %s" % (" ".join(args), run.stderr))
    return run.stdout


def parse(out):
    """[(times {name: milliseconds or None}, days moved)] of the lines."""
    rows = []
    for line in out.splitlines():
        fields = line.split(" ")[1:]
        times, moved = {}, 0
        for field in fields:
            name, value = field.split("=")
            if name == "moved":
                moved = int(value)
            else:
                times[name] = None if value == "-" else round(float(value) * 1000)
        rows.append((times, moved))
    return rows


def mean_season_dates(year):
    """The UTC dates of the mean March equinox, June solstice, September
    equinox and December solstice of a year (Meeus' polynomials for the
    years 1000..3000, within an hour or so of the true ones)."""
    y = (year - 2000) / 1000
    jdes = [
        2451623.80984 + 365242.37404 * y + 0.05169 * y**2 - 0.00411 * y**3 - 0.00057 * y**4,
        2451716.56767 + 365241.62603 * y + 0.00325 * y**2 + 0.00888 * y**3 - 0.00030 * y**4,
        2451810.21715 + 365242.01767 * y - 0.11575 * y**2 + 0.00337 * y**3 + 0.00078 * y**4,
        2451900.05952 + 365242.74049 * y - 0.06223 * y**2 - 0.00823 * y**3 + 0.00032 * y**4,
    ]
    epoch = datetime.date(1970, 1, 1)
    return [epoch + datetime.timedelta(days=int((jde - 2440587.5) // 1)) for jde in jdes]


def cases():
    """[(set, names compared, lat, lon, elevation, date, peer uses elevation)]."""
    lookup = node(os.path.join(NODE_DIR, "zmanim.mjs"), ["cities", *CITIES])
    out = []
    day = datetime.date(CITY_YEAR, 1, 1)
    days = []
    while day.year == CITY_YEAR:
        days.append(day)
        day += datetime.timedelta(days=1)
    for line in lookup.splitlines():
        name, *coords = line.split("|")
        if coords == ["-"]:
            raise SystemExit("Location.lookup knows no city %s" % name)
        lat, lon, elevation = (float(c) for c in coords)
        for d in days:
            out.append(("%s at sea level" % name, None, lat, lon, 0.0, d, False))
            out.append(("%s at %g m" % (name, elevation), None, lat, lon, elevation, d, True))
    for year in SWEEP_YEARS:
        for season, d in enumerate(mean_season_dates(year)):
            for lat in range(-89, 90):
                lon = (lat * 53 + year * 97 + season * 131) % 361 - 180
                out.append(("latitude %d" % lat, SWEEP_TIMES, float(lat), float(lon), 0.0, d,
                            False))
    return out


def run_peer(chunk, *how):
    text = "".join("%r %r %r %s %d\n" % (c[2], c[3], c[4], c[5].isoformat(), int(c[6]))
                   for c in chunk)
    return parse(node(os.path.join(NODE_DIR, "zmanim.mjs"), ["times", *how], text))


def run_ours(all_cases):
    text = "".join("%r %r %r %s\n" % (c[2], c[3], c[4], c[5].isoformat()) for c in all_cases)
    run = subprocess.run([DUMP], input=text, capture_output=True, text=True)
    if run.returncode != 0:
        raise SystemExit("orv_zmanim_dump: " + run.stderr)
    return parse(run.stdout)


def minute(ms):
    return (ms + 30_000) // 60_000


class Tally:
    """Times compared, the same to the second and to the minute, none on both
    sides, none on one side only, and the largest difference with where it
    was."""

    def __init__(self):
        self.n = self.second = self.minute = self.none = self.one_sided = 0
        self.largest, self.where = 0, "none"

    def add(self, a, b, label):
        self.n += 1
        if a is None or b is None:
            same = a is None and b is None
            self.none += same
            self.one_sided += not same
            self.second += same
            self.minute += same
            return same
        self.second += a // 1000 == b // 1000
        self.minute += minute(a) == minute(b)
        if abs(a - b) > self.largest:
            self.largest, self.where = abs(a - b), label
        return True

    def line(self, what):
        return ("%s: %d times (%d none on both sides, %d on one side only), %.4f%% the same to "
                "the second, %.4f%% to the minute, largest difference %.3f s (%s)"
                % (what, self.n, self.none, self.one_sided, 100 * self.second / max(self.n, 1),
                   100 * self.minute / max(self.n, 1), self.largest / 1000, self.where))


def label_of(case, name):
    where, _, lat, lon, elevation, day, _ = case
    return "%s %s (%.5f, %.5f, %g m) %s" % (day, where, lat, lon, elevation, name)


def listed(lines):
    more = len(lines) - MAX_LISTED
    return "\n  ".join(lines[:MAX_LISTED]) + ("\n  ... and %d more" % more if more > 0 else "")


def main():
    if not os.access(DUMP, os.X_OK):
        raise SystemExit("no test driver at %s: build the tests first" % DUMP)
    install_peer()
    # An ES module finds its packages from where it lies: run a copy beside them.
    node_script(NODE_DIR, SCRIPT)
    all_cases = cases()
    workers = max(2, min(8, os.cpu_count() or 2))
    size = (len(all_cases) + workers - 1) // workers
    chunks = [all_cases[i:i + size] for i in range(0, len(all_cases), size)]
    with concurrent.futures.ThreadPoolExecutor(max_workers=workers + 1) as pool:
        ours_future = pool.submit(run_ours, all_cases)
        theirs = [row for rows in pool.map(run_peer, chunks) for row in rows]
        ours = ours_future.result()
    if len(ours) != len(all_cases) or len(theirs) != len(all_cases):
        raise SystemExit("%d cases, %d lines from orv_zmanim_dump, %d from the peer"
                         % (len(all_cases), len(ours), len(theirs)))

    tallies = {"city": Tally(), "sweep": Tally()}
    by_name = {}
    failures, seconds_apart, moved = [], [], []
    for case, (mine, _), (peer, peer_moved) in zip(all_cases, ours, theirs):
        group = "city" if case[1] is None else "sweep"
        if peer_moved:
            moved.append((case, mine))
        for name in case[1] or peer.keys():
            a, b, label = mine[name], peer[name], label_of(case, name)
            by_name.setdefault((group, name), Tally()).add(a, b, label)
            if not tallies[group].add(a, b, label):
                failures.append("%s: ours %s, the peer's %s" % (label, a, b))
            elif a is not None and a // 1000 != b // 1000:
                seconds_apart.append("%s: ours %.3f, the peer's %.3f" % (label, a / 1000,
                                                                          b / 1000))
            if a is not None and b is not None and abs(a - b) > LARGEST_DIFFERENCE_MS:
                failures.append("%s: %.3f s apart" % (label, abs(a - b) / 1000))

    print(tallies["city"].line("%d cities, every day of %d, at sea level and from their "
                               "elevation" % (len(CITIES), CITY_YEAR)))
    print(tallies["sweep"].line("sunrise and sunset at latitudes 89 S..89 N on the equinoxes and "
                                "solstices of %d..%d" % (SWEEP_YEARS[0], SWEEP_YEARS[-1])))
    for (group, name), tally in sorted(by_name.items()):
        print("  " + tally.line("%s %s" % (group, name)))
    if seconds_apart:
        print("times not the same to the second:\n  " + listed(seconds_apart))

    # The dates the peer was asked a day early for: what it gives for the
    # dates themselves, for the record (not a failure of ours).
    if moved:
        as_asked = run_peer([case for case, _ in moved], "as-asked")
        off = Tally()
        for (case, mine), (peer, _) in zip(moved, as_asked):
            for name in case[1] or peer.keys():
                off.add(mine[name], peer[name], label_of(case, name))
        dates = sorted({str(case[5]) for case, _ in moved})
        print("%d days asked of the peer a day early, its Julian day of the date being one too "
              "many (%s%s); " % (len(moved), ", ".join(dates[:8]), ", ..." if len(dates) > 8 else "")
              + off.line("asked for the dates themselves, the peer"))

    n = sum(t.n for t in tallies.values())
    agree = sum(t.minute for t in tallies.values())
    if agree < MINUTE_AGREEMENT * n:
        failures.append("only %d of %d times (%.4f%%) agree to the minute"
                        % (agree, n, 100 * agree / n))
    if failures:
        raise SystemExit("%d failures:\n  %s" % (len(failures), listed(failures)))
    print("ok: %d times compared with @hebcal/core's Zmanim" % n)


if __name__ == "__main__":
    main()
