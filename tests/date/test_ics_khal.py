"""orv-date's iCalendar output, imported by a real calendar program (khal)
and read back: every event with its first and last day and its name, in
English and in Hebrew, and a bar mitzva whose long description is folded.
Before the import the text itself is checked against RFC 5545's rules: CRLF
line ends, lines of at most 75 octets, folding that keeps UTF-8 whole,
all-day dates, and UIDs that are unique and the same on every run."""

import os
import re
import shutil
import subprocess
import sys
import tempfile

from date_peers import orv_bytes, orv_tsv, report

KHAL_CONFIG = """[calendars]
[[orv]]
path = {path}
type = calendar
[locale]
timeformat = %H:%M
dateformat = %Y-%m-%d
longdateformat = %Y-%m-%d
datetimeformat = %Y-%m-%d %H:%M
longdatetimeformat = %Y-%m-%d %H:%M
[default]
default_calendar = orv
"""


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


def khal_read_back(files):
    work = tempfile.mkdtemp(prefix="orv-date-khal-")
    try:
        cal = os.path.join(work, "cal")
        os.makedirs(cal)
        config = os.path.join(work, "config")
        with open(config, "w") as f:
            f.write(KHAL_CONFIG.format(path=cal))
        env = dict(os.environ, XDG_DATA_HOME=os.path.join(work, "data"),
                   XDG_CACHE_HOME=os.path.join(work, "cache"),
                   XDG_CONFIG_HOME=os.path.join(work, "cfg"))
        for name, text in files:
            path = os.path.join(work, name)
            with open(path, "wb") as f:
                f.write(text)
            subprocess.run(["khal", "-c", config, "import", "--batch", "-a", "orv", path],
                           check=True, env=env, capture_output=True)
        out = subprocess.run(["khal", "-c", config, "list", "--once", "--day-format", "",
                              "--format", "{start-date}|{end-date}|{title}|{description}",
                              "2026-01-01", "2033-12-31"], check=True, env=env,
                             capture_output=True, text=True).stdout
        return sorted(tuple(line.split("|", 3)) for line in out.splitlines() if line)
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
        for row in orv_tsv(*args):
            observance = "מנהג חוץ לארץ" if lang == "he" else "diaspora observance"
            expected.append((row["date"], row["last_date"], row["name"],
                             row["hebrew_date"] + ", " + observance))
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
    report(diffs, "%d events in English and Hebrew imported by khal and read back" % len(got))


if __name__ == "__main__":
    main()
