"""The readings and statistics windows over the whole range against pyluach.

orv_window_dump runs the windows headless and prints what they show. For
every month of both views, the six readings shown must be pyluach's diaspora
readings of the six Sabbaths from the first Saturday of that month (festival
Sabbaths under our own names). For every Hebrew year 5585..5968 the statistics
window's year type, length and molads must be pyluach's.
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

TOOL = os.path.join(os.environ.get("ORV_BINARY_DIR", "build"), "tools", "orv_window_dump")

# Our reading names in the order of the cycle, the order of pyluach's PARSHIOS.
READINGS = [
    "Bereshit", "Noah", "Lech L'cha", "Vayera", "Haye Sarah", "Tol'doth", "Vayetze",
    "Vayishlach", "Vayeshev", "Miketz", "Vayigash", "Vaychi", "Shemot", "Vaera", "Bo",
    "Beshalach", "Yitro", "Mishpatim", "Terumah", "Tetzaveh", "Ki Tisa", "Vayakel", "Pekude",
    "Vayikra", "Tzav", "Shemini", "Tazria", "Metzora", "Achare Mot", "Kedoshim", "Emor",
    "Behar", "Bechukotai", "Bemidbar", "Naso", "Behalot'cha", "Shelach L'cha", "Korach",
    "Hukkat", "Balak", "Pinchas", "Mattot", "Mase", "Devarim", "Vaetchanan", "Ekev", "Reeh",
    "Shof'tim", "Ki Tetze", "Ki Tavo", "Nizavim", "Vayelech", "Haazinu",
]
JOINED = {
    (21, 22): "Vayakel-Pekude", (26, 27): "Tazria-Metzora", (28, 29): "Achare Mot-Kedoshim",
    (31, 32): "Behar-Bechukotai", (38, 39): "Hukkat-Balak", (41, 42): "Mattot-Mase",
    (50, 51): "Nitzavim-Vayelech",
}
# How the ten-column window shows the names that do not fit on one line.
SHOWN = {
    "Behalot'cha": "Behalot'ch/a", "Shelach L'cha": "Shelach/ L'cha",
    "Vayakel-Pekude": "Vayakel/-Pekude", "Tazria-Metzora": "Tazria/-Metzora",
    "Achare Mot-Kedoshim": "Achare/ Mot-Kedos", "Behar-Bechukotai": "Behar/-Bechukota",
    "Hukkat-Balak": "Hukkat/-Balak", "Mattot-Mase": "Mattot/-Mase",
    "Nitzavim-Vayelech": "Nitzavim/-Vayelech", "Rosh Hashana": "Rosh/ Hashana",
    "Shemini Atz": "Shemini/ Atz",
}
TISHRE, NISSAN, SIVAN = 7, 1, 3  # pyluach's month numbers


def festival(h):
    """Our name of the festival that takes the Sabbath on Hebrew date h."""
    if h.month == TISHRE:
        if h.day in (1, 2):
            return "Rosh Hashana"
        if h.day == 10:
            return "Yom Kipur"
        if 15 <= h.day <= 21:
            return "Succot"
        if h.day == 22:
            return "Shemini Atz"
    if h.month == NISSAN and 15 <= h.day <= 22:
        return "Pesach"
    if h.month == SIVAN and h.day in (6, 7):
        return "Shavuot"
    return None


def reading_on(day):
    g = dates.GregorianDate(day.year, day.month, day.day)
    found = parshios.getparsha(g, israel=False)
    if found is None:
        name = festival(g.to_heb())
        if name is None:
            raise AssertionError(f"{day}: no reading and no festival")
    elif len(found) == 2:
        name = JOINED[tuple(found)]
    else:
        name = READINGS[found[0]]
    return SHOWN.get(name, name)


def six_from(first_day):
    saturday = first_day + datetime.timedelta((5 - first_day.weekday()) % 7)
    return [reading_on(saturday + datetime.timedelta(7 * i)) for i in range(6)]


def pyluach_months(year):
    """pyluach month numbers of Hebrew year `year` by month index (0 = Tishre)."""
    adars = [12, 13] if hebrewcal.Year(year).leap else [12]
    return [7, 8, 9, 10, 11] + adars + [1, 2, 3, 4, 5, 6]


def first_of_hebrew_month(year, index):
    return dates.HebrewDate(year, pyluach_months(year)[index], 1).to_pydate()


def dump(*args):
    out = subprocess.run([TOOL, *args], check=True, capture_output=True, text=True).stdout
    return [line.split("\t") for line in out.splitlines()]


def check_readings(view, failures):
    rows = dump("readings", view)
    if view == "civil":
        expected_months = [(1826, 12)] + [(y, m) for y in range(1827, 2206)
                                          for m in range(1, 13)] + [(2206, 1)]
    else:
        expected_months = [(5586, len(pyluach_months(5586)) - 1)] + [
            (y, i) for y in range(5587, 5966) for i in range(len(pyluach_months(y)))
        ] + [(5966, 0)]
    shown_months = [tuple(int(v) for v in row[0].split()[1:]) for row in rows]
    if shown_months != expected_months:
        failures.append(f"{view} view: the dump does not cover the range month by month")
    for row in rows:
        label, shown = row[0], row[1:]
        year, month = (int(v) for v in label.split()[1:])
        first = (datetime.date(year, month, 1) if view == "civil"
                 else first_of_hebrew_month(year, month))
        expected = six_from(first)
        if shown != expected:
            failures.append(f"{label}: shown {shown}, pyluach {expected}")


MONTH_NAMES_12 = ["Tishre", "Cheshvan", "Kislev", "Tevet", "Shvat", "Adar", "Nissan", "Iyar",
                  "Sivan", "Tammuz", "Av", "Elul"]
MONTH_NAMES_13 = MONTH_NAMES_12[:5] + ["Adar I", "Adar II"] + MONTH_NAMES_12[6:]
WEEKDAYS = ["Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Shabbat"]
TYPES = {3: "Deficient yr", 4: "Regular yr", 5: "Complete yr"}


def check_statistics(failures):
    rows = dump("statistics")
    if [int(row[0].split()[1]) for row in rows] != list(range(5585, 5969)):
        failures.append("statistics: the dump does not cover 5585..5968")
    for row in rows:
        year = int(row[0].split()[1])
        kind, days, lines = row[1], row[2], row[3:]
        length = round(dates.HebrewDate(year + 1, 7, 1).jd - dates.HebrewDate(year, 7, 1).jd)
        if kind != TYPES[length % 10] or days != f"{length} days/yr":
            failures.append(f"statistics {year}: shown {kind!r} {days!r}, pyluach {length} days")
        months = pyluach_months(year)
        names = MONTH_NAMES_13 if len(months) == 13 else MONTH_NAMES_12
        expected = []
        for name, number in zip(names, months):
            m = hebrewcal.Month(year, number).molad()
            expected.append((name, WEEKDAYS[m["weekday"] - 1], m["hours"], m["parts"]))
        shown = [(l[0:10].strip(), l[11:21].strip(), int(l[22:24]), int(l[25:29])) for l in lines]
        if shown != expected:
            failures.append(f"statistics {year}: molads {shown} != pyluach {expected}")


def main():
    failures = []
    check_readings("civil", failures)
    check_readings("hebrew", failures)
    check_statistics(failures)
    for f in failures[:20]:
        print(f)
    if failures:
        print(f"{len(failures)} mismatches")
        return 1
    print("readings of every month of both views and statistics of 5585..5968 agree with pyluach")
    return 0


if __name__ == "__main__":
    sys.exit(main())
