"""Compares the calendar's new years, festival dates and Sabbath readings
with two calendar programs written elsewhere: pyluach (Python) and hebcal 4.

Every Hebrew year 5585..5968 is dumped by tools/orv_dump and checked against
both peers, in the two-day (diaspora) observance that the calendar follows:
- each new year: civil date, weekday, length (and so the year type), month
  count;
- each festival line of the holidays list in both views: the civil date is
  the festival's Hebrew date, both peers name that festival on it;
- each Sabbath of each reading schedule: a Saturday, on the Hebrew date the
  schedule gives, with the reading the peers give (our festival Sabbaths are
  Sabbaths on which they give no weekly reading); the schedules together
  cover every Saturday of the range without gap or overlap.
Any difference fails the test; the first ones are listed.
"""

import datetime
import os
import subprocess
import sys

try:
    from pyluach import dates, hebrewcal, parshios
except ImportError as error:  # the peer cannot be had: a skip, not a failure
    print(f"SKIP: pyluach cannot be imported ({error}); Debian's python3-pyluach holds it")
    sys.exit(0)

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
from peer_names import READINGS  # noqa: E402

FIRST_YEAR = 5585
LAST_YEAR = 5968
MAX_LISTED = 25


# HOLIDAY_TABLE records -> (month, day in pyluach's numbering: 1 Nissan ..
# 7 Tishre .. 12 Adar, 13 Adar II; pyluach's festival or fast name; hebcal's
# event name; days from our date to hebcal's event). Hebcal names Hanukkah
# by the candle lit on the evening before the day.
TISHRE, KISLEV, SHVAT, ADAR, NISSAN, IYAR, SIVAN, AV = 7, 9, 11, 12, 1, 2, 3, 5
FESTIVALS = {
    0: (TISHRE, 1, "Rosh Hashana", "Rosh Hashana {year}", 0),
    1: (TISHRE, 10, "Yom Kippur", "Yom Kippur", 0),
    2: (TISHRE, 15, "Succos", "Sukkot I", 0),
    3: (TISHRE, 22, "Shmini Atzeres", "Shmini Atzeret", 0),
    4: (TISHRE, 23, "Simchas Torah", "Simchat Torah", 0),
    5: (KISLEV, 25, "Chanuka", "Chanukah: 1 Candle", -1),
    6: (SHVAT, 15, "Tu B'shvat", "Tu BiShvat", 0),
    7: (ADAR, 14, "Purim", "Purim", 0),
    8: (NISSAN, 15, "Pesach", "Pesach I", 0),
    9: (IYAR, 18, "Lag Ba'omer", "Lag BaOmer", 0),
    10: (SIVAN, 6, "Shavuos", "Shavuot I", 0),
    11: (AV, 9, "9 of Av", "Tish'a B'Av", 0),
}
HEBREW_VIEW_RECORDS = list(range(12))
CIVIL_VIEW_RECORDS = list(range(6, 12)) + list(range(0, 6))
SATURDAY = 7


def weekday_of(day):
    """1 = Sunday .. 7 = Saturday."""
    return day.isoweekday() % 7 + 1


def parse_date(text):
    return datetime.date.fromisoformat(text)


def greg(hebrew_date):
    g = hebrew_date.to_greg()
    return datetime.date(g.year, g.month, g.day)


def pyluach_month(index, month_count):
    """Our month index 0 = Tishre .. in pyluach's numbering."""
    if month_count == 13:
        return [7, 8, 9, 10, 11, 12, 13, 1, 2, 3, 4, 5, 6][index]
    return [7, 8, 9, 10, 11, 12, 1, 2, 3, 4, 5, 6][index]


def run_dump():
    binary = os.path.join(os.environ["ORV_BINARY_DIR"], "tools", "orv_dump")
    out = subprocess.run([binary, str(FIRST_YEAR), str(LAST_YEAR)], check=True,
                         capture_output=True, text=True).stdout
    years, festivals, sabbaths = {}, [], []
    for line in out.splitlines():
        kind, rest = line.split(" ", 1)
        if kind == "Y":
            y, date, weekday, kind_of_year, days, months = rest.split()
            years[int(y)] = (parse_date(date), int(weekday), int(kind_of_year), int(days),
                             int(months))
        elif kind == "F":
            y, view, record, date, weekday = rest.split()
            festivals.append((int(y), view, int(record), parse_date(date), int(weekday)))
        elif kind == "S":
            y, month, day, date, name = rest.split(" ", 4)
            sabbaths.append((int(y), int(month), int(day), parse_date(date), name))
        else:
            raise ValueError("unknown dump line: " + line)
    return years, festivals, sabbaths


def run_hebcal():
    """Events of Hebrew years FIRST_YEAR .. LAST_YEAR + 1 (the last schedule
    and the last civil view reach into the year after), diaspora schedule:
    {date: [event, ...]}."""
    count = LAST_YEAR + 1 - FIRST_YEAR + 1
    out = subprocess.run(["hebcal", "-s", "-x", "--no-modern", "-g", "-H", "--years", str(count),
                          str(FIRST_YEAR)], check=True, capture_output=True, text=True).stdout
    events = {}
    for line in out.splitlines():
        date, name = line.split(" ", 1)
        events.setdefault(parse_date(date), []).append(name)
    return events


def hebcal_reading(events, day):
    names = [e[len("Parashat "):] for e in events.get(day, []) if e.startswith("Parashat ")]
    if len(names) > 1:
        raise ValueError("hebcal gives two readings on %s" % day)
    return names[0] if names else None


