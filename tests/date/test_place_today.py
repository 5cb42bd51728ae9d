"""Today's line at a place: the place's own date, and after its sunset the
Hebrew day that has begun (with --midnight the civil day alone); a place set
in the configuration file serves every call, and a wrong line of that file is
an error naming it. The clock is set with libfaketime, preloaded (the
faketime command keeps a named semaphore that runs in parallel trip over)."""

import os
import shutil
import subprocess
import sys
import tempfile

from date_peers import BINARY, report

FAKETIME_LIB = "/usr/lib/x86_64-linux-gnu/faketime/libfaketime.so.1"


def today(moment, *args, config=None):
    env = dict(os.environ, TZ="UTC", LD_PRELOAD=FAKETIME_LIB, FAKETIME="@" + moment)
    if config is not None:
        env["XDG_CONFIG_HOME"] = config
    run = subprocess.run([BINARY, *args, "--format", "tsv"],
                         capture_output=True, text=True, env=env)
    if run.returncode != 0:
        return run.stderr.strip()
    lines = run.stdout.splitlines()
    return dict(zip(lines[0].split("\t"), lines[1].split("\t")))


def main():
    if not os.path.exists(FAKETIME_LIB):
        print("SKIP: libfaketime is not installed (apt-get install faketime)")
        return 0
    diffs = []
    # 2027-04-21, Erev Pesach; New York's sunset is near 19:40 EDT (23:40 UTC).
    cases = [
        ("2027-04-21 22:00:00", ["--city", "New York"], "2027-04-21", None, "before sunset"),
        ("2027-04-22 00:30:00", ["--city", "New York"], "2027-04-21",
         "after sunset: 15 Nissan 5787", "after sunset, and still the 21st on New York's clock"),
        ("2027-04-22 00:30:00", ["--city", "New York", "--midnight"], "2027-04-21", None,
         "--midnight keeps the civil rule"),
        ("2027-04-22 00:30:00", ["--city", "Jerusalem"], "2027-04-22", None,
         "the 22nd already on Jerusalem's clock, its morning"),
    ]
    for moment, args, date, tonight, why in cases:
        row = today(moment, *args)
        if not isinstance(row, dict):
            diffs.append("%s: %s" % (why, row))
            continue
        if row["date"] != date or row.get("tonight") != tonight:
            diffs.append("%s: date %s, tonight %r" % (why, row["date"], row.get("tonight")))
        if tonight and "Pesach, day 1 of 8" not in row.get("tonight_events", ""):
            diffs.append("%s: tonight's events %r" % (why, row.get("tonight_events")))
    work = tempfile.mkdtemp(prefix="orv-date-place-")
    try:
        os.makedirs(os.path.join(work, "orvanel"))
        path = os.path.join(work, "orvanel", "place")
        with open(path, "w") as f:
            f.write("# home\ncity = Jerusalem\n")
        row = today("2027-04-28 12:00:00", "--candles", config=work)
        if not isinstance(row, dict) or row.get("place") != "Jerusalem" or \
                row.get("observance") != "israel" or "Havdalah" not in row.get("candles", ""):
            diffs.append("the configured place: %r" % (row,))
        with open(path, "w") as f:
            f.write("city = Jerusalem\nlat = north\n")
        error = today("2027-04-28 12:00:00", config=work)
        if not isinstance(error, str) or (path + ":2:") not in error:
            diffs.append("a wrong line of the configuration: %r" % (error,))
    finally:
        shutil.rmtree(work)
    report(diffs, "today's line at a place, before and after sunset, and the configured place")
    return 0


if __name__ == "__main__":
    sys.exit(main())
