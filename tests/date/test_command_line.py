"""orv-date as a command-line tool: --help and --version, errors as one line
on standard error with status 2 and nothing on standard output, --output
replaced whole or left alone, a failed write (a full device, a closed pipe),
colour only on a terminal without NO_COLOR, today's date and year, the
observance in every output, and lists whose every entry line begins with its
civil date. The whole range is one list, written as it is made into --output's
temporary; a signal in the middle leaves the old file and nothing beside it."""

import datetime
import json
import os
import pty
import re
import signal
import subprocess
import tempfile
import time

from date_peers import BINARY, report

ERRORS = [
    (["--bogus"], "unknown switch"),
    (["2026-13-01"], "no month 13"),
    (["2023-02-29"], "not a leap year"),
    (["10000-01-01"], "after the range"),
    (["0000-12-31"], "before the range"),
    (["2026-12-20", "2026-12-21"], "two dates"),
    (["--hebrew", "5787", "Foo", "1"], "no such month"),
    (["--hebrew", "5786", "Cheshvan", "30"], "a 29-day Cheshvan"),
    (["--hebrew", "5786", "Adar II", "1", "x"], "four words"),
    (["--hebrew", "5785", "-1", "1"], "a negative month number"),
    (["2026-12-2\n0"], "a line end inside the date"),
    (["--hebrew", "5785", "Adar\x1b[2J", "1"], "an escape sequence in the month"),
    (["--hebrew", "5784", "1 3", "1"], "two numbers with a space between"),
    (["--hebrew", "5784", "1-3", "1"], "two numbers with a dash between"),
    (["--hebrew", "5784", "0 7", "1"], "a zero and a number"),
    (["--hebrew", "13761", "Tishre", "1"], "Hebrew year after the range"),
    (["--hebrew", "3761", "Tishre", "1"], "a day of civil year 0"),
    (["--holidays", "1", "2", "3"], "three years"),
    (["--holidays", "1..2", "3"], "a range and a year"),
    (["--days", "2000..x"], "a range without its last year"),
    (["--days", "..2000"], "a range without its first year"),
    (["--days", "2000..1999"], "a backward range in one word"),
    (["--days", "1..10000"], "a range past the last civil year"),
    (["--days", "--hebrew", "3761..3800"], "a range from a Hebrew year reaching into year 0"),
    (["--holidays", "0"], "civil year 0"),
    (["--holidays", "--hebrew", "3761"], "a Hebrew year reaching into civil year 0"),
    (["--readings", "2000", "1999"], "a backward range"),
    (["--bar-mitzva", "9990-01-01"], "a bar mitzva after 9999"),
    (["--bar-mitzva", "2000-01-01", "--readings", "2000"], "two lists at once"),
    (["--lang", "fr"], "no such language"),
    (["--format", "xml"], "no such format"),
    (["--readings", "--all", "2026"], "--all with --readings"),
    (["--molads", "--omer", "2026"], "--omer with --molads"),
    (["--bar-mitzva", "2000-01-01", "--no-modern"], "--no-modern with a birth"),
    (["--holidays", "--all", "--kinds", "fast"], "--all and --kinds"),
    (["--holidays", "--kinds", "bogus"], "no such kind"),
    (["--holidays", "--kinds", "fast,", "2026"], "an empty kind"),
    (["--after-sunset"], "--after-sunset without a birth"),
    (["--holidays", "2026", "--output", "/nonexistent/dir/out.ics"], "a file that cannot be made"),
    (["--holidays", "2024", "--output", ""], "an empty file name"),
]

LISTS = [["--days", "2026"], ["--holidays", "--all", "2026"], ["--readings", "--hebrew", "5787"],
         ["--molads", "2026", "2027"], ["--holidays", "--israel", "--hebrew", "5786", "5788"],
         ["--bar-mitzva", "2013-02-20"]]


def run(args, env=None, stdout=subprocess.PIPE):
    return subprocess.run([BINARY, *args], stdout=stdout, stderr=subprocess.PIPE, text=True,
                          env=env)


def on_terminal(args, env):
    """orv-date's output with its standard output on a pseudo-terminal."""
    master, slave = pty.openpty()
    proc = subprocess.Popen([BINARY, *args], stdout=slave, stderr=subprocess.PIPE, env=env)
    os.close(slave)
    chunks = []
    while True:
        try:
            data = os.read(master, 65536)
        except OSError:
            break
        if not data:
            break
        chunks.append(data)
    proc.wait()
    os.close(master)
    return b"".join(chunks).decode("utf-8")


