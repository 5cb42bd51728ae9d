"""Yahrzeits and Hebrew birthdays against two peers: the npm package
@hebcal/core (its HebrewCalendar.getYahrzeit and getBirthdayOrAnniversary,
run under node) for every death or birth date of 1900-01-01..2030-12-31,
before and after sunset, each in the 30 Hebrew years after its own; and
Debian's hebcal (-Y, a file of deaths) for every fifth of those dates, after
sunset on every other one (hebcal's file has no evening mark: the next civil
date stands for it). Our answers come from orv_anniversary_dump, which
computes them all in one run; the node peer runs in parallel chunks.

Any date where we and a peer differ fails the check. The peers' own
differences are counted too: hebcal -Y against getYahrzeit on the sample,
and getYahrzeit against getBirthdayOrAnniversary, which differ by the rules
that set a yahrzeit apart from a birthday. A table of the rules applied,
with what each peer said, is printed at the end."""

import collections
import concurrent.futures
import datetime
import os
import re
import shutil
import subprocess
import sys
import tempfile

try:
    from pyluach import dates
except ImportError as error:  # the peer cannot be had: a skip, not a failure
    print(f"SKIP: pyluach cannot be imported ({error}); Debian's python3-pyluach holds it")
    sys.exit(0)

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
from node_peers import install_node_packages, node_script  # noqa: E402

BUILD = os.environ.get("ORV_BINARY_DIR", "build")
DUMP = os.path.join(BUILD, "tests", "orv_anniversary_dump")
NODE_DIR = os.path.join(BUILD, "date-node")
SCRIPT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "peers", "anniversaries.mjs")
FIRST, LAST = datetime.date(1900, 1, 1), datetime.date(2030, 12, 31)
YEARS = 30
MAX_LISTED = 25


def skip(why):
    print("SKIP: " + why)
    sys.exit(0)


def queries():
    out = []
    day = FIRST
    while day <= LAST:
        out.append("%s 0\n%s 1\n" % (day.isoformat(), day.isoformat()))
        day += datetime.timedelta(days=1)
    return out


RULE = re.compile(r",[^ ]*")


def parse(text):
    """{(date, evening, kind): (event's Hebrew year, "civil dates", "rules")},
    the dates and the rules (ours alone have them) each one string, the
    words in the order of the years."""
    got = {}
    for line in text.splitlines():
        date, evening, kind, year, rest = line.split(" ", 4)
        got[(date, evening, kind)] = (int(year), RULE.sub("", rest),
                                      " ".join(r[1:] for r in RULE.findall(rest)))
    return got


def ours(lines):
    run = subprocess.run([DUMP, str(YEARS)], input="".join(lines).encode(), capture_output=True,
                         check=True)
    return parse(run.stdout.decode())


def node_peer(lines):
    script = os.path.join(NODE_DIR, "anniversaries.mjs")
    node_script(NODE_DIR, SCRIPT)
    chunks = min(8, os.cpu_count() or 1)
    size = (len(lines) + chunks - 1) // chunks

    def run(i):
        p = subprocess.run(["node", script, str(YEARS)], input="".join(lines[i:i + size]),
                           capture_output=True, text=True)
        if p.returncode != 0:
            raise SystemExit("node: " + p.stderr)
        return p.stdout

    with concurrent.futures.ThreadPoolExecutor(max_workers=chunks) as pool:
        return parse("".join(pool.map(run, range(0, len(lines), size))))


def new_years():
    cache = {}

    def of(year):
        if year not in cache:
            g = dates.HebrewDate(year, 7, 1).to_greg()
            cache[year] = datetime.date(g.year, g.month, g.day).isoformat()
        return cache[year]
    return of


