"""orv-date's iCalendar read back by libical, and set beside the text the
earlier libical-based writer made for the same requests.

- Every kind of row (festivals and the other marked days, molads, readings,
  the Omer and the Daf Yomi, a bar mitzva, yahrzeits and birthdays, a dates
  file's events with text to escape and a Hebrew name to fold, the first and
  the last supported years, candle times and the times of day) is written as
  data/ics/NAME.ics holds it: that file is what libical 3.0.16 wrote (at
  375d564), its DTSTAMP set to 20261221T000000Z. The two texts are compared
  line by line after unfolding, less what libical chose on its own: the
  VTIMEZONE (libical gave its built-in zone's whole history with RRULEs and
  an X-LIC-LOCATION; ours holds the observances of the days listed), the
  place of each fold (libical folds near 75 octets where it finds a blank;
  ours at the 75th octet, never inside a UTF-8 sequence) and the commas of
  X-WR-CALNAME (libical does not escape an X- property's value; ours is
  escaped as TEXT, which readers of that property undo).
- Every line of ours is at most 75 octets, valid UTF-8 and ended by CRLF.
- libical (tests/date/driver/ics_read.cpp) reads each output without an
  error, and each timed event of days around changes of offset (daylight
  saving starting and ending north and south of the equator, a half-hour
  saving, a change of the abbreviation alone, an offset of seconds) is, as
  libical resolves it through the file's own VTIMEZONE, the UTC moment that
  the TSV's local time is in the zone database (Python's zoneinfo).
"""

import datetime
import os
import subprocess
import sys
import zoneinfo

from date_peers import BINARY, report

HERE = os.path.dirname(os.path.abspath(__file__))
DATA = os.path.join(HERE, "data", "ics")
READER = os.path.join(os.environ.get("ORV_BINARY_DIR", "build"), "tests", "orv_ics_read")

FIXTURES = {
    "holidays_2027": ["--holidays", "2027", "--kinds",
                      "yomtov,cholhamoed,erev,fast,minor,modern,roshchodesh,shabbat,molad",
                      "--no-dates"],
    "holidays_hebrew_5787": ["--holidays", "--hebrew", "5787", "--lang", "he", "--israel",
                             "--no-dates"],
    "readings_2027": ["--readings", "2027"],
    "molads_2027": ["--molads", "2027"],
    "bar_mitzva": ["--bar-mitzva", "2011-03-10", "--after-sunset"],
    "yahrzeits": ["--yahrzeit", "1957-12-29", "2027", "2028", "--lang", "he"],
    "birthdays": ["--birthday", "2017-03-08", "2027", "2029"],
    "dates_file": ["--holidays", "2027", "--kinds", "yomtov", "--dates",
                   os.path.join(DATA, "dates")],
    "date_line": ["2027-04-22", "--omer", "--daf-yomi", "--no-dates"],
    "first_and_last_years": ["--holidays", "1", "--kinds", "yomtov", "--no-dates"],
    "last_year": ["--holidays", "9999", "--kinds", "shabbat,roshchodesh", "--no-dates"],
    "candles_jerusalem": ["--holidays", "2027", "--kinds", "yomtov", "--candles", "--city",
                          "Jerusalem", "--no-dates"],
    "times_new_york": ["--times", "2027-03-13..2027-03-15", "--city", "New York"],
}

# Days of timed events around changes of each zone's clock: (zone, where,
# the days).
PLACE = ["--lat", "{lat}", "--lon", "{lon}", "--tz", "{zone}"]
ZONES = [
    ("America/New_York", (40.71, -74.01), "2027-03-13..2027-03-15"),  # saving begins
    ("America/New_York", (40.71, -74.01), "2027-11-06..2027-11-08"),  # and ends
    ("America/New_York", (40.71, -74.01), "1945-08-13..1945-08-15"),  # EWT becomes EPT
    ("Asia/Jerusalem", (31.78, 35.22), "2027-03-25..2027-03-27"),     # on a Friday
    ("Asia/Jerusalem", (31.78, 35.22), "2027-10-30..2027-11-01"),
    ("Australia/Sydney", (-33.87, 151.21), "2027-04-03..2027-04-05"),  # southern autumn
    ("Australia/Sydney", (-33.87, 151.21), "2027-10-02..2027-10-04"),
    ("Australia/Lord_Howe", (-31.55, 159.08), "2027-10-02..2027-10-04"),  # half an hour
    ("Europe/Dublin", (53.35, -6.26), "2027-03-27..2027-03-29"),  # winter as the saving
    ("Africa/Monrovia", (6.30, -10.80), "1972-01-05..1972-01-08"),  # -00:44:30 to UTC
    ("Asia/Kolkata", (22.57, 88.36), "1942-08-31..1942-09-02"),  # +05:30 to +06:30
]


def run(args, env=None):
    done = subprocess.run([BINARY, *args], capture_output=True, env=env)
    if done.returncode != 0:
        raise SystemExit("orv-date %s: status %d: %s" % (" ".join(args), done.returncode,
                                                        done.stderr.decode().strip()))
    return done.stdout


