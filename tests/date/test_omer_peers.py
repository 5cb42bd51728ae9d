"""orv-date's Omer count against three peers over the civil years
1900..2200: Debian's hebcal (-o) and hdate (-o, its table output) for the
day of the count, and the npm package @hebcal/core (its OmerEvent, run under
node) for the day and the words said, in English and in Hebrew. @hebcal/core
writes the Hebrew with vowel points and a comma, and spells five and six
without the yod (חמשה, ששה): both are set aside before the words are
compared. A peer that cannot be had is left out with a line saying so; the
check is skipped when none can be, or when orv-date has no --kinds."""

import concurrent.futures
import datetime
import os
import re
import shutil
import subprocess
import tempfile

from date_peers import report
from learning_peers import missing_columns, node_peers_or_none, orv_rows, run_node, skip

FIRST, LAST = 1900, 2200
COLUMNS = ["date", "name", "kind", "id", "omer", "words"]
POINTS = re.compile("[\u0591-\u05c7,]")


def our_count(lang, diffs):
    """{date: (day, words)} of orv-date's list in `lang`, each row checked."""
    rows = orv_rows("--holidays", "--kinds", "omer", str(FIRST), str(LAST), "--lang", lang)
    lacking = missing_columns(rows, COLUMNS)
    if lacking:
        raise SystemExit("orv-date's Omer list lacks the columns %s" % ", ".join(lacking))
    count = {}
    for row in rows:
        date = row["date"]
        if row["kind"] != "omer" or row["id"] != "omer" or not row["name"]:
            diffs.append("%s (%s): kind %r, id %r, name %r" % (date, lang, row["kind"],
                                                               row["id"], row["name"]))
        if date in count:
            diffs.append("%s (%s): listed twice" % (date, lang))
        count[date] = (int(row["omer"]), row["words"])
    return count


def hebcal_days():
    out = subprocess.run(["hebcal", "-g", "-o", "-h", "-x", "--no-modern", "--years",
                          str(LAST - FIRST + 1), str(FIRST)],
                         check=True, capture_output=True, text=True).stdout
    days = {}
    for line in out.splitlines():
        m = re.match(r"(\S+) (\d+)(st|nd|rd|th) day of the Omer$", line)
        if m:
            days[m.group(1)] = int(m.group(2))
    return days


def hdate_days():
    # hdate writes a configuration file into a new home: give it one of its own.
    with tempfile.TemporaryDirectory() as home:
        env = dict(os.environ, HOME=home)

        def year(y):
            return subprocess.run(["hdate", "-T", "-o", "-q", "--not-sunset-aware", str(y)],
                                  check=True, capture_output=True, text=True, env=env).stdout

        with concurrent.futures.ThreadPoolExecutor(max_workers=8) as pool:
            tables = list(pool.map(year, range(FIRST, LAST + 1)))
    days = {}
    for table in tables:
        for line in table.splitlines():
            fields = line.split(",")
            # "D.M.YYYY,Hebrew date,day of the Omer"; days outside it have no third field.
            if len(fields) == 3 and fields[2].isdigit():
                d, m, y = (int(x) for x in fields[0].split("."))
                days[datetime.date(y, m, d).isoformat()] = int(fields[2])
    return days


def hebrew_plain(words):
    return POINTS.sub("", words).replace("חמשה", "חמישה").replace("ששה", "שישה")


def core_count():
    """{date: (day, English words, Hebrew words without points)}."""
    count = {}
    for line in run_node("omer.mjs", FIRST, LAST).splitlines():
        date, day, english, hebrew = line.split("\t")
        count[date] = (int(day), english, hebrew_plain(hebrew))
    return count


def main():
    diffs = []
    english = our_count("en", diffs)
    hebrew = our_count("he", diffs)
    checked = []
    peers = [("hebcal", "hebcal", hebcal_days), ("hdate", "hdate", hdate_days)]
    for name, program, days_of in peers:
        if not shutil.which(program):
            print("left out: %s is not installed" % name)
            continue
        theirs = days_of()
        for date in sorted(set(english) | set(theirs)):
            ours = english.get(date, (None,))[0]
            if ours != theirs.get(date):
                diffs.append("%s: orv-date day %s, %s %s" % (date, ours, name, theirs.get(date)))
        checked.append(name)
    why = node_peers_or_none()
    if why is None:
        theirs = core_count()
        for date in sorted(set(english) | set(theirs)):
            want = theirs.get(date, (None, None, None))
            got = english.get(date, (None, None)) + (hebrew.get(date, (None, None))[1],)
            if got != want:
                diffs.append("%s: orv-date %s, @hebcal/core %s" % (date, got, want))
        checked.append("@hebcal/core (with the words)")
    else:
        print("left out: @hebcal/core: " + why)
    if not checked:
        skip("none of hebcal, hdate and @hebcal/core can be run")
    if set(english) != set(hebrew) or any(english[d][0] != hebrew[d][0] for d in english):
        diffs.append("the English and the Hebrew lists count other days")
    report(diffs, "%d days of the Omer in %d..%d against %s"
           % (len(english), FIRST, LAST, ", ".join(checked)))


if __name__ == "__main__":
    main()
