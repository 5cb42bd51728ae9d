"""The dates file in orv-date's lists: every yahrzeit, birthday, anniversary
and event of the file joins --holidays (one entry a date, in the columns of
the marked days), --days and the date line (among the day's events) and the
iCalendar (one all-day event a date); the default file is
$XDG_CONFIG_HOME/orvanel/dates, --dates names another and --no-dates leaves
them out. Each yahrzeit and birthday listed is the one --yahrzeit and
--birthday give. A wrong line is status 2 with FILE:LINE and nothing written;
no file is the output of --no-dates, byte for byte. A file of 10,000 entries
is listed for a year (its time printed)."""

import datetime
import os
import random
import subprocess
import sys
import tempfile
import time

BINARY = os.path.join(os.environ.get("ORV_BINARY_DIR", "build"), "date", "orv-date")

DATES = """\
# The family's dates.
yahrzeit 1957-12-29: Menachem Mendel ben Yosef
yahrzeit 2017-03-08: Adar of a common year
birthday 2017-03-08: Adar of a common year, born
anniversary 2010-06-20 after-sunset: Our wedding
event 15 Shvat: Planting
12 29 1957 Yosef
Kislev 25 Chanukah party
"""


def run(*args, env=None):
    return subprocess.run([BINARY, *args], capture_output=True, text=True, env=env)


def tsv(stdout):
    lines = stdout.splitlines()
    columns = lines[0].split("\t")
    return [dict(zip(columns, line.split("\t"))) for line in lines[1:]]


