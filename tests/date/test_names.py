"""orv-date names each marked day and reading one way in every list and
format: a day of --days names the marked days --holidays lists on it, in
its order; a festival Sabbath of --readings bears the name of the festival
--holidays gives on that day (without its day of days) and the day line
does not name it again as a reading; a Shabbat Mevarchim names the molad
--molads gives for its month, on the weekday named as orv-date names that
day; a date line names its festival once;
text, TSV, JSON and iCalendar carry the same names. The iCalendar UIDs are
made of the day, the identity, the day of days and the observance, the same
in every language and on every run, so that a calendar that imported a list
keeps its entries when it imports the list again, in either language."""

import collections
import json
import re

from date_peers import orv_bytes, orv_date, orv_tsv, report

YEARS = ("2019", "2025")
FESTIVAL_KINDS = ("yomtov", "cholhamoed")


def festival_name(row, hebrew, israel):
    """The festival's name of a --holidays row: its name without the day of
    days, Hoshana Rabba and, in Israel, the Simchat Torah kept with Shmini
    Atzeret."""
    name = row["name"]
    # The day of days: "day 3 of 8", in Hebrew in Hebrew numerals (יום ג׳ מתוך ח׳).
    day_of_days = r", יום \S+ מתוך \S+$" if hebrew else r", day \d+ of \d+$"
    name = re.sub(day_of_days, "", name.replace(" (הושענא רבה)" if hebrew else " (Hoshana Rabba)",
                                                ""))
    if israel and row["id"] == "shmini_atzeret":
        name = name.replace(", שמחת תורה" if hebrew else ", Simchat Torah", "")
    return name


def days_against_holidays(diffs, flags):
    """Each day's events against the --holidays rows of the day, and each
    festival Sabbath against the festival of its day. Returns the festival
    Sabbaths."""
    hebrew, israel = "he" in flags, "--israel" in flags
    marked = collections.defaultdict(list)
    for row in orv_tsv("--holidays", *YEARS, *flags):
        marked[row["date"]].append(row)
    days = {}
    for row in orv_tsv("--days", *YEARS, *flags):
        days[row["date"]] = row
        named = "; ".join(r["name"] for r in marked.get(row["date"], []))
        if row["events"] != named:
            diffs.append("%s %s: --days %r, --holidays %r" % (row["date"], flags, row["events"],
                                                              named))
    if set(marked) - set(days):
        diffs.append("%s: --holidays lists days --days has not: %s" % (
            flags, sorted(set(marked) - set(days))[:3]))
    count = 0
    for row in orv_tsv("--readings", *YEARS, *flags):
        if row["kind"] != "festival sabbath":
            continue
        count += 1
        held = [festival_name(r, hebrew, israel) for r in marked.get(row["date"], [])
                if r["kind"] in FESTIVAL_KINDS]
        if row["name"] not in held:
            diffs.append("%s %s: reading %r, festivals %r" % (row["date"], flags, row["name"],
                                                              held))
        if days[row["date"]]["reading"]:
            diffs.append("%s %s: the day line names the festival Sabbath again (%r)"
                         % (row["date"], flags, days[row["date"]]["reading"]))
    return count


def molads_named(diffs, flags):
    """Each Shabbat Mevarchim of the years against --molads: the molad of
    the month it blesses, its weekday named as the --molads row names the
    day, its time and its parts, in the name and in the molad column."""
    molads = {r["month"]: r for r in orv_tsv("--molads", YEARS[0], str(int(YEARS[-1]) + 1),
                                             *flags)}
    count = 0
    for row in orv_tsv("--holidays", "--kinds", "molad", *YEARS, *flags):
        count += 1
        month = "%s %s" % (row["month"], row["hebrew_date"].split()[-1])
        molad = molads.get(month)
        if molad is None:
            diffs.append("%s %s: no molad of %s in --molads" % (row["date"], flags, month))
            continue
        clock, parts = molad["time"].rstrip("p").split("+")
        words = row["name"].split(", המולד " if "he" in flags else ", molad ", 1)[-1]
        if not words.startswith("%s %s " % (molad["weekday"], clock)) or \
                not re.search(r"(?<!\d)%s(?!\d)" % parts, words[len(clock):]) or \
                row["molad"] != words:
            diffs.append("%s %s: %r (molad %r), --molads %s %s %s" % (
                row["date"], flags, row["name"], row["molad"], molad["weekday"], clock, parts))
    return count


def same_names_in_every_format(diffs, args):
    tsv = [r["name"] for r in orv_tsv(*args)]
    js = [e["name"] for e in json.loads(orv_date(*args, "--format", "json"))["entries"]]
    if tsv != js:
        diffs.append("%s: TSV and JSON names differ" % (args,))
    text = orv_date(*args).splitlines()[1:]
    if len(text) != len(tsv):
        diffs.append("%s: %d text lines for %d names" % (args, len(text), len(tsv)))
    for line, name in zip(text, tsv):
        if "  " + name not in line:
            diffs.append("%s: text line %r lacks %r" % (args, line, name))
    # Unfolded from the bytes: text mode would turn the CRLF before a fold
    # into a bare line end.
    ics = orv_bytes(*args, "--format", "ics").decode().replace("\r\n ", "")
    summaries = re.findall(r"^SUMMARY:(.*)\r$", ics, re.M)
    unescaped = [s.replace("\\,", ",").replace("\\;", ";") for s in summaries]
    if unescaped != tsv:
        diffs.append("%s: iCalendar summaries differ from the names" % (args,))


def uids(*args):
    ics = orv_bytes(*args, "--format", "ics").decode().replace("\r\n ", "")
    return [u.split("@")[0] for u in re.findall(r"^UID:(.*)\r$", ics, re.M)]


# UIDs of the days whose numbering once came from places in a table: the
# fast of Av kept on Sunday 10 Av, a fast brought forward to Thursday, the
# first day of a two-day new moon, the first day of Rosh Hashana, Yom Kippur
# on a Sabbath and that Sabbath's reading.
PINNED_UIDS = ["20190811-tisha_bav-diaspora", "20240321-taanit_esther-diaspora",
               "20240209-rosh_chodesh-1-diaspora", "20241003-rosh_hashana-1-diaspora",
               "20241012-yom_kippur-diaspora", "20241012-reading-diaspora"]


def main():
    diffs = []
    count = 0
    for flags in ([], ["--israel"], ["--lang", "he"], ["--israel", "--lang", "he"]):
        count += days_against_holidays(diffs, flags)
    blessings = sum(molads_named(diffs, flags) for flags in ([], ["--lang", "he"]))
    line = orv_date("2024-10-12")
    if line.count("Yom Kippur") != 1 or "Kipur" in line:
        diffs.append("date line of 2024-10-12: %r" % line)
    for args in (["--holidays", "--all", "2024"], ["--readings", "2024"],
                 ["--holidays", "--all", "2024", "--lang", "he"]):
        same_names_in_every_format(diffs, args)
    english = uids("--holidays", "--all", *YEARS)
    if uids("--holidays", "--all", *YEARS, "--lang", "he") != english:
        diffs.append("the UIDs of the Hebrew list are not those of the English one")
    given = set(english) | set(uids("--readings", "2024"))
    diffs += ["UID %s is gone" % u for u in PINNED_UIDS if u not in given]
    report(diffs, "%d festival Sabbaths named as their festivals, the days named as their "
           "marked days, %d molads of Shabbat Mevarchim as --molads gives them, names alike "
           "in every format, %d pinned UIDs" % (count, blessings, len(PINNED_UIDS)))


if __name__ == "__main__":
    main()