def check_whole_range(diffs):
    """--days 1 9999 into a file: every day, and only the file left; the same
    run ended by SIGTERM once its temporary exists leaves the old file."""
    with tempfile.TemporaryDirectory() as work:
        out = os.path.join(work, "days.tsv")
        r = run(["--days", "1..9999", "--format", "tsv", "--output", out])
        with open(out) as f:
            lines = f.read().splitlines()
        if r.returncode != 0 or len(lines) != 3652059 + 1 or not lines[1].startswith(
                "0001-01-01\t") or not lines[-1].startswith("9999-12-31\t"):
            diffs.append("--days 1..9999 --output: status %d, %d lines, last %r" % (
                r.returncode, len(lines), lines[-1][:12] if lines else None))
        if os.listdir(work) != ["days.tsv"]:
            diffs.append("--days 1..9999 --output left %s" % os.listdir(work))

        with open(out, "w") as f:
            f.write("kept\n")
        proc = subprocess.Popen([BINARY, "--days", "1", "9999", "--output", out],
                                stderr=subprocess.PIPE)
        deadline = time.monotonic() + 20
        while len(os.listdir(work)) < 2 and proc.poll() is None and time.monotonic() < deadline:
            time.sleep(0.005)
        proc.send_signal(signal.SIGTERM)
        proc.wait()
        left = sorted(os.listdir(work))
        if proc.returncode != -signal.SIGTERM or left != ["days.tsv"] or \
                open(out).read() != "kept\n":
            diffs.append("SIGTERM in --days 1 9999 --output: status %d, directory %s" % (
                proc.returncode, left))


def check_failed_writes(diffs):
    """A full device and a closed pipe, in every format: one line and status 2."""
    for fmt in ("text", "tsv", "json", "ics"):
        args = ["--days", "1", "9999", "--format", fmt]
        with open("/dev/full", "w") as full:
            r = run(args, stdout=full)
        if r.returncode != 2 or \
                r.stderr != "orv-date: cannot write standard output: No space left on device\n":
            diffs.append("%s > /dev/full: status %d, stderr %r" % (fmt, r.returncode, r.stderr))
        r = run(args + ["--output", "/dev/full"])
        if r.returncode != 2 or r.stderr != "orv-date: cannot write /dev/full: No space left on device\n":
            diffs.append("%s --output /dev/full: status %d, stderr %r" % (fmt, r.returncode,
                                                                      r.stderr))
        read_end, write_end = os.pipe()
        os.close(read_end)
        proc = subprocess.run([BINARY, *args], stdout=write_end, stderr=subprocess.PIPE, text=True)
        os.close(write_end)
        if proc.returncode != 2 or proc.stderr != "orv-date: cannot write standard output: Broken pipe\n":
            diffs.append("%s into a closed pipe: status %d, stderr %r" % (fmt, proc.returncode,
                                                                       proc.stderr))


def check_this_year(diffs):
    """A list without a year is the list of this year: the civil year of
    today, or with --hebrew its Hebrew year."""
    for _ in range(2):  # once more should the day change between the runs
        today = run(["--format", "tsv"]).stdout.splitlines()[1].split("\t")
        civil, hebrew = today[0][:4].lstrip("0"), today[2].split()[-1]
        cases = [(args, args + [civil]) for args in (["--days"], ["--holidays", "--all"],
                                                      ["--readings"], ["--molads"])]
        cases.append((["--holidays", "--hebrew"], ["--holidays", "--hebrew", hebrew]))
        wrong = ["%s: not the list of %s" % (" ".join(bare), given[-1]) for bare, given in cases
                 if run(bare).stdout != run(given).stdout]
        if not wrong:
            return
    diffs.extend(wrong)


