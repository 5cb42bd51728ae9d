"""orv-date's marked days of every civil year 1900..2200, in the diaspora
and in Israel, against Debian's hebcal 4.31 and @hebcal/core 6.9.3 (with
@hebcal/learning for the Daf Yomi, run under node).

Every event a peer gives goes through one table (MARKS in marked_names.py,
shared with the other checks against hebcal: the peer's name -> our
identity, day number and kind) into a set of marks keyed by (date, id). A
mark holds its day n of m and its kind, and a value where it carries one:
the month of a new moon or a molad, the count of the Omer, the page of the
Daf Yomi, the name of the reading. Where the two peers differ, RULES says
whose day we keep; a difference between them that no rule explains, or a rule that explains
none, fails the check, so the table stays true to the peers it was written
against. orv-date's list (`--holidays --all`) must then be exactly the marks
so resolved; its default list (`--holidays`) exactly the default kinds
(each peer run without readings, Omer, Daf Yomi and molad); and
`--no-modern` the default list without its modern days.

Each peer runs once per observance over the whole range, all runs at once.
@hebcal/core is installed into the build tree with npm when missing; a peer
that cannot be had is a SKIP line, as is an orv-date whose holiday list does
not yet give the marks by identity."""

import collections
import concurrent.futures
import os
import shutil
import subprocess
import sys

from date_peers import BINARY, report
from node_peers import install_node_packages, node_script
from marked_names import (DAF_YOMI, DEFAULT_KINDS, compare, core_kind, our_marks, peer_marks,
                          resolve)

FIRST, LAST = 1900, 2200
NODE_DIR = os.path.join(os.environ.get("ORV_BINARY_DIR", "build"), "date-node-marks")
NODE_PACKAGES = ["@hebcal/core@6.9.3", "@hebcal/learning@6.11.3"]
SCRIPT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "peers", "marked_days.mjs")
OBSERVANCES = ("diaspora", "israel")


def skip(why):
    print("SKIP: " + why)
    sys.exit(0)


def install_core():
    """node with @hebcal/core and @hebcal/learning, or the reason there is none."""
    return install_node_packages(NODE_DIR, NODE_PACKAGES)


def core_events():
    """{observance: [(date, name, kind)]} from @hebcal/core."""
    # An ES module finds its packages from where it lies: run a copy beside them.
    script = os.path.join(NODE_DIR, "marked_days.mjs")
    node_script(NODE_DIR, SCRIPT)
    run = subprocess.run(["node", script, str(FIRST), str(LAST)], capture_output=True,
                         text=True)
    if run.returncode != 0:
        raise SystemExit("node: " + run.stderr)
    out = {o: [] for o in OBSERVANCES}
    for line in run.stdout.splitlines():
        observance, date, name, flags, categories = line.split("\t")
        flags = int(flags)
        if flags & DAF_YOMI:
            name = "Daf Yomi: " + name  # its description is the page alone
        out[observance].append((date, name, core_kind(flags, categories)))
    return out


def hebcal_events(israel, default):
    """[(date, name, None)] from hebcal over the range, with or without the
    readings, Omer, Daf Yomi and molad."""
    args = ["hebcal", "-g", *(["-i"] if israel else []),
            *([] if default else ["-s", "-o", "-F", "-M"]), "--years", str(LAST - FIRST + 1),
            str(FIRST)]
    out = subprocess.run(args, check=True, capture_output=True, text=True).stdout
    return [(*line.split(" ", 1), None) for line in out.splitlines()]


def orv_rows(*args):
    """(header columns, rows as dicts) of orv-date's TSV list, or the error."""
    run = subprocess.run([BINARY, *args, "--format", "tsv"], capture_output=True, text=True)
    if run.returncode != 0:
        return None, "orv-date %s: %s" % (" ".join(args), run.stderr.strip())
    lines = run.stdout.splitlines()
    columns = lines[0].split("\t") if lines else []
    return columns, [dict(zip(columns, line.split("\t"))) for line in lines[1:]]