def hebcal_sample_entries():
    """Every fifth date, after sunset on every other one: (date, evening,
    the civil date that hebcal is given)."""
    entries = []
    day, i = FIRST, 0
    while day <= LAST:
        if i % 5 == 0:
            evening = (i // 5) % 2
            entries.append((day.isoformat(), str(evening), day + datetime.timedelta(days=evening)))
        day += datetime.timedelta(days=1)
        i += 1
    return entries


def hebcal_run(entries):
    """hebcal -Y's dates of each entry (by its index), in every civil year
    that the 30 Hebrew years after the death can reach; None when hebcal is
    not installed."""
    if not shutil.which("hebcal"):
        return None
    with tempfile.NamedTemporaryFile("w", suffix=".txt") as f:
        f.write("".join("%d %d %d q%d\n" % (g.month, g.day, g.year, k)
                        for k, (_, _, g) in enumerate(entries)))
        f.flush()
        years = LAST.year + YEARS + 2 - (FIRST.year - 1) + 1
        run = subprocess.run(["hebcal", "-h", "-x", "-g", "-Y", f.name, "--years", str(years),
                              str(FIRST.year - 1)], capture_output=True, check=True)
    listed = collections.defaultdict(list)
    for line in run.stdout.decode().splitlines():
        date, tag = line.split(" ", 1)
        listed[int(tag[1:])].append(date)
    return listed


def hebcal_sample(entries, listed, mine):
    """{(date, evening): [hebcal -Y's civil dates in the 30 Hebrew years after
    the death's]}."""
    new_year = new_years()
    out = {}
    for k, (date, evening, _) in enumerate(entries):
        # From the first day of the year after the death's to the eve of the
        # 31st.
        year = mine[(date, evening, "y")][0]
        lo, hi = new_year(year + 1), new_year(year + YEARS + 1)
        out[(date, evening)] = sorted(d for d in listed[k] if lo <= d < hi)
    return out


def main():
    if not os.path.exists(DUMP):
        raise SystemExit("no %s: build the tests first" % DUMP)
    why = install_node_packages(NODE_DIR, ["@hebcal/core"])
    if why:
        skip(why)
    if not shutil.which("node"):
        skip("node is not installed")
    lines = queries()
    entries = hebcal_sample_entries()
    # The three programs run at once.
    with concurrent.futures.ThreadPoolExecutor(max_workers=3) as pool:
        mine_run = pool.submit(ours, lines)
        theirs_run = pool.submit(node_peer, lines)
        hebcal_listed = pool.submit(hebcal_run, entries)
        mine, theirs, listed = mine_run.result(), theirs_run.result(), hebcal_listed.result()
    sample = None if listed is None else hebcal_sample(entries, listed, mine)

    diffs = []
    count = collections.Counter()       # (kind, rule) -> anniversaries
    peers_apart = collections.Counter()  # rule -> getYahrzeit != getBirthdayOrAnniversary
    for key, (year, days, rules) in mine.items():
        date, evening, kind = key
        count.update((kind, r) for r in rules.split(" "))
        peer = theirs.get(key)
        if peer is None or days != peer[1]:
            want = peer[1].split(" ") if peer else [None] * YEARS
            for n, (day, rule) in enumerate(zip(days.split(" "), rules.split(" "))):
                if day != want[n]:
                    diffs.append("%s %s%s, Hebrew year %d: ours %s (%s), @hebcal/core %s" % (
                        "yahrzeit" if kind == "y" else "birthday", date,
                        " after sunset" if evening == "1" else "", year + n + 1, day, rule,
                        want[n]))
        other = theirs.get((date, evening, "b"))
        if kind == "y" and peer and other and peer[1] != other[1]:
            for y, b, rule in zip(peer[1].split(" "), other[1].split(" "), rules.split(" ")):
                if y != b:
                    peers_apart[rule] += 1

    hebcal_count = collections.Counter()
    hebcal_vs_core = 0
    if sample is not None:
        for (date, evening), listed in sample.items():
            year, days, rules = mine[(date, evening, "y")]
            days = days.split(" ")
            core = theirs[(date, evening, "y")][1].split(" ")
            hebcal_vs_core += len(set(core) ^ set(listed))
            hebcal_count.update(rules.split(" "))
            if listed != days:
                diffs.append("yahrzeit %s%s: hebcal -Y lists %d dates in the 30 years, ours "
                             "differ at %s" % (date, " after sunset" if evening == "1" else "",
                                               len(listed), sorted(set(days) ^ set(listed))[:3]))

    total = sum(count.values())
    print("%-28s %10s %10s %12s %14s" % ("rule", "yahrzeits", "birthdays", "hebcal -Y",
                                         "peers' y != b"))
    for rule in sorted({r for _, r in count}):
        print("%-28s %10d %10d %12s %14d" % (
            rule, count[("y", rule)], count[("b", rule)],
            hebcal_count[rule] if sample is not None else "-", peers_apart[rule]))
    print("%-28s %10d %10d %12s %14d" % (
        "all", sum(v for (k, _), v in count.items() if k == "y"),
        sum(v for (k, _), v in count.items() if k == "b"),
        sum(hebcal_count.values()) if sample is not None else "-", sum(peers_apart.values())))
    if sample is None:
        print("hebcal -Y left out: hebcal is not installed")
    else:
        print("hebcal -Y against @hebcal/core's getYahrzeit on the sample: %d differences"
              % hebcal_vs_core)
    if diffs:
        listed = "\n".join(diffs[:MAX_LISTED])
        more = "" if len(diffs) <= MAX_LISTED else "\n... and %d more" % (len(diffs) - MAX_LISTED)
        raise SystemExit("%d differences from the peers:\n%s%s" % (len(diffs), listed, more))
    print("ok: %d anniversaries of %d dates (before and after sunset) against @hebcal/core%s"
          % (total, len(lines), "" if sample is None else
             ", %d yahrzeits against hebcal -Y" % sum(hebcal_count.values())))


if __name__ == "__main__":
    main()
