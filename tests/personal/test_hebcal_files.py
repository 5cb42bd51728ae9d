"""hebcal's own files, read by the dates file's reader, against Debian's hebcal
4.31 itself.

- tests/personal/data/hebcal_events (a hebcal -I file): hebcal reads every
  line without skipping one, and the days of its events in every Hebrew year
  5600..5900 are those hebcal gives, text for text (through the test-only
  driver orv_dates_probe). A day some years lack (30 Cheshvan, 30 Kislev,
  30 Adar I) is left out in those years by both.
- tests/personal/data/hebcal_yahrzeits (a hebcal -Y file): hebcal reads
  every line without skipping one, and the entries' texts are the ones
  hebcal prints on their anniversaries (the days themselves follow the
  yahrzeit rules, checked elsewhere).

hebcal prints a user event on 29 Elul a second time on the day before the
first year it lists; only the days from 1 Tishre of the first year to the
eve of 1 Tishre after the last are compared, which leaves that out.

Skipped, with the reason, when hebcal is not installed."""

import datetime
import os
import shutil
import subprocess
import sys
import tempfile

BINARY_DIR = os.environ.get("ORV_BINARY_DIR", "build/dev")
SOURCE_DIR = os.environ.get("ORV_SOURCE_DIR", ".")
PROBE = os.path.join(BINARY_DIR, "tests", "orv_dates_probe")
DATA = os.path.join(SOURCE_DIR, "tests", "personal", "data")
FIRST, LAST = 5600, 5900


def skip(why):
    print("SKIP: " + why)
    sys.exit(0)


def run(args):
    done = subprocess.run(args, capture_output=True, text=True, check=False)
    if done.returncode != 0:
        raise SystemExit(f"{' '.join(args)} exited {done.returncode}: {done.stderr}")
    return done


def days(lines):
    """'M/D/YYYY TEXT' lines as (date, text) pairs."""
    out = set()
    for line in lines:
        if not line.strip():
            continue
        when, _, text = line.partition(" ")
        m, d, y = (int(x) for x in when.split("/"))
        out.add((datetime.date(y, m, d), text.strip()))
    return out


def hebcal(*args):
    done = run(["hebcal", "-h", *args])
    if "Skipping" in done.stderr or "Error" in done.stderr:
        raise SystemExit(f"hebcal {' '.join(args)} skipped lines: {done.stderr.strip()}")
    return done.stdout.splitlines()


def check_events():
    events = os.path.join(DATA, "hebcal_events")
    with tempfile.TemporaryDirectory() as tmp:
        # Each year's 1 Tishre marks the span that is compared.
        marked = os.path.join(tmp, "events")
        with open(events, encoding="utf-8") as src, open(marked, "w", encoding="utf-8") as out:
            out.write(src.read() + "Tishrei 1 NEW-YEAR\n")
        theirs = days(hebcal("-I", marked, "-H", "--years", str(LAST - FIRST + 2), str(FIRST)))
        ours = days(run([PROBE, marked, str(FIRST), str(LAST + 1)]).stdout.splitlines())
    new_years = sorted(day for day, text in ours if text == "NEW-YEAR")
    start, end = new_years[0], new_years[-1]
    window = lambda s: {(d, t) for d, t in s if start <= d < end}
    theirs, ours = window(theirs), window(ours)
    missing, extra = sorted(theirs - ours), sorted(ours - theirs)
    for d, t in missing[:10]:
        print(f"hebcal has {d} {t!r}; the reader does not")
    for d, t in extra[:10]:
        print(f"the reader has {d} {t!r}; hebcal does not")
    print(f"events: {len(theirs)} days of hebcal, {len(ours)} of the reader, "
          f"{start}..{end}: {len(missing)} missing, {len(extra)} extra")
    return not missing and not extra and len(theirs) > 0


def check_yahrzeits():
    path = os.path.join(DATA, "hebcal_yahrzeits")
    theirs = {t for _, t in days(hebcal("-Y", path, "-H", "5786"))}
    ours = {t for _, t in days(run([PROBE, path]).stdout.splitlines())}
    print(f"yahrzeits: hebcal prints {sorted(theirs)}")
    if theirs != ours:
        print(f"the reader holds {sorted(ours)}")
    return theirs == ours and len(theirs) > 0


def main():
    if not shutil.which("hebcal"):
        skip("hebcal is not installed (Debian package hebcal)")
    if not os.path.exists(PROBE):
        raise SystemExit(f"{PROBE} is not built")
    ok = check_events()
    ok = check_yahrzeits() and ok
    print("1 passed, 0 failed" if ok else "0 passed, 1 failed")
    sys.exit(0 if ok else 1)


if __name__ == "__main__":
    main()
