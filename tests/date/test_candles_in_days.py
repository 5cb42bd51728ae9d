"""The candle days in every list that takes --candles: the times that
--holidays lists as entries of their own are the times of the "candles"
column of --days and of the date line, day by day, for a year at two places;
and in iCalendar the days list and the date line give each of them as a
timed event on the place's clock, as --holidays does."""

import os
import re
import subprocess
import sys

BINARY = os.path.join(os.environ.get("ORV_BINARY_DIR", "build"), "date", "orv-date")
KINDS = {"candles": "Candle lighting", "havdalah": "Havdalah", "fast_begins": "Fast begins",
         "fast_ends": "Fast ends", "chanukah": "Chanukah"}


def run(*args):
    r = subprocess.run([BINARY, *args], capture_output=True, text=True)
    if r.returncode != 0:
        raise SystemExit("orv-date %s: %s" % (" ".join(args), r.stderr))
    return r.stdout


def tsv(text):
    lines = text.splitlines()
    columns = lines[0].split("\t")
    return [dict(zip(columns, line.split("\t"))) for line in lines[1:]]


def timed_events(ics):
    """{(YYYYMMDD, HHMM, summary)} of the events with a time of day."""
    out = set()
    for event in ics.split("BEGIN:VEVENT")[1:]:
        start = re.search(r"^DTSTART;TZID=[^:]+:(\d{8})T(\d{4})", event, re.M)
        summary = re.search(r"^SUMMARY:(.*)\r?$", event, re.M)
        if start:
            out.add((start[1], start[2], summary[1].rstrip("\r")))
    return out


def main():
    faults = []
    for place in (["--city", "Jerusalem"], ["--city", "New York"]):
        where = place[1]
        listed = {}
        for r in tsv(run("--holidays", "--candles", *place, "2025", "--format", "tsv")):
            if r["kind"] in KINDS and r["time"]:
                listed.setdefault(r["date"], []).append("%s %s" % (r["name"], r["time"]))
        in_days = {}
        for r in tsv(run("--days", "--candles", *place, "2025", "--format", "tsv")):
            if r["candles"]:
                in_days[r["date"]] = [t for t in r["candles"].split("; ") if "(" not in t]
        # A time after midnight (a northern summer's havdalah) is listed on
        # its own date by --holidays and in the column of the day it ends.
        flat_listed = sorted(t for ts in listed.values() for t in ts)
        flat_days = sorted(t for ts in in_days.values() for t in ts)
        if not flat_listed or flat_listed != flat_days:
            faults.append("%s: --holidays lists %d candle-day times, --days %d" % (
                where, len(flat_listed), len(flat_days)))
        fridays = [d for d in in_days if any(t.startswith("Candle lighting") for t in in_days[d])]
        if len(fridays) < 52:
            faults.append("%s: candle lighting on %d days of 2025" % (where, len(fridays)))

        holidays_ics = timed_events(run("--holidays", "--candles", *place, "2025",
                                        "--format", "ics"))
        days_ics = timed_events(run("--days", "--candles", *place, "2025", "--format", "ics"))
        if not holidays_ics or holidays_ics != days_ics:
            faults.append("%s: iCalendar's timed events: --holidays %d, --days %d" % (
                where, len(holidays_ics), len(days_ics)))
        line = timed_events(run("2025-03-14", "--candles", *place, "--format", "ics"))
        expected = {e for e in holidays_ics if e[0] == "20250314"}
        if not expected or line != expected:
            faults.append("%s: the date line's timed events %s, --holidays %s" % (
                where, sorted(line), sorted(expected)))
    if faults:
        print("\n".join(faults))
        return 1
    print("ok: the candle days' times in --days, the date line and their iCalendar")
    return 0


if __name__ == "__main__":
    sys.exit(main())
