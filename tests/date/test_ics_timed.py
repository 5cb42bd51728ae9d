"""orv-date's candle times as iCalendar timed events in the place's zone,
imported into khal and read back at the place's local time: every candle,
havdalah, fast and Chanukah time of 2027 in New York and in Jerusalem shows
at the minute the TSV gives, on its own date, and the calendar carries the
zone's definition under the zone database's name."""

import os
import re
import shutil
import subprocess
import sys

from date_peers import BINARY, orv_bytes, private_khal, report, scratch_dir

TIMED = {"candles", "havdalah", "fast_begins", "fast_ends", "chanukah"}
CITIES = {"New York": "America/New_York", "Jerusalem": "Asia/Jerusalem"}


def tsv_rows(city):
    out = subprocess.run([BINARY, "--holidays", "--kinds", "yomtov", "--candles", "--city", city,
                          "2027", "--format", "tsv"], check=True, capture_output=True,
                         text=True).stdout.splitlines()
    columns = out[0].split("\t")
    rows = [dict(zip(columns, line.split("\t"))) for line in out[1:]]
    return sorted((r["date"], r["time"], r["name"]) for r in rows
                  if r["kind"] in TIMED and r["time"])


def khal_back(city, zone, ics, diffs):
    work = scratch_dir("orv-date-timed-")
    try:
        khal, env = private_khal(work)
        config = khal[2]
        with open(config) as f:
            text = f.read()
        with open(config, "w") as f:
            f.write(text.replace("[locale]\n", "[locale]\nlocal_timezone = %s\n"
                                 "default_timezone = %s\n" % (zone, zone)))
        path = os.path.join(work, "candles.ics")
        with open(path, "wb") as f:
            f.write(ics)
        subprocess.run([*khal, "import", "--batch", "-a", "orv", path], check=True, env=env,
                       capture_output=True)
        out = subprocess.run([*khal, "list", "--once", "--day-format", "", "--format",
                              "{start-date}|{start-time}|{title}", "2027-01-01", "2027-12-31"],
                             check=True, env=env, capture_output=True, text=True).stdout
        return sorted(tuple(line.split("|", 2)) for line in out.splitlines()
                      if line and line.split("|")[1])
    finally:
        shutil.rmtree(work)


def main():
    if not shutil.which("khal"):
        print("SKIP: khal is not installed")
        return 0
    diffs, compared = [], 0
    for city, zone in CITIES.items():
        ics = orv_bytes("--holidays", "--kinds", "yomtov", "--candles", "--city", city, "2027",
                        "--format", "ics")
        unfolded = ics.decode().replace("\r\n ", "")
        if not re.search(r"^TZID:%s\r$" % re.escape(zone), unfolded, re.M):
            diffs.append("%s: no VTIMEZONE named %s" % (city, zone))
        expected = tsv_rows(city)
        got = khal_back(city, zone, ics, diffs)
        compared += len(expected)
        for entry in sorted(set(expected) ^ set(got)):
            side = "TSV" if entry in expected else "khal"
            diffs.append("%s: only %s has %s" % (city, side, " ".join(entry)))
    report(diffs, "%d timed events of 2027 in New York and Jerusalem, imported into khal and "
                  "read back at local time" % compared)
    return 0


if __name__ == "__main__":
    sys.exit(main())
