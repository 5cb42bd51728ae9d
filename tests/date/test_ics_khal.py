"""orv-date's iCalendar output, imported by a real calendar program (khal)
and read back: every event, each of one day, with its name and description,
in English and in Hebrew, in 2026 and in 5000, and a bar mitzva whose long
description is folded. The ends of the range (0001-01-01, 9999-12-31, where
no DTEND can follow and a DTSTART alone makes the event one day) are checked
in the text, and 9999-12-31 is imported into khal too.
Before the import the text itself is checked against RFC 5545's rules: CRLF
line ends, lines of at most 75 octets, folding that keeps UTF-8 whole,
all-day dates, and UIDs that are unique and the same on every run."""

import datetime
import os
import re
import shutil
import subprocess
import sys

from date_peers import events_of, orv_bytes, orv_tsv, private_khal, report, scratch_dir


def check_text(raw, diffs, what):
    if not raw.endswith(b"\r\n") or b"\n" in raw.replace(b"\r\n", b""):
        diffs.append(what + ": a line does not end in CRLF")
    lines = raw.split(b"\r\n")[:-1]
    for line in lines:
        if len(line) > 75:
            diffs.append("%s: a line of %d octets" % (what, len(line)))
    # Unfolding restores whole lines; each must be valid UTF-8 on its own
    # before unfolding too, or a fold split a character.
    for line in lines:
        try:
            line.decode("utf-8")
        except UnicodeDecodeError:
            diffs.append(what + ": a fold splits a UTF-8 character: %r" % line)
    unfolded = raw.decode("utf-8", "replace").replace("\r\n ", "")
    if not unfolded.startswith("BEGIN:VCALENDAR\r\n") or "VERSION:2.0\r\n" not in unfolded:
        diffs.append(what + ": not a VCALENDAR 2.0")
    starts = re.findall(r"^DTSTART;VALUE=DATE:\d{8}\r$", unfolded, re.M)
    uids = re.findall(r"^UID:(.*)\r$", unfolded, re.M)
    if len(starts) != unfolded.count("BEGIN:VEVENT") or len(set(uids)) != len(uids):
        diffs.append(what + ": events without an all-day start or with repeated UIDs")
    return uids, unfolded


def compact(iso):
    return iso.replace("-", "")


def check_range_ends(diffs):
    """Every day of civil years 1 and 9999: DTSTART the day, DTEND the next;
    9999-12-31, whose next day no calendar program can hold, has neither DTEND
    nor DURATION (a DATE DTSTART alone is one day)."""
    for year in ("1", "9999"):
        rows = orv_tsv("--days", year)
        _, unfolded = check_text(orv_bytes("--days", year, "--format", "ics"), diffs,
                                 "days of " + year)
        events = events_of(unfolded)
        if len(events) != len(rows):
            diffs.append("days of %s: %d events for %d days" % (year, len(events), len(rows)))
        for row, (start, end, duration) in zip(rows, events):
            day = datetime.date.fromisoformat(row["date"])
            following = None if day == datetime.date.max else compact(
                (day + datetime.timedelta(days=1)).isoformat())
            if start != compact(row["date"]):
                diffs.append("%s: DTSTART %s" % (row["date"], start))
            if end != following or duration:
                diffs.append("%s: DTEND %s, DURATION %s" % (row["date"], end, duration))
    last = events_of(orv_bytes("9999-12-31", "--format", "ics").decode())[0]
    if last != ("99991231", None, None):
        diffs.append("9999-12-31: %s" % (last,))


class Khal:
    """khal with a calendar and configuration of its own in `work`."""

    def __init__(self, work):
        self.command, self.env = private_khal(work)
        self.work = work

    def run(self, *args, check=True):
        return subprocess.run([*self.command, *args], check=check, env=self.env,
                              capture_output=True, text=True)

    def import_file(self, name, text, check=True):
        path = os.path.join(self.work, name)
        with open(path, "wb") as f:
            f.write(text)
        return self.run("import", "--batch", "-a", "orv", path, check=check)


EVENT_FORMAT = "{start-date}|{end-date}|{title}|{description}"


def description(row, observance):
    """The description of a marked day's event: its Hebrew date, with the
    words of the count on a day of the Omer, and the observance."""
    words = ": " + row["words"] if row["kind"] == "omer" else ""
    return row["hebrew_date"] + words + ", " + observance


def khal_read_back(files, first="2026-01-01", last="2033-12-31"):
    work = scratch_dir("orv-date-khal-")
    try:
        khal = Khal(work)
        for name, text in files:
            khal.import_file(name, text)
        out = khal.run("list", "--once", "--day-format", "", "--format", EVENT_FORMAT, first,
                       last).stdout
        return sorted(tuple(line.split("|", 3)) for line in out.splitlines() if line)
    finally:
        shutil.rmtree(work)


