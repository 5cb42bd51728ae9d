"""Every month grid of both walks against pyluach and the civil calendar.

Runs orv_grid_dump over the civil walk (December 1826 .. January 2206) and the
Hebrew walk (Elul 5586 .. Tishre 5966), in English and in Hebrew orientation,
and checks for every month: the walk visits each month once and in order; the
42 cells carry the right civil and Hebrew day numbers (blank before the 1st);
today's highlight stands exactly on today's date; a festival label stands
exactly on the festival days; the first Saturday's Hebrew date and year; and
the header's years and month names. The Hebrew orientation must show the same
grid as the English one, mirrored, with the Hebrew labels.

The same checks run twice: over the grids read back from the screen, and over
the months as values (the MonthGrid the drawing paints), which must also agree
with the screen cell for cell.
"""

import datetime as dt
import os
import subprocess
import sys

try:
    from pyluach import dates, hebrewcal
except ImportError as error:  # the peer cannot be had: a skip, not a failure
    print(f"SKIP: pyluach cannot be imported ({error}); Debian's python3-pyluach holds it")
    sys.exit(0)

BINARY = os.path.join(os.environ.get("ORV_BINARY_DIR", "build"), "tools", "orv_grid_dump")

CIVIL_NAMES = [None, "Jan", "Feb", "March", "April", "May", "June", "July", "Aug",
               "Sept", "Oct", "Nov", "Dec"]

# pyluach numbers months from Nissan = 1; Tishre is 7, Adar (Adar I) 12,
# Adar II 13.
def hebrew_name(month, leap):
    names = {7: "Tishre", 8: "Cheshvan", 9: "Kislev", 10: "Tevet", 11: "Shvat",
             12: "Adar I" if leap else "Adar", 13: "Adar II", 1: "Nissan", 2: "Iyar",
             3: "Sivan", 4: "Tammuz", 5: "Av", 6: "Elul"}
    return names[month]


def month_index(month, leap):
    """The calendar's month index (0 = Tishre) of a pyluach month number."""
    if 7 <= month <= 12:
        return month - 7
    if month == 13:
        return 6
    return month + (6 if leap else 5)


def pyluach_month(index, leap):
    if index <= 5:
        return index + 7
    if leap:
        return 13 if index == 6 else index - 6
    return index - 5


def is_leap(year):
    return hebrewcal.Year(year).leap


# The festival labels of the month view, by pyluach's festival names
# (diaspora days).
LABELS = {
    "Rosh Hashana": "Rsh H", "Yom Kippur": "YKipr", "Succos": "Sukot",
    "Shmini Atzeres": "Shmni", "Simchas Torah": "SimTo", "Chanuka": "Hnuka",
    "Tu B'shvat": "TuBSh", "Purim": "Purim", "Pesach": "Pesah",
    "Lag Ba'omer": "LgBOm", "Shavuos": "Shvut",
}
# The Hebrew labels as the screen holds them (code page 862, display order).
HEBREW_LABELS = {
    "Rsh H": "9099842298", "YKipr": "988594898B", "Sukot": "9A858B8591",
    "Shmni": "9692228E99", "SimTo": "859A228E99", "Hnuka": "848B859087",
    "TuBSh": "9981228588", "Purim": "8D89988594", "Pesah": "879194",
    "LgBOm": "928122828C", "Shvut": "2292858199",
    "FastAv": "8180228D8596",
}

FIRST_DAY = dt.date(1826, 7, 1)
LAST_DAY = dt.date(2206, 3, 15)


class Day:
    __slots__ = ("year", "month", "day", "leap", "label")


def build_days():
    """Hebrew date and expected label of every civil day of the range."""
    days = {}
    d = FIRST_DAY
    leap_of = {}
    while d <= LAST_DAY:
        h = dates.GregorianDate(d.year, d.month, d.day).to_heb()
        info = Day()
        info.year, info.month, info.day = h.year, h.month, h.day
        if h.year not in leap_of:
            leap_of[h.year] = is_leap(h.year)
        info.leap = leap_of[h.year]
        festival = h.festival(israel=False)
        # pyluach 1.4.1 also answers "Shavuos" for the 7th of months that its
        # other tests pass over (e.g. 7 Cheshvan): Shavuot is in Sivan only.
        if festival == "Shavuos" and h.month != 3:
            festival = None
        info.label = LABELS.get(festival)
        # The fast of Av: 9 Av, or Sunday 10 Av when the 9th is a Saturday.
        if h.fast_day() == "9 of Av":
            info.label = "FastAv"
        days[d] = info
        d += dt.timedelta(days=1)
    return days


