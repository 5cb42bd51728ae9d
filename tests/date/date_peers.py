"""Shared helpers of the orv-date checks: running orv-date and the peers,
and the peers' names for the calendar's festivals, fasts, months and
readings."""

import datetime
import os
import re
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
from peer_names import DATE_READINGS as READINGS  # noqa: E402,F401  (re-exported to the checks)

BINARY = os.path.join(os.environ.get("ORV_BINARY_DIR", "build"), "date", "orv-date")
MAX_LISTED = 25


def orv_date(*args, check=True, env=None):
    """Standard output of orv-date run with `args`."""
    run = subprocess.run([BINARY, *args], capture_output=True, text=True, env=env)
    if check and run.returncode != 0:
        raise RuntimeError("orv-date %s: status %d: %s" % (" ".join(args), run.returncode,
                                                          run.stderr.strip()))
    return run.stdout


def orv_bytes(*args):
    """Standard output of orv-date as bytes, line ends untouched."""
    run = subprocess.run([BINARY, *args], capture_output=True)
    if run.returncode != 0:
        raise RuntimeError("orv-date %s: status %d" % (" ".join(args), run.returncode))
    return run.stdout


def orv_tsv(*args):
    """Rows of a TSV list as dicts keyed by its column names."""
    lines = orv_date(*args, "--format", "tsv").splitlines()
    columns = lines[0].split("\t")
    return [dict(zip(columns, line.split("\t"))) for line in lines[1:]]


def hebcal_events(*args):
    """{date: [event, ...]} from hebcal with ISO dates and `args`."""
    out = subprocess.run(["hebcal", "-g", *args], check=True, capture_output=True,
                         text=True).stdout
    events = {}
    for line in out.splitlines():
        date, name = line.split(" ", 1)
        # hebcal writes years below 1000 without leading zeros (2-09-23).
        y, m, d = (int(x) for x in date.split("-"))
        events.setdefault(datetime.date(y, m, d), []).append(name)
    return events


KHAL_CONFIG = """[calendars]
[[orv]]
path = {path}
type = calendar
[locale]
timeformat = %H:%M
dateformat = %Y-%m-%d
longdateformat = %Y-%m-%d
datetimeformat = %Y-%m-%d %H:%M
longdatetimeformat = %Y-%m-%d %H:%M
[default]
default_calendar = orv
"""


def scratch_dir(prefix):
    """A new private directory for a calendar program's files, in memory
    where the machine has /dev/shm: the programs write each event to disk
    and flush it, which costs seconds on a disk and nothing there."""
    shm = "/dev/shm"
    where = shm if os.path.isdir(shm) and os.access(shm, os.W_OK) else None
    return tempfile.mkdtemp(prefix=prefix, dir=where)


def private_khal(work):
    """khal's command and environment for a calendar `orv` of its own under
    `work`: configuration, data, cache and home there, none of the user's."""
    cal = os.path.join(work, "cal")
    os.makedirs(cal)
    config = os.path.join(work, "config")
    with open(config, "w") as f:
        f.write(KHAL_CONFIG.format(path=cal))
    env = dict(os.environ, HOME=work, XDG_DATA_HOME=os.path.join(work, "data"),
               XDG_CACHE_HOME=os.path.join(work, "cache"),
               XDG_CONFIG_HOME=os.path.join(work, "cfg"))
    return ["khal", "-c", config], env


def events_of(unfolded):
    """(DTSTART, DTEND or None, DURATION or None) of each VEVENT."""
    out = []
    for block in unfolded.split("BEGIN:VEVENT")[1:]:
        def value(name):
            m = re.search(r"^%s(?:;VALUE=DATE)?:(.*)\r$" % name, block, re.M)
            return m.group(1) if m else None
        out.append((value("DTSTART"), value("DTEND"), value("DURATION")))
    return out


def report(diffs, what):
    """Fails with the first differences listed, or prints what was checked."""
    if diffs:
        listed = "\n".join(diffs[:MAX_LISTED])
        more = "" if len(diffs) <= MAX_LISTED else "\n... and %d more" % (len(diffs) - MAX_LISTED)
        raise SystemExit("%d differences in %s:\n%s%s" % (len(diffs), what, listed, more))
    print("ok: " + what)


# Our month names (English) -> pyluach's month number and hebcal's name.
MONTHS_COMMON = ["Tishre", "Cheshvan", "Kislev", "Tevet", "Shvat", "Adar", "Nissan", "Iyar",
                 "Sivan", "Tammuz", "Av", "Elul"]
