"""Every position the month steps reach, checked against pyluach.

Runs $ORV_BINARY_DIR/tools/orv_positions and checks each line:
  C civil_year civil_month hebrew_year month_index hebrew_day month_count weekday
    -> the 1st of that civil month is that Hebrew date, on that weekday;
  H hebrew_year month_index month_count civil_year civil_month civil_day weekday
    -> that civil date is the 1st of that Hebrew month, on that weekday.
Also checks that the walks are unbroken and cover December 1826 .. January
2206 and Elul 5586 .. Tishre 5966. Exits non-zero listing the first
differences.
"""
import os
import subprocess
import sys

try:
    from pyluach import dates, hebrewcal
except ImportError as error:  # the peer cannot be had: a skip, not a failure
    print(f"SKIP: pyluach cannot be imported ({error}); Debian's python3-pyluach holds it")
    sys.exit(0)


def pyluach_month(index, month_count):
    """pyluach's month number (Nissan = 1, Tishre = 7, Adar (I) = 12,
    Adar II = 13) for a 0-based month index from Tishre."""
    if index <= 5:  # Tishre .. Adar / Adar I
        return index + 7
    if month_count == 13 and index == 6:  # Adar II
        return 13
    # Nissan .. Elul: index 6..11 of a 12-month year, 7..12 of a 13-month year.
    return index - (6 if month_count == 12 else 7) + 1


def month_count_of(hebrew_year):
    return 13 if hebrewcal.Year(hebrew_year).leap else 12


def check_civil(fields):
    cy, cm, hy, index, hday, count, weekday = fields
    g = dates.GregorianDate(cy, cm, 1)
    h = g.to_heb()
    got = (hy, pyluach_month(index, count), hday, count, weekday)
    want = (h.year, h.month, h.day, month_count_of(h.year), g.weekday())
    return got == want, "{}-{:02d}-01 is {}".format(cy, cm, want)


def check_hebrew(fields):
    hy, index, count, cy, cm, cd, weekday = fields
    g = dates.GregorianDate(cy, cm, cd)
    h = g.to_heb()
    got = (hy, pyluach_month(index, count), 1, count, weekday)
    want = (h.year, h.month, h.day, month_count_of(h.year), g.weekday())
    return got == want, "{}-{:02d}-{:02d} is {}".format(cy, cm, cd, want)


def main():
    tool = os.path.join(os.environ.get("ORV_BINARY_DIR", "."), "tools", "orv_positions")
    out = subprocess.run([tool], check=True, capture_output=True, text=True).stdout
    problems = []
    civil, hebrew = [], []
    for line in out.splitlines():
        kind, *rest = line.split()
        fields = [int(x) for x in rest]
        if kind == "C":
            ok, why = check_civil(fields)
            civil.append(fields)
        elif kind == "H":
            ok, why = check_hebrew(fields)
            hebrew.append(fields)
        else:
            ok, why = False, "unknown line"
        if not ok:
            problems.append("{}  <- pyluach: {}".format(line, why))

    # The civil walk: consecutive months from December 1826 to January 2206.
    months = [(f[0], f[1]) for f in civil]
    if not months or months[0] != (1826, 12) or months[-1] != (2206, 1):
        problems.append("civil walk spans {} .. {}".format(months[:1], months[-1:]))
    for a, b in zip(months, months[1:]):
        if b != ((a[0] + 1, 1) if a[1] == 12 else (a[0], a[1] + 1)):
            problems.append("civil walk jumps from {} to {}".format(a, b))
            break
    # The Hebrew walk: consecutive months from Elul 5586 to Tishre 5966.
    hmonths = [(f[0], f[1], f[2]) for f in hebrew]
    if not hmonths or hmonths[0][:2] != (5586, 12) or hmonths[-1][:2] != (5966, 0):
        problems.append("Hebrew walk spans {} .. {}".format(hmonths[:1], hmonths[-1:]))
    for a, b in zip(hmonths, hmonths[1:]):
        nxt = (a[0] + 1, 0) if a[1] == a[2] - 1 else (a[0], a[1] + 1)
        if b[:2] != nxt:
            problems.append("Hebrew walk jumps from {} to {}".format(a, b))
            break

    if problems:
        print("{} differences from pyluach; the first:".format(len(problems)))
        for p in problems[:20]:
            print("  " + p)
        return 1
    print("{} civil and {} Hebrew positions agree with pyluach".format(len(civil), len(hebrew)))
    return 0


if __name__ == "__main__":
    sys.exit(main())