def main():
    diffs = []

    def check(ok, what):
        if not ok:
            diffs.append(what)

    with tempfile.TemporaryDirectory() as home:
        config = os.path.join(home, "config")
        os.makedirs(os.path.join(config, "orvanel"))
        env = dict(os.environ, XDG_CONFIG_HOME=config, HOME=home)
        years = ["2019", "2029"]

        # No file: the lists are those of --no-dates, byte for byte.
        for args in (["--holidays", *years], ["--days", "2027"], ["2028-01-05"]):
            plain, without = run(*args, env=env), run(*args, "--no-dates", env=env)
            check(plain.returncode == 0 and plain.stdout == without.stdout,
                  "no dates file: %s differs from --no-dates" % " ".join(args))

        with open(os.path.join(config, "orvanel", "dates"), "w") as f:
            f.write(DATES)
        listed = run("--holidays", *years, "--format", "tsv", env=env)
        check(listed.returncode == 0, "--holidays with the dates file: " + listed.stderr)
        rows = tsv(listed.stdout) if listed.returncode == 0 else []
        mine = [r for r in rows if r["kind"] in ("yahrzeit", "birthday", "anniversary", "event")]
        by_name = {}
        for r in mine:
            by_name.setdefault(r["name"].split(",")[0], []).append(r["date"])

        # Each yahrzeit and birthday is the one of --yahrzeit / --birthday.
        for option, date, prefix in (("--yahrzeit", "1957-12-29",
                                      "Yahrzeit: Menachem Mendel ben Yosef"),
                                     ("--yahrzeit", "2017-03-08",
                                      "Yahrzeit: Adar of a common year"),
                                     ("--birthday", "2017-03-08",
                                      "Hebrew birthday: Adar of a common year"),
                                     ("--yahrzeit", "1957-12-29", "Yahrzeit: Yosef")):
            alone = run(option, date, *years, "--format", "tsv")
            expected = [r["date"] for r in tsv(alone.stdout)]
            check(by_name.get(prefix) == expected,
                  "%s: listed %s, %s %s gives %s" % (prefix, by_name.get(prefix), option, date,
                                                     expected))
        # The evening of 20 June 2010 is 9 Tammuz 5770.
        wedding = [r for r in mine if r["name"].startswith("Anniversary: Our wedding")]
        check(len(wedding) == 11 and all(r["hebrew_date"].startswith("9 Tammuz")
                                         for r in wedding),
              "the wedding's anniversaries: %s" % [(r["date"], r["hebrew_date"])
                                                   for r in wedding])
        check(any(r["name"] == "Anniversary: Our wedding, 17 years" and r["date"] == "2027-07-14"
                  for r in wedding), "the wedding's 17th anniversary is not on 2027-07-14")
        planting = [r for r in mine if r["name"] == "Planting"]
        check(len(planting) == 11 and all(r["hebrew_date"].startswith("15 Shvat")
                                          for r in planting),
              "Planting, every 15 Shvat of 2019..2029: %s" % [r["date"] for r in planting])
        # A yahrzeit of a common year's Adar moves to Adar I in a leap year,
        # and its note says so.
        adar = [r for r in mine if r["name"].startswith("Yahrzeit: Adar") and
                "Adar I " in r["hebrew_date"]]
        check(adar and all(r["note"] for r in adar), "a moved yahrzeit has no note: %s" % adar)

        # The days list and the date line name them among the day's events.
        day = run("2028-01-05", env=env).stdout
        check("Yahrzeit: Menachem Mendel ben Yosef, 70 years" in day,
              "the date line of 2028-01-05: " + day)
        days = tsv(run("--days", "2027", "--format", "tsv", env=env).stdout)
        party = [r["date"] for r in days if "Chanukah party" in r["events"]]
        check(party == ["2027-12-25"], "--days 2027: the party on %s" % party)

        # iCalendar: one all-day event a date, of its kind.
        ics = run("--holidays", *years, "--format", "ics", env=env).stdout
        events = ics.split("BEGIN:VEVENT")[1:]
        own = [e for e in events if "CATEGORIES:yahrzeit" in e or "CATEGORIES:birthday" in e or
               "CATEGORIES:anniversary" in e or "CATEGORIES:event" in e]
        check(len(own) == len(mine), "%d own events in iCalendar, %d in tsv" % (len(own),
                                                                              len(mine)))
        check(all("DTSTART;VALUE=DATE:" in e for e in own), "an own event is not all-day")
        uids = [line for e in own for line in e.splitlines() if line.startswith("UID:")]
        check(len(set(uids)) == len(uids), "two own events share a uid")

        # --dates names another file; --no-dates leaves the file out.
        other = os.path.join(home, "other")
        with open(other, "w") as f:
            f.write("event 1 Nisan: Spring cleaning\n")
        named = run("--holidays", "2027", "--dates", other, env=env).stdout
        check("Spring cleaning" in named and "Planting" not in named,
              "--dates FILE: not that file's dates")
        check("Planting" not in run("--holidays", "2027", "--no-dates", env=env).stdout,
              "--no-dates still lists the file")

        # A wrong line: FILE:LINE and nothing written; a missing --dates file.
        with open(other, "w") as f:
            f.write("event 1 Nisan: fine\nyahrzeit 2017-02-30: no such day\n")
        for args, expected in ((["--holidays", "2027", "--dates", other], other + ":2:"),
                               (["--holidays", "2027", "--dates", other + ".x"],
                                other + ".x: cannot be read"),
                               (["--readings", "--dates", other], "--dates and --no-dates"),
                               (["--holidays", "--dates", ""], "--dates names no file")):
            r = run(*args, env=env)
            check(r.returncode == 2 and r.stdout == "" and expected in r.stderr,
                  "%s: status %d, %r" % (" ".join(args), r.returncode, r.stderr))

        # 10,000 entries listed for a year.
        random.seed(5787)
        months = ["Tishre", "Cheshvan", "Kislev", "Tevet", "Shvat", "Adar", "Nisan", "Iyyar",
                  "Sivan", "Tammuz", "Av", "Elul"]
        lines = []
        for i in range(10000):
            kind = random.choice(["yahrzeit", "birthday", "anniversary", "event"])
            if kind == "event":
                lines.append("event %d %s: event %d" % (random.randint(1, 29),
                                                        random.choice(months), i))
            else:
                d = datetime.date(1900, 1, 1) + datetime.timedelta(days=random.randint(0, 45000))
                lines.append("%s %s%s: person %d" % (kind, d.isoformat(),
                                                     " after-sunset" if i % 3 == 0 else "", i))
        big = os.path.join(home, "big")
        with open(big, "w") as f:
            f.write("\n".join(lines) + "\n")
        times = []
        for _ in range(5):
            start = time.perf_counter()
            r = run("--holidays", "2027", "--dates", big, "--format", "tsv")
            times.append(time.perf_counter() - start)
        count = sum(1 for row in tsv(r.stdout) if row["kind"] in ("yahrzeit", "birthday",
                                                                  "anniversary", "event"))
        check(r.returncode == 0 and count > 9000, "10,000 entries: %d dates listed" % count)
        print("10,000 entries, civil year 2027: %d of their dates listed, median %.1f ms a run "
              "(process included)" % (count, 1000 * sorted(times)[2]))

    if diffs:
        print("%d differences:\n  %s" % (len(diffs), "\n  ".join(diffs)))
        return 1
    print("ok: the dates file in orv-date's lists")
    return 0


if __name__ == "__main__":
    sys.exit(main())