def check_last_day_in_khal(diffs):
    """9999-12-31 imported into khal and found again by its title: one event
    of that day. khal keeps an all-day event's end as the day after its last,
    and a khal whose dates stop at 9999-12-31 (Python's) cannot import any
    event of that day, however it is written: that limit of the peer is a
    SKIP; any other refusal is a failure."""
    work = scratch_dir("orv-date-khal-")
    try:
        khal = Khal(work)
        row = orv_tsv("9999-12-31")[0]
        imported = khal.import_file("last.ics", orv_bytes("9999-12-31", "--format", "ics"),
                                    check=False)
        if imported.returncode != 0:
            why = imported.stderr.strip().splitlines()[-1:] or ["no message"]
            if why[0] == "OverflowError: date value out of range":
                print("SKIP: this khal cannot hold the day after 9999-12-31, so it imports no "
                      "event of 9999-12-31 (%s)" % why[0])
                return
            diffs.append("khal refuses 9999-12-31: %s" % why[0])
            return
        out = khal.run("search", "--format", EVENT_FORMAT, row["hebrew_date"]).stdout
        got = [tuple(line.split("|", 3)) for line in out.splitlines() if line]
        want = [(row["date"], row["date"], row["hebrew_date"], "diaspora observance")]
        if got != want:
            diffs.append("9999-12-31 through khal: %s" % (got,))
    finally:
        shutil.rmtree(work)


def main():
    if not shutil.which("khal"):
        print("SKIP: khal is not installed (scripts/deps.sh test installs it)")
        sys.exit(0)
    diffs = []
    files, expected = [], []
    english_events = 0
    for lang in ("en", "he"):
        args = ["--holidays", "--all", "2026", "--lang", lang]
        ics = orv_bytes(*args, "--format", "ics")
        uids, _ = check_text(ics, diffs, "holidays " + lang)
        again, _ = check_text(orv_bytes(*args, "--format", "ics"), diffs, "second run")
        if uids != again:
            diffs.append("holidays %s: UIDs differ between runs" % lang)
        files.append(("holidays-%s.ics" % lang, ics))
        english_events = english_events or ics.count(b"BEGIN:VEVENT")
        observance = "מנהג חוץ לארץ" if lang == "he" else "diaspora observance"
        expected += [(row["date"], row["date"], row["name"], description(row, observance))
                     for row in orv_tsv(*args)]
    mitzva = ["--bar-mitzva", "2019-03-07"]
    ics = orv_bytes(*mitzva, "--format", "ics")
    check_text(ics, diffs, "bar mitzva")
    if b"\r\n " not in ics:
        diffs.append("bar mitzva: the long description was not folded")
    files.append(("mitzva.ics", ics))
    row = orv_tsv(*mitzva)[0]
    expected.append((row["date"], row["date"], "Bar mitzva, " + row["hebrew_date"],
                     "Birth %s (%s); %s" % (row["birth"], row["birth_hebrew_date"],
                                            row["rule_text"])))
    # The same event has the same UID in either language, so that a second
    # import replaces rather than doubles it: each file goes to a fresh khal.
    got = sorted(e for f in files for e in khal_read_back([f]))
    if got != sorted(expected):
        missing = sorted(set(expected) - set(got))
        extra = sorted(set(got) - set(expected))
        diffs += ["khal lacks %s" % (e,) for e in missing] + ["khal adds %s" % (e,) for e in extra]
    # And the replacement itself: the Hebrew file imported over the English.
    replaced = khal_read_back(files[:2])
    if len(replaced) != english_events or not all("\u05d0" <= e[2][0] <= "\u05ea"
                                                       for e in replaced):
        diffs.append("importing the Hebrew file over the English one did not replace it")
    # The year 5000, past the dates libical's own values can hold.
    args = ["--holidays", "5000"]
    far = khal_read_back([("5000.ics", orv_bytes(*args, "--format", "ics"))],
                         "5000-01-01", "5000-12-31")
    want = sorted((r["date"], r["date"], r["name"], description(r, "diaspora observance"))
                  for r in orv_tsv(*args))
    if far != want:
        diffs.append("year 5000 through khal: %s" % (sorted(set(far) ^ set(want))[:3],))
    check_range_ends(diffs)
    check_last_day_in_khal(diffs)
    report(diffs, "%d events in English and Hebrew imported by khal and read back, %d of the "
           "year 5000, and every day of the years 1 and 9999" % (len(got), len(far)))


if __name__ == "__main__":
    main()
