"""orv-date's --yahrzeit and --birthday on the command line: a wrong request
is one line on standard error with status 2 and nothing on standard output;
a list of civil years is one line an anniversary beginning with its civil
date, the same entries in every format; with no year, the next one from
today is the first not before today of the list of this civil year and the
two after it."""

import datetime
import json
import os
import subprocess
import sys

BINARY = os.path.join(os.environ.get("ORV_BINARY_DIR", "build"), "date", "orv-date")

ERRORS = [
    (["--yahrzeit"], "no date"),
    (["--yahrzeit", "2017-02-30"], "no such day"),
    (["--birthday", "17-03-08"], "a date not written YYYY-MM-DD"),
    (["--yahrzeit", "2017-03-08", "x"], "a year that is no number"),
    (["--yahrzeit", "2017-03-08", "2030", "2020"], "a backward range"),
    (["--birthday", "2017-03-08", "2020..2019"], "a backward range in one word"),
    (["--yahrzeit", "2017-03-08", "1", "2", "3"], "three years"),
    (["--yahrzeit", "2017-03-08", "10000"], "a year past the range"),
    (["--yahrzeit", "2017-03-08", "--hebrew", "5790"], "Hebrew years"),
    (["--yahrzeit", "2017-03-08", "--birthday", "2017-03-08"], "two at once"),
    (["--birthday", "2017-03-08", "--bar-mitzva", "2017-03-08"], "a birthday and a bar mitzva"),
    (["--yahrzeit", "2017-03-08", "--holidays"], "a yahrzeit and a list"),
    (["--yahrzeit", "2017-03-08", "--city", "London"], "a place"),
    (["--birthday", "2017-03-08", "--all"], "kinds of day"),
    (["--birthday", "9999-12-31"], "the next birthday past 9999"),
]


def run(*args):
    return subprocess.run([BINARY, *args], capture_output=True, text=True)


def check_errors(diffs):
    for args, why in ERRORS:
        r = run(*args)
        lines = r.stderr.splitlines()
        if r.returncode != 2 or r.stdout or len(lines) != 1:
            diffs.append("%s (%s): status %d, %d lines on stderr, stdout %r" % (
                " ".join(args), why, r.returncode, len(lines), r.stdout[:60]))
    # --after-sunset alone names every option it applies to.
    r = run("--after-sunset")
    if r.returncode != 2 or "--yahrzeit" not in r.stderr or "--birthday" not in r.stderr:
        diffs.append("--after-sunset alone: %r" % r.stderr)


def check_formats(diffs):
    # 10 Tevet 5771: twice in 2012, never in 2011; after sunset on 29 Cheshvan
    # 5760 a death on its 30th.
    for args, dates in [
            (["--yahrzeit", "2010-12-17", "2011..2013"], ["2012-01-05", "2012-12-23", "2013-12-13"]),
            (["--yahrzeit", "1999-11-08", "--after-sunset", "2017", "2018"],
             ["2017-11-18", "2018-11-08"]),
            (["--birthday", "2019-03-07", "2020", "2022"], ["2020-03-26", "2021-03-14",
                                                           "2022-03-03"])]:
        text = run(*args).stdout.splitlines()
        tsv = run(*args, "--format", "tsv").stdout.splitlines()
        doc = json.loads(run(*args, "--format", "json").stdout)
        ics = run(*args, "--format", "ics").stdout
        he = run(*args, "--lang", "he", "--format", "json").stdout
        got = {
            "text": [line[:10] for line in text[1:]],
            "tsv": [line.split("\t")[0] for line in tsv[1:]],
            "json": [e["date"] for e in doc["entries"]],
            "ics": [line.split(":")[1].strip() for line in ics.splitlines()
                    if line.startswith("DTSTART")],
        }
        compact = [d.replace("-", "") for d in dates]
        for fmt, listed in got.items():
            if listed != (compact if fmt == "ics" else dates):
                diffs.append("%s --format %s: %s, not %s" % (" ".join(args), fmt, listed, dates))
        columns = tsv[0].split("\t") if tsv else []
        for key in ("date", "hebrew_date", "kind", "years", "after_sunset", "rule", "rule_text"):
            if key not in columns:
                diffs.append("%s --format tsv: no column %s" % (" ".join(args), key))
        rules = [e["rule"] for e in json.loads(he)["entries"]]
        if rules != [e["rule"] for e in doc["entries"]]:
            diffs.append("%s: the rules differ in Hebrew: %s" % (" ".join(args), rules))
        if not any("\u05d0" <= ch <= "\u05ea" for e in json.loads(he)["entries"]
                   for ch in e["rule_text"]):
            diffs.append("%s --lang he: the rule is not in Hebrew" % " ".join(args))
    # Each line of the text names the rule in a sentence.
    line = run("--yahrzeit", "2019-03-07", "2020").stdout.splitlines()[1]
    if "30 Shvat" not in line or "died on 30 Adar I" not in line:
        diffs.append("the text line of a 30 Adar I yahrzeit: %r" % line)


def check_next(diffs):
    for _ in range(2):  # once more should the day change between the runs
        wrong = []
        today = run("--format", "tsv").stdout.splitlines()[1].split("\t")[0]
        year = int(today[:4])
        for args in (["--yahrzeit", "2010-12-17"], ["--birthday", "1999-11-09", "--after-sunset"],
                     ["--yahrzeit", "2019-03-07"]):
            listed = [e for e in json.loads(run(*args, str(year), str(year + 2), "--format",
                                                "json").stdout)["entries"]
                      if e["date"] >= today]
            nxt = json.loads(run(*args, "--format", "json").stdout)["entries"]
            if not listed or nxt != listed[:1]:
                wrong.append("%s on %s: next %s, not %s" % (
                    " ".join(args), today, nxt and nxt[0]["date"], listed and listed[0]["date"]))
        if not wrong:
            return
    diffs.extend(wrong)


def main():
    diffs = []
    check_errors(diffs)
    check_formats(diffs)
    check_next(diffs)
    if diffs:
        raise SystemExit("%d faults:\n%s" % (len(diffs), "\n".join(diffs)))
    print("ok: %d wrong requests, the formats of 3 lists and the next one from today"
          % (len(ERRORS) + 1))


if __name__ == "__main__":
    main()
