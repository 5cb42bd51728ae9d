"""orv-date's Daf Yomi against two peers: Debian's hebcal (-F) and the npm
package @hebcal/learning (its DafYomi, run under node), every day of
1920..2200 (the days before the first cycle, all of cycles 1..38, among
them the change of Shekalim's length at cycle 8 in 1975 and the short
tractates of Meilah's volume in each) and of 9990..9999, the last years
orv-date lists; and the single day's daf_yomi column on the days where the
cycle turns. A peer that cannot be had is left out with a line saying so;
the check is skipped when neither can be, or when orv-date has no --kinds."""

import datetime
import shutil
import subprocess

from date_peers import report
from learning_peers import missing_columns, node_peers_or_none, orv_rows, run_node, skip

# Our tractate names -> (hebcal's, @hebcal/learning's).
TRACTATES = {
    "Berachot": ("Berachot", "Berachot"),
    "Shabbat": ("Shabbat", "Shabbat"),
    "Eruvin": ("Eruvin", "Eruvin"),
    "Pesachim": ("Pesachim", "Pesachim"),
    "Shekalim": ("Shekalim", "Shekalim"),
    "Yoma": ("Yoma", "Yoma"),
    "Sukkah": ("Sukkah", "Sukkah"),
    "Beitzah": ("Beitzah", "Beitzah"),
    "Rosh Hashana": ("Rosh Hashana", "Rosh Hashana"),
    "Taanit": ("Taanit", "Taanit"),
    "Megillah": ("Megillah", "Megillah"),
    "Moed Katan": ("Moed Katan", "Moed Katan"),
    "Chagigah": ("Chagigah", "Chagigah"),
    "Yevamot": ("Yevamot", "Yevamot"),
    "Ketubot": ("Ketubot", "Ketubot"),
    "Nedarim": ("Nedarim", "Nedarim"),
    "Nazir": ("Nazir", "Nazir"),
    "Sotah": ("Sotah", "Sotah"),
    "Gittin": ("Gitin", "Gitin"),
    "Kiddushin": ("Kiddushin", "Kiddushin"),
    "Bava Kamma": ("Baba Kamma", "Baba Kamma"),
    "Bava Metzia": ("Baba Metzia", "Baba Metzia"),
    "Bava Batra": ("Baba Batra", "Baba Batra"),
    "Sanhedrin": ("Sanhedrin", "Sanhedrin"),
    "Makkot": ("Makkot", "Makkot"),
    "Shevuot": ("Shevuot", "Shevuot"),
    "Avodah Zarah": ("Avodah Zarah", "Avodah Zarah"),
    "Horayot": ("Horayot", "Horayot"),
    "Zevachim": ("Zevachim", "Zevachim"),
    "Menachot": ("Menachot", "Menachot"),
    "Chullin": ("Chullin", "Chullin"),
    "Bechorot": ("Bechorot", "Bechorot"),
    "Arachin": ("Arachin", "Arachin"),
    "Temurah": ("Temurah", "Temurah"),
    "Keritot": ("Keritot", "Keritot"),
    "Meilah": ("Meilah", "Meilah"),
    "Kinnim": ("Kinnim", "Kinnim"),
    "Tamid": ("Tamid", "Tamid"),
    "Middot": ("Midot", "Midot"),
    "Niddah": ("Niddah", "Niddah"),
}
PEERS = ("hebcal", "@hebcal/learning")
# Each peer's name -> ours.
OURS = [{names[i]: ours for ours, names in TRACTATES.items()} for i in range(len(PEERS))]

RANGES = [(1920, 2200), (9990, 9999)]
# The single days asked for: before and on the first day, the ends of
# cycles 1 and 7 and the first of 8, the early and the later Shekalim's last
# leaves, Meilah's short tractates, the range's last day.
SINGLE_DAYS = ["1923-09-10", "1923-09-11", "1931-02-02", "1931-02-03", "1969-04-28",
               "1969-04-29", "1975-06-23", "1975-06-24", "1976-09-29", "1976-09-30",
               "2027-03-12", "2027-03-13", "2027-03-16", "2027-03-24", "2027-03-27",
               "2027-03-28", "9999-12-31"]