def main():
    diffs = []
    for switch in ("--help", "--version"):
        r = run([switch])
        if r.returncode != 0 or r.stderr or not r.stdout.startswith(
                "Usage: orv-date" if switch == "--help" else "orv-date "):
            diffs.append("%s: status %d, stderr %r" % (switch, r.returncode, r.stderr))
    version = run(["--version"]).stdout
    if version != "orv-date %s\n" % os.environ["ORV_VERSION"]:
        diffs.append("--version: %r" % version)
    if "proleptic Gregorian" not in run(["--help"]).stdout:
        diffs.append("--help does not say the calendar is proleptic Gregorian")

    for args, why in ERRORS:
        r = run(args)
        lines = r.stderr.splitlines()
        if r.returncode != 2 or r.stdout or len(lines) != 1 or not lines[0].startswith(
                "orv-date: ") or any(c < " " or c == "\x7f" for c in lines[0]):
            diffs.append("%s (%s): status %d, stdout %r, stderr %r" % (
                " ".join(args), why, r.returncode, r.stdout[:60], r.stderr))

    with tempfile.TemporaryDirectory() as work:
        out = os.path.join(work, "out.tsv")
        with open(out, "w") as f:
            f.write("kept\n")
        run(["--holidays", "0", "--output", out])
        if open(out).read() != "kept\n":
            diffs.append("--output: a failed run changed the file")
        run(["--holidays", "2026", "--format", "tsv", "--output", out])
        if open(out).read() != run(["--holidays", "2026", "--format", "tsv"]).stdout:
            diffs.append("--output: the file is not the whole output")
        if sorted(os.listdir(work)) != ["out.tsv"]:
            diffs.append("--output left files behind: %s" % os.listdir(work))
        os.chmod(out, 0o600)
        run(["2026-12-20", "--output", out])
        if os.stat(out).st_mode & 0o777 != 0o600:
            diffs.append("--output changed the mode of the file it replaced")
    with tempfile.TemporaryDirectory() as work:
        # /dev/stdout when standard output is a file: the file gets the line
        # and /dev/stdout stays the link it was.
        out = os.path.join(work, "line")
        with open(out, "w") as f:
            r = run(["2026-12-20", "--output", "/dev/stdout"], stdout=f)
        if r.returncode != 0 or not open(out).read().startswith("2026-12-20") or \
                not os.path.islink("/dev/stdout"):
            diffs.append("--output /dev/stdout to a file: status %d, %r" % (r.returncode,
                                                                           r.stderr))
    through = run(["2026-12-20", "--output", "/dev/stdout"])
    if through.returncode != 0 or not through.stdout.startswith("2026-12-20"):
        diffs.append("--output /dev/stdout: status %d, %r" % (through.returncode,
                                                            through.stderr))
    for args in (["--days", "2026"], ["--help"], ["--version"]):
        with open("/dev/full", "w") as full:
            r = run(args, stdout=full)
        if r.returncode != 2 or \
                r.stderr != "orv-date: cannot write standard output: No space left on device\n":
            diffs.append("%s > /dev/full: status %d, stderr %r" % (" ".join(args), r.returncode,
                                                                    r.stderr))

    env = {k: v for k, v in os.environ.items() if k != "NO_COLOR"}
    env["TERM"] = "xterm"
    coloured = on_terminal(["2026-12-20"], env)
    plain = on_terminal(["2026-12-20"], dict(env, NO_COLOR="1"))
    piped = run(["2026-12-20"], env=env).stdout
    dumb = on_terminal(["2026-12-20"], dict(env, TERM="dumb"))
    if "\x1b[" not in coloured or "\x1b[" in plain or "\x1b[" in piped or "\x1b[" in dumb:
        diffs.append("colour: terminal %r, NO_COLOR %r, pipe %r, TERM=dumb %r" % (
            coloured, plain, piped, dumb))

    before = datetime.date.today().isoformat()
    line = run([]).stdout
    if not line.startswith((before, datetime.date.today().isoformat())):
        diffs.append("no date: %r is not today (%s)" % (line, before))
    he = run(["--lang", "he", "2026-12-20"]).stdout
    if "י׳ טבת תשפ״ז" not in he or "יום א׳" not in he or "עשרה בטבת" not in he:
        diffs.append("--lang he: %r" % he)
    # 22 Nissan 5786: the eighth day of Pesach in the diaspora, a weekday in
    # Israel; the seventh of the Omer, named with --omer alone.
    diaspora, israel = run(["2026-04-09"]).stdout, run(["--israel", "2026-04-09"]).stdout
    omer = run(["--omer", "2026-04-09"]).stdout
    if "  Pesach, day 8 of 8  " not in diaspora or "Pesach" in israel or \
            "(israel)" not in israel or "Omer" in diaspora or "Today is 7 days" not in omer:
        diffs.append("22 Nissan 5786: %r, in Israel %r, with --omer %r" % (diaspora, israel, omer))

    for args in LISTS:
        for fmt in ("text", "tsv"):
            lines = run(args + ["--format", fmt]).stdout.splitlines()[1:]
            bad = [l for l in lines if not re.match(r"\d{4}-\d{2}-\d{2}(\s|$)", l)]
            if not lines or bad:
                diffs.append("%s --format %s: %d lines, e.g. %r" % (" ".join(args), fmt,
                                                                   len(lines), bad[:1]))
        doc = json.loads(run(args + ["--format", "json"]).stdout)
        want = "israel" if "--israel" in args else "diaspora"
        if doc["observance"] != want or doc["calendar"] != "proleptic Gregorian" or not all(
                e["observance"] == want for e in doc["entries"]):
            diffs.append("%s --format json: observance %r" % (" ".join(args), doc["observance"]))
    text = run(["--holidays", "--israel", "2026"]).stdout
    if "Israel observance" not in text.splitlines()[0]:
        diffs.append("the text list's title does not name the observance: %r" % text[:80])
    check_this_year(diffs)
    check_failed_writes(diffs)
    check_whole_range(diffs)
    report(diffs, "%d error cases, help, version, output file, colour, %d lists, this year's "
           "lists, failed writes and the whole range" % (len(ERRORS), len(LISTS)))


if __name__ == "__main__":
    main()