def main():
    years = [str(FIRST), str(LAST)]
    with concurrent.futures.ThreadPoolExecutor(max_workers=12) as pool:
        why_no_core = install_core()
        if why_no_core:
            skip(why_no_core)
        if not shutil.which("hebcal"):
            skip("hebcal is not installed")
        core_run = pool.submit(core_events)
        hebcal_runs = {(o, default): pool.submit(hebcal_events, o == "israel", default)
                       for o in OBSERVANCES for default in (False, True)}
        lists = {}
        for o in OBSERVANCES:
            israel = ["--israel"] if o == "israel" else []
            for name, args in (("all", ["--all"]), ("default", []),
                               ("no-modern", ["--no-modern"])):
                lists[(o, name)] = pool.submit(orv_rows, "--holidays", *args, *israel, *years)
        core_all = core_run.result()
        hebcal_all = {key: run.result() for key, run in hebcal_runs.items()}
        lists = {key: run.result() for key, run in lists.items()}

    # The peers against each other through the table: every difference
    # covered by a rule, every rule used.
    diffs = []
    kept = {}
    peers = {}
    for o in OBSERVANCES:
        core = peer_marks(core_all[o], diffs, "@hebcal/core " + o)
        # @hebcal/core's default calendar: its events but the readings,
        # Omer, Daf Yomi and molad.
        core_default = {k: v for k, v in core.items() if v[2] in DEFAULT_KINDS}
        hebcal = peer_marks(hebcal_all[(o, False)], diffs, "hebcal " + o)
        hebcal_default = peer_marks(hebcal_all[(o, True)], diffs, "hebcal default " + o)
        kept[(o, "all")], used = resolve(core, hebcal, o, diffs)
        kept[(o, "default")], _ = resolve(core_default, hebcal_default, o + " default", diffs)
        peers[(o, "all")] = (core, hebcal)
        peers[(o, "default")] = (core_default, hebcal_default)
        print("%s: %d marks kept; rules applied: %s" % (
            o, len(kept[(o, "all")]), ", ".join("%d %s" % (n, what.split(" (")[0])
                                                for what, n in used.items())))
    report(diffs, "@hebcal/core against hebcal 4.31, %d..%d, both observances: the peers "
           "differ only where the rules say" % (FIRST, LAST))

    for key, (columns, rows) in lists.items():
        if columns is None:
            skip("orv-date does not take this list yet: " + rows)
        missing = {"date", "id", "kind", "day", "days", "month", "observance"} - set(columns)
        if missing:
            skip("orv-date's holiday list has no %s column yet" % ", ".join(sorted(missing)))
    failed = []

    def check(diffs, what):
        try:
            report(diffs, what)
        except SystemExit as e:
            print(e)
            failed.append(what)

    for o in OBSERVANCES:
        for name in ("all", "default"):
            diffs = []
            ours = our_marks(lists[(o, name)][1], o, diffs)
            core, hebcal = peers[(o, name)]
            compare(ours, kept[(o, name)], [("@hebcal/core", core), ("hebcal", hebcal)],
                    "%s %s" % (o, name), diffs)
            check(diffs, "orv-date --holidays%s, %d..%d, %s: %d marks as the peers give them" % (
                " --all" if name == "all" else "", FIRST, LAST, o, len(ours)))
        default_rows = lists[(o, "default")][1]
        without = [r for r in default_rows if r["kind"] != "modern"]
        no_modern = lists[(o, "no-modern")][1]
        diffs = []
        if without != no_modern:
            left = collections.Counter(tuple(sorted(r.items())) for r in without)
            right = collections.Counter(tuple(sorted(r.items())) for r in no_modern)
            for sort, rows in (("lacks", left - right), ("adds", right - left)):
                by_id = collections.defaultdict(list)
                for row in rows.elements():
                    by_id[dict(row)["id"]].append(dict(row)["date"])
                diffs += ["%s: --no-modern %s %s, %d rows, e.g. %s" % (
                    o, sort, mark, len(dates), ", ".join(sorted(dates)[:3]))
                    for mark, dates in sorted(by_id.items())]
            if not diffs:
                diffs.append("%s: --no-modern lists the default rows in another order" % o)
        check(diffs, "orv-date --holidays --no-modern, %s: the default list without its %d "
              "modern days" % (o, len(default_rows) - len(without)))
    if failed:
        sys.exit("%d of the checks failed" % len(failed))

if __name__ == "__main__":
    main()
