"""Shared helpers of the orv-date checks: running orv-date and the
calendar programs that import its iCalendar, and the peers' names for the
months and readings (those of the marked days are in marked_names.py)."""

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
HEBCAL_TO_OUR_MONTH = {v: k for k, v in HEBCAL_MONTH.items()}
