"""orv-date's lists of marked days, one entry a day, as iCalendar imported by
two real calendar programs, khal and calcurse, each with a home, data,
configuration and temporary directory of its own, and read back day by day:
the civil years 2026..2027 in both observances in English and in the
diaspora's in Hebrew, and the last day of the range. Every day must hold
exactly the rows of the same list in TSV: each its own one-day event, with
its name, its kind where the program keeps one, and a description that
begins with that day's Hebrew date; as many events as rows, and no event of
several days. Until orv-date takes --kinds its lists are not one entry a
day, and the test is skipped.

What each program keeps of an event, and how it is read back:
- khal keeps the all-day start and end, SUMMARY, DESCRIPTION, CATEGORIES and
  UID (a repeated UID replaces the earlier event, which then goes missing);
  `khal list --once` prints each event once, with {start-date}, {end-date}
  (an all-day event's last day), {all-day}, {title}, {description} and
  {categories}, the kind.
- calcurse keeps the day, SUMMARY as the item's text and DESCRIPTION as its
  note, and drops CATEGORIES and UID on import (its own export has neither),
  so the kind cannot be checked there. It turns an event of several days
  into one that recurs daily, with a note saying so; `calcurse -Q` lists
  each day's items under its date, and a format of its own for each type of
  item (event, recurring event, appointment) tells them apart. It writes the
  reasons for items it skips to a log in $TMPDIR.

The last day, 9999-12-31, after which no DTEND can be written: calcurse
takes a DATE start alone as that one day, and is read back there. khal
cannot hold an all-day event on that day in any form: it adds a day to a
DATE start that has no end, and the DURATION to one that has, and its dates
end on 9999-12-31, so the import fails either way. khal is given the rest of
that year, and the last day's events alone, whose failure is printed as
khal's limit. As neither program tells a DURATION from none there, the rule
that such a VEVENT has neither DTEND nor DURATION is checked in the text."""

import collections
import concurrent.futures
import os
import re
import shutil
import subprocess
import sys
import time

from date_peers import BINARY, events_of, orv_bytes, orv_tsv, private_khal, report, scratch_dir

YEARS = ("2026", "2027")
CHOICES = ([], ["--israel"], ["--lang", "he"])
LAST_DAY = "9999-12-31"
# Field and record separators that no name or description holds.
FIELD, RECORD = "\x1f", "\x1e"
KHAL_LIMIT = "date value out of range"

# `span` is empty for an event of its start day alone, or says what else it is.
Event = collections.namedtuple("Event", "date span title description kind")


def ics_days(raw, keep):
    """The calendar `raw` with only the VEVENTs whose start day `keep` takes
    (a YYYYMMDD string), or None when there is none."""
    kept = []
    for block in re.findall(rb"BEGIN:VEVENT\r\n.*?END:VEVENT\r\n", raw, re.S):
        start = re.search(rb"^DTSTART;VALUE=DATE:(\d{8})\r$", block, re.M)
        if keep(start.group(1).decode() if start else ""):
            kept.append(block)
    if not kept:
        return None
    head = raw[:raw.index(b"BEGIN:VEVENT")]
    return head + b"".join(kept) + b"END:VCALENDAR\r\n"


def khal_events(ics, query):
    """Imports `ics` into a khal of its own and reads back its events with
    `query` (khal's command and arguments before the format). Returns the
    events and None, or None and the reason the import failed."""
    work = scratch_dir("orv-date-khal-")
    try:
        khal, env = private_khal(work)
        # `khal search` wraps each event's line at the terminal's width.
        env["COLUMNS"] = "100000"
        path = os.path.join(work, "in.ics")
        with open(path, "wb") as f:
            f.write(ics)
        run = subprocess.run([*khal, "import", "--batch", "-a", "orv", path], env=env,
                             capture_output=True, text=True)
        if run.returncode != 0:
            return None, (run.stderr.strip().splitlines() or ["status %d" % run.returncode])[-1]
        fields = ["{start-date}", "{end-date}", "{all-day}", "{title}", "{description}",
                  "{categories}"]
        out = subprocess.run([*khal, query[0], "--format", FIELD.join(fields) + RECORD,
                              *query[1:]], env=env, check=True, capture_output=True,
                             text=True).stdout
        events = []
        for record in out.split(RECORD + "\n")[:-1]:
            start, end, allday, title, description, kind = record.split(FIELD)
            span = "" if end == start else "it ends " + end
            events.append(Event(start, span if allday == "True" else "a timed event", title,
                                description, kind))
        return events, None
    finally:
        shutil.rmtree(work)


def khal_list(first, last):
    return ["list", "--once", "--day-format", "", first, last]