def read_dump(walk, lang, source):
    out = subprocess.run([BINARY, walk, lang, source], check=True, capture_output=True,
                         text=True).stdout
    months = []
    current = None
    for line in out.splitlines():
        parts = line.split()
        kind = parts[0]
        if kind == "M":
            current = {"view": parts[1], "year": int(parts[2]), "month": int(parts[3]),
                       "count": int(parts[4]), "cells": []}
            months.append(current)
        elif kind == "T":
            current["today"] = dt.date(int(parts[1]), int(parts[2]), int(parts[3]))
        elif kind == "H":
            current["header"] = parts[1:]
        elif kind == "S":
            current["sabbath"] = tuple(int(x) for x in parts[1:])
        elif kind == "C":
            current["cells"].append((int(parts[1]), int(parts[2]), int(parts[3]),
                                     parts[4] == "1", parts[5].replace("_", " ")))
    return months


class Checker:
    def __init__(self):
        self.failures = []
        self.cells = 0

    def expect(self, ok, what):
        if not ok and len(self.failures) < 30:
            self.failures.append(what)
        return ok


def check_cells(chk, m, name, first_cell, dated):
    """dated(j) gives (civil date, primary, secondary) for cells from first_cell."""
    for (j, primary, secondary, today, label) in m["cells"]:
        chk.cells += 1
        where = f"{name} cell {j}"
        if j < first_cell:
            chk.expect((primary, secondary, today, label) == (0, 0, False, "-"),
                       f"{where}: blank cell shows {primary} {secondary} {today} {label}")
            continue
        civil, want_primary, want_secondary = dated(j)
        chk.expect((primary, secondary) == (want_primary, want_secondary),
                   f"{where} ({civil}): shows {primary}/{secondary}, "
                   f"expected {want_primary}/{want_secondary}")
        chk.expect(today == (civil == m["today"]),
                   f"{where} ({civil}): today flag {today}, today is {m['today']}")
        want_label = DAYS[civil].label or "-"
        chk.expect(label == want_label, f"{where} ({civil}): label {label}, expected {want_label}")


def check_sabbath(chk, m, name, civil):
    h = DAYS[civil]
    want = (h.day, month_index(h.month, h.leap), h.year)
    chk.expect(m["sabbath"] == want, f"{name}: first Saturday {m['sabbath']}, expected {want}")


def check_civil_walk(chk, months):
    y, mo = 1826, 12
    for m in months:
        name = f"civil {m['year']}-{m['month']:02d}"
        if not chk.expect((m["view"], m["year"], m["month"]) == ("c", y, mo),
                          f"{name}: walk expected {y}-{mo:02d}"):
            return
        first = dt.date(y, mo, 1)
        start = first.isoweekday() % 7 + 1

        def dated(j, first=first, start=start):
            civil = first + dt.timedelta(days=j - start)
            return civil, civil.day, DAYS[civil].day

        check_cells(chk, m, name, start, dated)
        check_sabbath(chk, m, name, first + dt.timedelta(days=7 - start))
        h = DAYS[first]
        following = hebrewcal.Month(h.year, h.month) + 1
        want = [str(y), str(h.year), CIVIL_NAMES[mo],
                f"{hebrew_name(h.month, h.leap)}/"
                f"{hebrew_name(following.month, is_leap(following.year))}".replace(" ", "_")]
        chk.expect(m["header"] == want, f"{name}: header {m['header']}, expected {want}")
        y, mo = (y + 1, 1) if mo == 12 else (y, mo + 1)
    chk.expect((y, mo) == (2206, 2), f"civil walk ended before January 2206 ({y}-{mo})")


