"""Shared helpers of the Daf Yomi and Omer checks: running orv-date's lists of
one kind (skipping when orv-date has no --kinds), and @hebcal/core with
@hebcal/learning under node, installed into the build tree with npm."""

import os
import subprocess
import sys

from date_peers import BINARY
from node_peers import install_node_packages, node_script

NODE_DIR = os.path.join(os.environ.get("ORV_BINARY_DIR", "build"), "date-node-learning")
PEER_SCRIPTS = os.path.join(os.path.dirname(os.path.abspath(__file__)), "peers")
NODE_PACKAGES = ["@hebcal/core", "@hebcal/learning"]


def skip(why):
    print("SKIP: " + why)
    sys.exit(0)


def orv_rows(*args):
    """Rows (dicts by column name) of an orv-date TSV output; a SKIP when
    orv-date rejects one of its options as unknown."""
    run = subprocess.run([BINARY, *args, "--format", "tsv"], capture_output=True, text=True)
    if run.returncode != 0:
        for option in ("--kinds", "--daf-yomi"):
            if option in args and option in run.stderr:
                skip("orv-date rejects %s: %s" % (option, run.stderr.strip()))
        raise SystemExit("orv-date %s: status %d: %s" % (" ".join(args), run.returncode,
                                                        run.stderr.strip()))
    lines = run.stdout.splitlines()
    if not lines:
        raise SystemExit("orv-date %s: no header line" % " ".join(args))
    columns = lines[0].split("\t")
    return [dict(zip(columns, line.split("\t"))) for line in lines[1:]]


def missing_columns(rows, columns):
    """The columns of `columns` the first row lacks (none when no rows)."""
    return [c for c in columns if rows and c not in rows[0]]


def node_peers_or_none():
    """Installs @hebcal/core and @hebcal/learning when missing; None when they
    are had, else the reason they cannot be."""
    return install_node_packages(NODE_DIR, NODE_PACKAGES)


def run_node(script, *args):
    """Standard output of peers/`script` run under node beside the packages
    (an ES module finds its packages from where it lies)."""
    copy = os.path.join(NODE_DIR, script)
    node_script(NODE_DIR, os.path.join(PEER_SCRIPTS, script))
    run = subprocess.run(["node", copy, *map(str, args)], capture_output=True, text=True)
    if run.returncode != 0:
        raise SystemExit("node %s: %s" % (script, run.stderr))
    return run.stdout