def unfolded_lines(text):
    """The content lines of a calendar, DTSTAMP and the VTIMEZONE left out."""
    lines, in_zone = [], False
    for line in text.replace("\r\n ", "").split("\r\n"):
        if line == "BEGIN:VTIMEZONE":
            in_zone = True
        elif line == "END:VTIMEZONE":
            in_zone = False
        elif not in_zone and not line.startswith("DTSTAMP:"):
            if line.startswith("X-WR-CALNAME:"):
                line = line.replace("\\,", ",")
            lines.append(line)
    return lines


def line_problems(name, data):
    diffs = []
    if not data.endswith(b"\r\n"):
        diffs.append("%s: does not end with CRLF" % name)
    for number, line in enumerate(data.split(b"\r\n")[:-1], 1):
        if b"\n" in line or b"\r" in line:
            diffs.append("%s:%d: a bare line end" % (name, number))
        if len(line) > 75:
            diffs.append("%s:%d: %d octets" % (name, number, len(line)))
        try:
            line.decode("utf-8")
        except UnicodeDecodeError:
            diffs.append("%s:%d: a UTF-8 sequence split by a fold" % (name, number))
    return diffs


def libical_rows(name, data, diffs):
    done = subprocess.run([READER], input=data, capture_output=True)
    if done.returncode != 0:
        diffs.append("%s: libical: %s" % (name, done.stderr.decode().strip()))
    return [line.split("\t") for line in done.stdout.decode("utf-8", "replace").splitlines()]


def tsv(args):
    lines = run([*args, "--format", "tsv"]).decode().splitlines()
    columns = lines[0].split("\t")
    return [dict(zip(columns, line.split("\t"))) for line in lines[1:]]


def check_fixtures(diffs, env):
    for name, args in FIXTURES.items():
        ours = run([*args, "--format", "ics"], env)
        with open(os.path.join(DATA, name + ".ics"), "rb") as f:
            before = f.read().decode()
        # A split sequence is kept as replacement characters, and differs.
        mine = unfolded_lines(ours.decode("utf-8", "replace"))
        theirs = unfolded_lines(before)
        if mine != theirs:
            first = next((i for i, (a, b) in enumerate(zip(mine, theirs)) if a != b),
                         min(len(mine), len(theirs)))
            diffs.append("%s: line %d: ours %r, libical's %r" % (
                name, first, mine[first] if first < len(mine) else None,
                theirs[first] if first < len(theirs) else None))
        diffs.extend(line_problems(name, ours))
        rows = libical_rows(name, ours, diffs)
        if len(rows) != before.count("BEGIN:VEVENT"):
            diffs.append("%s: libical read %d events of %d" % (name, len(rows),
                                                             before.count("BEGIN:VEVENT")))


def check_zones(diffs, env):
    compared = 0
    for zone, (lat, lon), days in ZONES:
        args = ["--times", days] + [a.format(lat=lat, lon=lon, zone=zone) for a in PLACE]
        data = run([*args, "--format", "ics"], env)
        label = "%s %s" % (zone, days)
        diffs.extend(line_problems(label, data))
        rows = libical_rows(label, data, diffs)
        expected = tsv(args)
        if len(rows) != len(expected):
            diffs.append("%s: %d events, %d TSV rows" % (label, len(rows), len(expected)))
            continue
        tz = zoneinfo.ZoneInfo(zone)
        for row, want in zip(rows, expected):
            local = datetime.datetime.strptime(want["date"] + " " + want["time"],
                                               "%Y-%m-%d %H:%M")
            first, second = local.replace(tzinfo=tz, fold=0), local.replace(tzinfo=tz, fold=1)
            if first.utcoffset() != second.utcoffset():
                continue  # shown twice (or never) by the zone's clock: either moment is right
            # The TSV gives the local time to the minute, its seconds cut.
            moment = int(first.timestamp())
            if not row[1].startswith("T:"):
                diffs.append("%s: %s is not a timed event" % (label, row[0]))
            elif not 0 <= int(row[1][2:]) - moment < 60:
                diffs.append("%s: %s %s: libical %s, the zone %d" % (
                    label, want["date"], want["time"], row[1], moment))
            compared += 1
    return compared


def main():
    if not os.path.exists(READER):
        print("SKIP: the libical reader was not built (libical-dev is not installed)")
        return 0
    env = dict(os.environ, TZ="UTC")
    env["XDG_CONFIG_HOME"] = os.path.join(DATA, "no-configuration")
    diffs = []
    check_fixtures(diffs, env)
    compared = check_zones(diffs, env)
    report(diffs, "%d requests beside libical's text and read back by libical; %d timed events "
                  "around changes of %d zones' clocks resolved by libical as the zone database "
                  "gives them" % (len(FIXTURES), compared, len({z for z, _, _ in ZONES})))
    return 0


if __name__ == "__main__":
    sys.exit(main())