def check_hebrew_walk(chk, months):
    month = hebrewcal.Month(5586, 6)  # Elul 5586
    for m in months:
        leap = is_leap(month.year)
        want_index = month_index(month.month, leap)
        name = f"Hebrew {m['year']} index {m['month']}"
        if not chk.expect((m["view"], m["year"], m["month"]) == ("h", month.year, want_index),
                          f"{name}: walk expected {month.year} index {want_index}"):
            return
        chk.expect(m["count"] == (13 if leap else 12), f"{name}: month count {m['count']}")
        first_h = dates.HebrewDate(month.year, month.month, 1)
        g = first_h.to_greg()
        first = dt.date(g.year, g.month, g.day)
        start = first_h.weekday()

        def dated(j, first=first, start=start):
            civil = first + dt.timedelta(days=j - start)
            return civil, DAYS[civil].day, civil.day

        check_cells(chk, m, name, start, dated)
        check_sabbath(chk, m, name, first + dt.timedelta(days=7 - start))
        want = [str(month.year), str(first.year), hebrew_name(month.month, leap).replace(" ", "_"),
                f"{CIVIL_NAMES[first.month]}/{CIVIL_NAMES[first.month % 12 + 1]}"]
        chk.expect(m["header"] == want, f"{name}: header {m['header']}, expected {want}")
        month = month + 1
    chk.expect((month.year, month.month) == (5966, 8),
               f"Hebrew walk ended before Tishre 5966 ({month.year}, {month.month})")


def check_hebrew_orientation(chk, english, hebrew, walk):
    """The Hebrew orientation shows the same days, today and labels, mirrored."""
    chk.expect(len(english) == len(hebrew), f"{walk}: {len(hebrew)} Hebrew-orientation grids, "
               f"{len(english)} English")
    for e, h in zip(english, hebrew):
        name = f"{walk} {e['year']}/{e['month']} in Hebrew orientation"
        same = all(e[k] == h[k] for k in ("view", "year", "month", "count", "today", "sabbath"))
        chk.expect(same, f"{name}: month, today or first Saturday differ")
        chk.expect(e["header"][:2] == h["header"][:2], f"{name}: header years {h['header'][:2]}")
        for ec, hc in zip(e["cells"], h["cells"]):
            want = ec[:4] + (HEBREW_LABELS.get(ec[4], "-"),)
            if not chk.expect(hc == want, f"{name} cell {ec[0]}: {hc}, expected {want}"):
                break


def main():
    global DAYS
    DAYS = build_days()
    chk = Checker()
    dumps = {}
    for source in ("screen", "value"):
        for walk in ("civil", "hebrew"):
            for lang in ("en", "he"):
                dumps[source, walk, lang] = read_dump(walk, lang, source)
        civil_en = dumps[source, "civil", "en"]
        hebrew_en = dumps[source, "hebrew", "en"]
        check_civil_walk(chk, civil_en)
        check_hebrew_walk(chk, hebrew_en)
        check_hebrew_orientation(chk, civil_en, dumps[source, "civil", "he"], "civil")
        check_hebrew_orientation(chk, hebrew_en, dumps[source, "hebrew", "he"], "Hebrew")

        labelled = sum(1 for m in civil_en + hebrew_en for c in m["cells"] if c[4] != "-")
        todays = sum(1 for m in civil_en + hebrew_en for c in m["cells"] if c[3])
        print(f"{source}: {len(civil_en)} civil and {len(hebrew_en)} Hebrew grids, "
              f"{labelled} labels, {todays} today cells checked against pyluach")
    # The screen shows exactly the value it was painted from.
    for key in dumps:
        if key[0] != "screen":
            continue
        for shown, value in zip(dumps[key], dumps[("value",) + key[1:]]):
            if not chk.expect(shown == value, f"{key[1]} {key[2]} {shown['year']}/"
                              f"{shown['month']}: the screen differs from the month's value"):
                break
    print(f"{chk.cells} cells checked")
    for f in chk.failures:
        print("FAIL", f)
    passed = 0 if chk.failures else 1
    print(f"{passed} passed, {1 - passed} failed")
    return 0 if passed else 1


if __name__ == "__main__":
    sys.exit(main())