def calcurse_events(ics, first, last):
    """Imports `ics` into a calcurse of its own (data, configuration, home
    and the import log in a scratch directory) and lists the days `first`
    to `last` with `calcurse -Q`. Returns the events and None, or None and
    the reason the import failed."""
    work = scratch_dir("orv-date-calcurse-")
    try:
        data, conf, tmp = (os.path.join(work, d) for d in ("data", "conf", "tmp"))
        for d in (data, conf, tmp):
            os.makedirs(d)
        env = dict(os.environ, HOME=work, TMPDIR=tmp, XDG_DATA_HOME=data, XDG_CONFIG_HOME=conf)
        calcurse = ["calcurse", "-D", data, "-C", conf]
        path = os.path.join(work, "in.ics")
        with open(path, "wb") as f:
            f.write(ics)
        run = subprocess.run([*calcurse, "-i", path], env=env, capture_output=True, text=True)
        counts = re.search(r"(\d+) apps? / (\d+) events? / (\d+) todos? / (\d+) skipped",
                           run.stdout)
        if run.returncode != 0 or not counts or counts.group(4) != "0":
            # The log names each item left out and why (its lines "VEVENT [n]: ...").
            why = [line for name in os.listdir(tmp) for line in open(os.path.join(tmp, name))
                   if line.startswith(("VEVENT", "VTODO"))]
            report_line = (run.stdout.strip().splitlines() or [""])[-1]
            return None, "status %d, %s %s" % (run.returncode, report_line,
                                               "; ".join(w.strip() for w in why))
        formats = []
        for option, kind in (("--format-event", "event"), ("--format-recur-event", "recurring"),
                             ("--format-apt", "timed"), ("--format-recur-apt", "timed")):
            formats += [option, RECORD + kind + FIELD + "%m" + FIELD + "%N" + RECORD]
        out = subprocess.run([*calcurse, "--input-datefmt", "4", "--output-datefmt", "%Y-%m-%d",
                              "-Q", "--filter-type", "cal", "--from", first, "--to", last,
                              *formats], env=env, check=True, capture_output=True,
                             text=True).stdout
        events, day = [], None
        item = re.escape(RECORD) + "([^%s]*)%s([^%s]*)%s(.*?)%s" % ((FIELD,) * 4 + (RECORD,))
        for m in re.finditer(r"^(\d{4}-\d\d-\d\d):$|" + item, out, re.M | re.S):
            if m.group(1):
                day = m.group(1)
                continue
            kind, title, note = m.group(2, 3, 4)
            # %N prints each line of the note after a tab.
            note = "\n".join(line[1:] if line.startswith("\t") else line
                             for line in note.split("\n")).strip("\n")
            # A recurring event is one of several days, shown on each of them.
            events.append(Event(day, "" if kind == "event" else "a %s event" % kind, title, note,
                                None))
        return events, None
    finally:
        shutil.rmtree(work)


def begins_with(text, prefix):
    return text.startswith(prefix) and not text[len(prefix):len(prefix) + 1].isalnum()


def compare(where, rows, events, diffs, kinds=True, names=True):
    """Each day's events against its rows: the same names (and kinds), a
    description beginning with the day's Hebrew date, one day each."""
    hebrew = {}
    for row in rows:
        if hebrew.setdefault(row["date"], row["hebrew_date"]) != row["hebrew_date"]:
            diffs.append("%s: the list gives %s two Hebrew dates" % (where, row["date"]))
    want = collections.Counter((r["date"], r["name"] if names else "", r["kind"] if kinds else "")
                               for r in rows)
    got = collections.Counter((e.date, e.title if names else "", e.kind if kinds else "")
                              for e in events)
    diffs += ["%s lacks %s" % (where, k) for k in sorted(want - got)]
    diffs += ["%s has %s, which the list has not" % (where, k) for k in sorted(got - want)]
    for e in events:
        if e.span:
            diffs.append("%s: %s %r is not a one-day event: %s" % (where, e.date, e.title, e.span))
        if not e.title:
            diffs.append("%s: %s has an event without a name" % (where, e.date))
        if e.date in hebrew and not begins_with(e.description, hebrew[e.date]):
            diffs.append("%s: %s %r: description %r does not begin with %s" %
                         (where, e.date, e.title, e.description, hebrew[e.date]))
    if len(events) != len(rows):
        diffs.append("%s: %d events for %d rows" % (where, len(events), len(rows)))


