"""orv-date's candle lighting, havdalah, fast times and Chanukah candles at a
city against @hebcal/core under node, with the same customs (18 minutes
before sunset, 20 in Israel, 40 in Jerusalem, 30 in Haifa; havdalah at 8.5
degrees; minor fasts from dawn to 7.083 degrees, in Israel to 15 minutes
after sunset, the fast of Av to 6.45 degrees): every such time of
2000-03-01..2100-02-28, to the minute, on the city's clock, and the
observance a city in Israel implies. The range is the one in which the
peer's solar calculator takes the right day (before 2000-03-01 and after
2100-02-28 its Julian day is one too many and it gives the next day's sun)."""

import concurrent.futures
import os
import shutil
import subprocess
import sys

from date_peers import BINARY, report
from learning_peers import NODE_DIR, node_peers_or_none, skip

SCRIPT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "peers", "candles.mjs")
# Cities whose point in the system's city list lies within a kilometre of the
# peer's, in both hemispheres, in and out of Israel (with Jerusalem's and
# Haifa's own customs), on both sides of the date line's zones.
CITIES = ["New York", "Jerusalem", "Haifa", "Tel Aviv", "Eilat", "Sydney", "Los Angeles",
          "Buenos Aires", "Johannesburg", "Mexico City"]
FIRST, LAST = "2000-03-01", "2100-02-28"
KINDS = {"candles", "havdalah", "fast_begins", "fast_ends", "chanukah"}


def peer(city):
    # An ES module finds its packages from where it lies: run a copy beside them.
    script = os.path.join(NODE_DIR, "candles.mjs")
    run = subprocess.run(["node", script, city, FIRST, LAST], capture_output=True, text=True,
                         check=True)
    lines = run.stdout.splitlines()
    observance = lines[0].split()[1]
    return observance, sorted(tuple(line.split()) for line in lines[1:])


def ours(city):
    run = subprocess.run([BINARY, "--holidays", "--kinds", "yomtov", "--candles", "--city", city,
                          "2000..2100", "--format", "tsv"], capture_output=True, text=True)
    if run.returncode != 0:
        raise RuntimeError("orv-date --city %s: %s" % (city, run.stderr.strip()))
    lines = run.stdout.splitlines()
    columns = lines[0].split("\t")
    rows = [dict(zip(columns, line.split("\t"))) for line in lines[1:]]
    observance = rows[0]["observance"] if rows else "?"
    # A time the sun does not give that day (dawn in a northern summer) is a
    # row with its reason and no time; the peer leaves the event out.
    return observance, sorted((r["date"], r["kind"], r["time"]) for r in rows
                              if r["kind"] in KINDS and FIRST <= r["date"] <= LAST and
                              (r["time"] or not r["note"]))


def main():
    # The packages are installed under a lock that the other checks on
    # @hebcal/core share, so that two installs never meet in one directory.
    why = node_peers_or_none()
    if why:
        skip(why)
    shutil.copyfile(SCRIPT, os.path.join(NODE_DIR, "candles.mjs"))
    diffs, compared = [], 0
    with concurrent.futures.ThreadPoolExecutor(max_workers=os.cpu_count() or 2) as pool:
        jobs = {city: (pool.submit(peer, city), pool.submit(ours, city)) for city in CITIES}
        for city, (theirs_job, ours_job) in jobs.items():
            (their_observance, theirs), (our_observance, mine) = (theirs_job.result(),
                                                                  ours_job.result())
            if their_observance != our_observance:
                diffs.append("%s: observance %s, @hebcal/core %s" % (city, our_observance,
                                                                     their_observance))
            compared += len(theirs)
            for entry in sorted(set(theirs) ^ set(mine)):
                side = "orv-date" if entry in mine else "@hebcal/core"
                diffs.append("%s: only %s has %s" % (city, side, " ".join(entry)))
    report(diffs, "%d candle, havdalah and fast times of %d cities, %s..%s, against "
                  "@hebcal/core to the minute" % (compared, len(CITIES), FIRST, LAST))


if __name__ == "__main__":
    sys.exit(main())