COLUMNS = ["date", "name", "kind", "id", "tractate", "page"]


def hebcal_pages(first, last):
    """{date: (our tractate, page)} of hebcal -F over the civil years."""
    out = subprocess.run(["hebcal", "-g", "-F", "-h", "-x", "--no-modern", "--years",
                          str(last - first + 1), str(first)],
                         check=True, capture_output=True, text=True).stdout
    pages = {}
    for line in out.splitlines():
        date, event = line.split(" ", 1)
        if not event.startswith("Daf Yomi: "):
            continue
        name, page = event[len("Daf Yomi: "):].rsplit(" ", 1)
        pages[date] = (OURS[0].get(name, "? " + name), int(page))
    return pages


def learning_pages(first, last):
    """{date: (our tractate, page)} of @hebcal/learning over the civil years."""
    pages = {}
    for line in run_node("daf_yomi.mjs", first, last).splitlines():
        date, name, page = line.split("\t")
        pages[date] = (OURS[1].get(name, "? " + name), int(page))
    return pages


def our_pages(first, last, diffs):
    """{date: (tractate, page)} of orv-date's list, each row's fields checked."""
    rows = orv_rows("--holidays", "--kinds", "dafyomi", str(first), str(last))
    lacking = missing_columns(rows, COLUMNS)
    if lacking:
        raise SystemExit("orv-date's Daf Yomi list lacks the columns %s" % ", ".join(lacking))
    pages = {}
    for row in rows:
        date = row["date"]
        if row["kind"] != "dafyomi" or row["id"] != "dafyomi":
            diffs.append("%s: kind %r, id %r" % (date, row["kind"], row["id"]))
        if row["name"] != "Daf Yomi: %s %s" % (row["tractate"], row["page"]):
            diffs.append("%s: name %r for %s %s" % (date, row["name"], row["tractate"],
                                                    row["page"]))
        if row["tractate"] not in TRACTATES:
            diffs.append("%s: no such tractate %r" % (date, row["tractate"]))
        if date in pages:
            diffs.append("%s: listed twice" % date)
        pages[date] = (row["tractate"], int(row["page"]))
    return pages


def compare(ours, theirs, peer, diffs):
    for date in sorted(set(ours) | set(theirs)):
        if ours.get(date) != theirs.get(date):
            diffs.append("%s: orv-date %s, %s %s" % (date, ours.get(date), peer,
                                                     theirs.get(date)))


def written(page):
    return "%s %d" % page if page else "none"


def main():
    diffs = []
    ours = [our_pages(first, last, diffs) for first, last in RANGES]
    sources = []
    if shutil.which("hebcal"):
        sources.append((PEERS[0], hebcal_pages))
    else:
        print("left out: hebcal is not installed")
    why = node_peers_or_none()
    if why is None:
        sources.append((PEERS[1], learning_pages))
    else:
        print("left out: @hebcal/learning: " + why)
    if not sources:
        skip("neither hebcal nor @hebcal/learning can be run")

    known = {}
    for (first, last), pages in zip(RANGES, ours):
        for peer, pages_of in sources:
            theirs = pages_of(first, last)
            compare(pages, theirs, peer, diffs)
            known.update(theirs)
    for date in SINGLE_DAYS:
        rows = orv_rows(date, "--daf-yomi")
        if len(rows) != 1 or "daf_yomi" not in rows[0]:
            diffs.append("%s: --daf-yomi gives %r" % (date, rows))
            continue
        got = rows[0]["daf_yomi"] or "none"
        want = written(known.get(date))
        if got != want:
            diffs.append("%s: --daf-yomi %r, the peers %r" % (date, got, want))
    report(diffs, "%d days of the Daf Yomi (%s) against %s, and %d single days"
           % (sum(map(len, ours)), ", ".join("%d..%d" % r for r in RANGES),
              " and ".join(p for p, _ in sources), len(SINGLE_DAYS)))


if __name__ == "__main__":
    main()