def check_last_day_text(what, raw, diffs):
    """A VEVENT on the last day has neither DTEND nor DURATION: its next day
    cannot be written, and a DATE start alone lasts the day."""
    for start, end, duration in events_of(raw.decode("utf-8", "replace").replace("\r\n ", "")):
        if start == LAST_DAY.replace("-", "") and (end or duration):
            diffs.append("%s: the event on %s has DTEND %s, DURATION %s" % (what, LAST_DAY, end,
                                                                         duration))


def main():
    for program in ("khal", "calcurse"):
        if not shutil.which(program):
            print("SKIP: %s is not installed (scripts/deps.sh test installs it)" % program)
            sys.exit(0)
    probe = subprocess.run([BINARY, "--holidays", "--kinds", "yomtov", "2027", "--format", "tsv"],
                           capture_output=True, text=True)
    if probe.returncode != 0:
        print("SKIP: orv-date takes no --kinds, so its lists are not yet one entry a day (%s)" %
              probe.stderr.strip())
        sys.exit(0)
    started = time.monotonic()
    first, last = YEARS[0] + "-01-01", YEARS[-1] + "-12-31"
    year = LAST_DAY[:4]
    on_last_day = LAST_DAY.replace("-", "")
    lists = [("--holidays --all %s %s%s" % (*YEARS, "".join(" " + c for c in choice)),
              ["--holidays", "--all", *YEARS, *choice]) for choice in CHOICES]
    holidays_last = "--holidays " + year
    diffs, notes, checks = [], [], []
    with concurrent.futures.ThreadPoolExecutor(max_workers=12) as pool:
        fetched = {what: (pool.submit(orv_tsv, *args),
                          pool.submit(orv_bytes, *args, "--format", "ics"))
                   for what, args in lists + [(LAST_DAY, [LAST_DAY]),
                                              (holidays_last, ["--holidays", year])]}
        fetched = {what: (rows.result(), ics.result()) for what, (rows, ics) in fetched.items()}

        def check(where, rows, reader, *args, past_khal=False, **options):
            checks.append((where, rows, pool.submit(reader, *args), past_khal, options))

        for what, _ in lists:
            rows, ics = fetched[what]
            check("khal " + what, rows, khal_events, ics, khal_list(first, last))
            check("calcurse " + what, rows, calcurse_events, ics, first, last, kinds=False)
        # The day's own view may name the day by its Hebrew date, without a kind.
        day_rows, day_ics = fetched[LAST_DAY]
        day = day_rows[0] if day_rows else {}
        day_options = {"names": "name" in day, "kinds": "kind" in day}
        check("calcurse " + LAST_DAY, day_rows, calcurse_events, day_ics, LAST_DAY, LAST_DAY,
              **dict(day_options, kinds=False))
        rows, ics = fetched[holidays_last]
        check("calcurse " + holidays_last, rows, calcurse_events, ics, year + "-01-01", LAST_DAY,
              kinds=False)
        # khal has the year up to the day before, and the last day's events
        # alone, which `khal list` cannot reach and `khal search` finds.
        before = ics_days(ics, lambda d: d != on_last_day)
        if before:
            check("khal %s before %s" % (holidays_last, LAST_DAY),
                  [r for r in rows if r["date"] != LAST_DAY], khal_events, before,
                  khal_list(year + "-01-01", "9999-12-30"))
        for where, rows, ics, options in (
                (LAST_DAY, day_rows, day_ics, day_options),
                (holidays_last + " on " + LAST_DAY, [r for r in rows if r["date"] == LAST_DAY],
                 ics_days(ics, lambda d: d == on_last_day), {})):
            if ics:
                check("khal " + where, rows, khal_events, ics, ["search", "VEVENT"],
                      past_khal=True, **options)

        for where, rows, future, past_khal, options in checks:
            events, failed = future.result()
            if failed and past_khal and KHAL_LIMIT in failed:
                notes.append("%s is past khal's dates (%s)" % (where, failed))
            elif failed:
                diffs.append("%s: the import failed: %s" % (where, failed))
            else:
                compare(where, rows, events, diffs, **options)
    if not day:
        diffs.append("orv-date %s lists no row" % LAST_DAY)
    check_last_day_text(LAST_DAY, day_ics, diffs)
    check_last_day_text(holidays_last, fetched[holidays_last][1], diffs)
    for note in notes:
        print("note: " + note)
    report(diffs, "%d rows of %s..%s (%s), each list imported by khal and calcurse and read back "
           "day by day, and the last day %s, in %.1f s" %
           (sum(len(fetched[what][0]) for what, _ in lists), YEARS[0], YEARS[-1],
            "; ".join(" ".join(c) or "diaspora, English" for c in CHOICES), LAST_DAY,
            time.monotonic() - started))


if __name__ == "__main__":
    main()
