"""orv-date's bar and bat mitzva dates against an independent peer, the npm
package @hebcal/core (its getBirthdayOrAnniversary, run under node).

The births: every Hebrew date that a later year may lack or have twice
(30 Cheshvan, 30 Kislev, the days of Adar, Adar I and Adar II, 29 and 30 of
the months around them) in the years 5600..5800, and every ninth day of
1940..2030; bar mitzva (13) and bat mitzva (12), before and after sunset.
@hebcal/core is installed into the build tree with npm when it is missing;
the check is skipped, with a line saying so, only when npm cannot fetch it."""

import concurrent.futures
import datetime
import json
import os
import subprocess
import sys

try:
    from pyluach import dates
except ImportError as error:  # the peer cannot be had: a skip, not a failure
    print(f"SKIP: pyluach cannot be imported ({error}); Debian's python3-pyluach holds it")
    sys.exit(0)

from date_peers import BINARY, report
from node_peers import install_node_packages, node_script

NODE_DIR = os.path.join(os.environ.get("ORV_BINARY_DIR", "build"), "date-node")
SCRIPT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "peers", "birthdays.mjs")


def skip(why):
    print("SKIP: " + why)
    sys.exit(0)


def install_peer():
    why = install_node_packages(NODE_DIR, ["@hebcal/core"])
    if why:
        skip(why)


def births():
    out = set()
    for y in range(5600, 5801):
        leap = (7 * y + 1) % 19 < 7
        months = [8, 9, 12] + ([13] if leap else []) + [11, 1]
        for m in months:
            for d in (1, 14, 15, 29, 30):
                try:
                    g = dates.HebrewDate(y, m, d).to_greg()
                except ValueError:
                    continue  # a 30th the year lacks
                out.add(datetime.date(g.year, g.month, g.day))
    day = datetime.date(1940, 1, 1)
    while day.year <= 2030:
        out.add(day)
        day += datetime.timedelta(days=9)
    return sorted(out)


def ours(case):
    birth, evening, age = case
    args = [BINARY, "--bar-mitzva" if age == 13 else "--bat-mitzva", birth.isoformat(),
            "--format", "json"] + (["--after-sunset"] if evening else [])
    run = subprocess.run(args, capture_output=True, text=True)
    if run.returncode != 0:
        return case, None, run.stderr.strip()
    entry = json.loads(run.stdout)["entries"][0]
    return case, entry["date"], entry["rule"]


def main():
    install_peer()
    cases = []
    for i, b in enumerate(births()):
        cases.append((b, False, 13))
        if i % 3 == 0:
            cases.append((b, True, 13))
        if i % 4 == 1:
            cases.append((b, False, 12))
    text = "".join("%s %d %d\n" % (b.isoformat(), int(e), a) for b, e, a in cases)
    # An ES module finds its packages from where it lies: run a copy beside them.
    script = os.path.join(NODE_DIR, "birthdays.mjs")
    node_script(NODE_DIR, SCRIPT)
    peer = subprocess.run(["node", script], input=text, capture_output=True, text=True)
    if peer.returncode != 0:
        raise SystemExit("node: " + peer.stderr)
    theirs = {}
    for line in peer.stdout.splitlines():
        b, e, a, date, hebrew = line.split(" ", 4)
        theirs[(datetime.date.fromisoformat(b), e == "1", int(a))] = (date, hebrew)
    diffs = []
    rules = {}
    with concurrent.futures.ThreadPoolExecutor(max_workers=8) as pool:
        for case, date, rule in pool.map(ours, cases):
            rules[rule] = rules.get(rule, 0) + 1
            want = theirs.get(case)
            if want is None or date != want[0]:
                diffs.append("%s%s, age %d: orv-date %s (%s), @hebcal/core %s" % (
                    case[0], " after sunset" if case[1] else "", case[2], date, rule,
                    want and " ".join(want)))
    report(diffs, "%d bar and bat mitzva dates against @hebcal/core (rules applied: %s)"
           % (len(cases), ", ".join("%s %d" % kv for kv in sorted(rules.items()))))


if __name__ == "__main__":
    main()