def check_years(years, events, diffs):
    for y in range(FIRST_YEAR, LAST_YEAR + 1):
        if y not in years:
            diffs.append("year %d missing from the dump" % y)
            continue
        date, weekday, kind_of_year, days, months = years[y]
        peer = greg(dates.HebrewDate(y, 7, 1))
        peer_days = int(dates.HebrewDate(y + 1, 7, 1) - dates.HebrewDate(y, 7, 1))
        peer_months = 13 if hebrewcal.Year(y).leap else 12
        peer_kind = peer_days % 10 - 4  # 353/383 -> -1, 354/384 -> 0, 355/385 -> 1
        ours = (date, weekday, kind_of_year, days, months)
        theirs = (peer, weekday_of(peer), peer_kind, peer_days, peer_months)
        if ours != theirs:
            diffs.append("year %d: ours %s, pyluach %s" % (y, ours, theirs))
        if "Rosh Hashana %d" % y not in events.get(date, []):
            diffs.append("year %d: new year %s, hebcal has no Rosh Hashana %d there"
                         % (y, date, y))


def check_festivals(years, festivals, events, diffs):
    listed = {}
    for y, view, record, date, weekday in festivals:
        listed.setdefault((y, view), []).append(record)
        placed_year = y + 1 if view == "c" and record <= 5 else y
        month, day, py_name, hc_name, hc_offset = FESTIVALS[record]
        if month == ADAR and hebrewcal.Year(placed_year).leap:
            month = 13  # Purim is kept in Adar II
        where = "year %d view %s record %d" % (y, view, record)
        expected = greg(dates.HebrewDate(placed_year, month, day))
        if (date, weekday) != (expected, weekday_of(expected)):
            diffs.append("%s: ours %s weekday %d, pyluach %s weekday %d"
                         % (where, date, weekday, expected, weekday_of(expected)))
            continue
        # The fast of Av on a Saturday is kept on the Sunday after; the peers
        # name the fast on that day.
        observed = date
        if record == 11 and weekday == SATURDAY:
            observed = date + datetime.timedelta(days=1)
            hc_name = "Tish'a B'Av (observed)"
        if hebrewcal.holiday(dates.GregorianDate(observed.year, observed.month, observed.day),
                             israel=False) != py_name:
            diffs.append("%s: pyluach does not name %s on %s" % (where, py_name, observed))
        hc_name = hc_name.format(year=placed_year)
        hc_day = observed + datetime.timedelta(days=hc_offset)
        if hc_name not in events.get(hc_day, []):
            diffs.append("%s: hebcal has no '%s' on %s" % (where, hc_name, hc_day))
    for y in range(FIRST_YEAR, LAST_YEAR + 1):
        for view, records in (("h", HEBREW_VIEW_RECORDS), ("c", CIVIL_VIEW_RECORDS)):
            if listed.get((y, view)) != records:
                diffs.append("year %d view %s lists records %s" % (y, view, listed.get((y, view))))


def check_sabbaths(years, sabbaths, events, diffs):
    previous = None
    seen = set()
    for y, month, day, date, name in sabbaths:
        where = "year %d Sabbath %s (month %d day %d, %s)" % (y, date, month, day, name)
        if weekday_of(date) != SATURDAY:
            diffs.append("%s: not a Saturday" % where)
        if previous is not None and date != previous + datetime.timedelta(days=7):
            diffs.append("%s: follows %s" % (where, previous))
        previous = date
        seen.add(date)
        if name not in READINGS:
            diffs.append("%s: name unknown to the peer table" % where)
            continue
        # The Hebrew date of the entry: month 0 after the year's end is
        # Tishre of the next year.
        hd = dates.GregorianDate(date.year, date.month, date.day).to_heb()
        months = years[y][4]
        next_year = month == 0 and day <= 23
        expected = (y + 1 if next_year else y, pyluach_month(month, months), day)
        if (hd.year, hd.month, hd.day) != expected:
            diffs.append("%s: pyluach's Hebrew date is %s" % (where, (hd.year, hd.month, hd.day)))
        py_name, hc_name = READINGS[name]
        theirs = parshios.getparsha_string(hd, israel=False)
        if theirs != py_name:
            diffs.append("%s: pyluach reads %s" % (where, theirs))
        theirs = hebcal_reading(events, date)
        if theirs != hc_name:
            diffs.append("%s: hebcal reads %s" % (where, theirs))
    if sabbaths:
        first, last = sabbaths[0][3], sabbaths[-1][3]
        for day, names in events.items():
            if first <= day <= last and day not in seen and any(
                    n.startswith("Parashat ") for n in names):
                diffs.append("hebcal reads on %s, a Sabbath missing from the schedules" % day)
    # The first schedule begins on Bereshit just after Simchat Torah; the
    # last ends on the last Sabbath on or before Tishre 23 of the year after.
    start = greg(dates.HebrewDate(FIRST_YEAR, 7, 23))
    end = greg(dates.HebrewDate(LAST_YEAR + 1, 7, 23))
    if not sabbaths or not (0 < (sabbaths[0][3] - start).days <= 7
                            and 0 <= (end - sabbaths[-1][3]).days < 7):
        diffs.append("the schedules do not run from Tishre %d to Tishre %d"
                     % (FIRST_YEAR, LAST_YEAR + 1))


def main():
    years, festivals, sabbaths = run_dump()
    events = run_hebcal()
    diffs = []
    check_years(years, events, diffs)
    check_festivals(years, festivals, events, diffs)
    check_sabbaths(years, sabbaths, events, diffs)
    print("compared %d new years, %d festival lines, %d Sabbaths (Hebrew years %d..%d)"
          % (len(years), len(festivals), len(sabbaths), FIRST_YEAR, LAST_YEAR))
    if diffs:
        print("%d differences; the first:" % len(diffs))
        for d in diffs[:MAX_LISTED]:
            print("  " + d)
        return 1
    print("no differences")
    return 0


if __name__ == "__main__":
    sys.exit(main())
