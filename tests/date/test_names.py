"""orv-date names each festival, fast, new moon and reading one way in every
list and format: a festival Sabbath of --readings bears the name --holidays
gives the festival on that day, a date line names it once, text, TSV and JSON
carry the same names, and the iCalendar UIDs keep the numbers they have
always had (a calendar that imported them keeps its entries)."""

import json
import re

from date_peers import orv_date, orv_tsv, report

YEARS = ("2019", "2025")


def festival_sabbaths(diffs, flags):
    """Each festival Sabbath of the years against the festival of its day."""
    days = {}
    for row in orv_tsv("--days", *YEARS, *flags):
        days[row["date"]] = row
    count = 0
    for row in orv_tsv("--readings", *YEARS, *flags):
        if row["kind"] != "festival sabbath":
            continue
        count += 1
        events = days[row["date"]]["events"]
        held = [e.split(" (day ")[0].split(" (יום ")[0] for e in events.split("; ")]
        if row["name"] not in held:
            diffs.append("%s %s: reading %r, festivals %r" % (row["date"], flags, row["name"],
                                                              held))
        if days[row["date"]]["reading"]:
            diffs.append("%s %s: the day line names the festival Sabbath again (%r)"
                         % (row["date"], flags, days[row["date"]]["reading"]))
    return count


def same_names_in_every_format(diffs, args):
    tsv = [r["name"] for r in orv_tsv(*args)]
    js = [e["name"] for e in json.loads(orv_date(*args, "--format", "json"))["entries"]]
    if tsv != js:
        diffs.append("%s: TSV and JSON names differ" % (args,))
    text = orv_date(*args).splitlines()[1:]
    for line, name in zip(text, tsv):
        if "  " + name not in line:
            diffs.append("%s: text line %r lacks %r" % (args, line, name))
    ics = orv_date(*args, "--format", "ics").replace("\r\n ", "").replace("\r", "")
    summaries = re.findall(r"^SUMMARY:(.*)$", ics, re.M)
    unescaped = [s.replace("\\,", ",").replace("\\;", ";") for s in summaries]
    if unescaped != tsv:
        diffs.append("%s: iCalendar summaries differ from the names" % (args,))


# UIDs of entries whose identity the numbering once came from table places:
# the fast of Av kept on Sunday 10 Av, a fast moved to Thursday, a new moon.
PINNED_UIDS = ["20190811-festival-12-diaspora", "20240321-fast-2-diaspora",
               "20240209-new-moon-5-diaspora", "20241003-festival-0-diaspora",
               "20241012-reading-diaspora"]


def main():
    diffs = []
    count = 0
    for flags in ([], ["--israel"], ["--lang", "he"], ["--israel", "--lang", "he"]):
        count += festival_sabbaths(diffs, flags)
    line = orv_date("2024-10-12")
    if line.count("Yom Kippur") != 1 or "Kipur" in line:
        diffs.append("date line of 2024-10-12: %r" % line)
    for args in (["--holidays", "--all", "2024"], ["--readings", "2024"],
                 ["--holidays", "--all", "2024", "--lang", "he"]):
        same_names_in_every_format(diffs, args)
    ics = orv_date("--holidays", "--all", *YEARS, "--format", "ics") + \
        orv_date("--readings", "2024", "--format", "ics")
    uids = {u.split("@")[0] for u in re.findall(r"^UID:(.*?)\r?$", ics, re.M)}
    diffs += ["UID %s is gone" % u for u in PINNED_UIDS if u not in uids]
    report(diffs, "%d festival Sabbaths named as their festivals, names alike in every format, "
           "%d pinned UIDs" % (count, len(PINNED_UIDS)))


if __name__ == "__main__":
    main()