MONTHS_LEAP = ["Tishre", "Cheshvan", "Kislev", "Tevet", "Shvat", "Adar I", "Adar II", "Nissan",
               "Iyar", "Sivan", "Tammuz", "Av", "Elul"]
PYLUACH_MONTH_COMMON = [7, 8, 9, 10, 11, 12, 1, 2, 3, 4, 5, 6]
PYLUACH_MONTH_LEAP = [7, 8, 9, 10, 11, 12, 13, 1, 2, 3, 4, 5, 6]
HEBCAL_MONTH = {"Tishre": "Tishrei", "Cheshvan": "Cheshvan", "Kislev": "Kislev", "Tevet": "Tevet",
                "Shvat": "Sh'vat", "Adar": "Adar", "Adar I": "Adar I", "Adar II": "Adar II",
                "Nissan": "Nisan", "Iyar": "Iyyar", "Sivan": "Sivan", "Tammuz": "Tamuz",
                "Av": "Av", "Elul": "Elul"}

# Festival names of orv-date -> the pattern of hebcal's event on each of its
# days (hebcal names Chanukah by the candles lit on the evening before), and
# pyluach's festival or fast name.
FESTIVALS = {
    "Rosh Hashana": (r"Rosh Hashana( \d+| II)", "Rosh Hashana"),
    "Yom Kippur": (r"Yom Kippur", "Yom Kippur"),
    "Sukkot": (r"Sukkot (I|II|III|IV|V|VI|VII)( \(CH''M\)| \(Hoshana Raba\))?", "Succos"),
    "Shmini Atzeret": (r"Shmini Atzeret", "Shmini Atzeres"),
    "Simchat Torah": (r"Simchat Torah", "Simchas Torah"),
    "Chanukah": (r"Chanukah: ([2-8] Candles|8th Day)", "Chanuka"),
    "Tu BiShvat": (r"Tu BiShvat", "Tu B'shvat"),
    "Purim": (r"Purim", "Purim"),
    "Pesach": (r"Pesach (I|II|III|IV|V|VI|VII|VIII)( \(CH''M\))?", "Pesach"),
    "Lag BaOmer": (r"Lag BaOmer", "Lag Ba'omer"),
    "Shavuot": (r"Shavuot( I| II)?", "Shavuos"),
    "Tish'a B'Av": (r"Tish'a B'Av( \(observed\))?", "9 of Av"),
    "Tzom Gedaliah": (r"Tzom Gedaliah", "Tzom Gedalia"),
    "Asara B'Tevet": (r"Asara B'Tevet", "10 of Teves"),
    "Ta'anit Esther": (r"Ta'anit Esther", "Taanis Esther"),
    "Shiva Asar B'Tammuz": (r"Tzom Tammuz", "17 of Tamuz"),
}
HEBCAL_PATTERNS = [(name, re.compile(p + "$")) for name, (p, _) in FESTIVALS.items()]
NEW_MOON = re.compile(r"Rosh Chodesh (.+)$")
HEBCAL_TO_OUR_MONTH = {v: k for k, v in HEBCAL_MONTH.items()}


def hebcal_day_keys(names, israel):
    """The festivals, fasts and new moons hebcal gives on a day, in our names.
    In Israel Simchat Torah is kept with Shmini Atzeret, which names the day."""
    keys = set()
    for name in names:
        for ours, pattern in HEBCAL_PATTERNS:
            if pattern.match(name):
                keys.add(ours)
        m = NEW_MOON.match(name)
        if m:
            keys.add("Rosh Chodesh " + HEBCAL_TO_OUR_MONTH[m.group(1)])
    return keys




def our_days(rows, israel, diffs):
    """{date: set of names} from a holidays list, each entry spread over its
    days; Israel's Simchat Torah is the day of Shmini Atzeret, and the peers
    name that day by Shmini Atzeret alone."""
    days = {}
    for row in rows:
        if row["observance"] != ("israel" if israel else "diaspora"):
            diffs.append("%s: observance field %r" % (row["date"], row["observance"]))
        first = datetime.date.fromisoformat(row["date"])
        name = row["name"]
        if israel and name == "Simchat Torah":
            name = "Shmini Atzeret"
        for i in range(int(row["days"])):
            days.setdefault(first + datetime.timedelta(days=i), set()).add(name)
    return days
