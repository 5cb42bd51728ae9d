#!/usr/bin/env python3
"""The include graph between the source folders.

Reads every .h and .cpp of the program's folders (every folder that holds
sources, subfolders such as holidays/window counted apart, tests/, tools/
and bench/ left out) and prints one line per pair of folders where a file
of the first includes a header of the second ("folder/name.h" or
"folder/sub/name.h", as the sources write them), with the number of such
include lines; then the groups of folders that include each other, directly
or round a cycle. With --dot the graph is printed for Graphviz instead.

    tools/include_graph.py [--dot] [ROOT]

ROOT is the source tree (default: the one this script is in). Exits with 1
when some folders include each other, so that it can serve as a check.
"""

import argparse
import os
import re
import sys

INCLUDE = re.compile(r'^\s*#\s*include\s+"((?:[^"/]+/)+)[^"/]+"')
SKIPPED = {"build", "tests", "tools", "bench", "doc", "scripts"}


def source_folders(root):
    """Every folder below the root (outside SKIPPED) with a source file of its own."""
    for name in sorted(os.listdir(root)):
        path = os.path.join(root, name)
        if name.startswith(".") or name in SKIPPED or not os.path.isdir(path):
            continue
        for dirpath, dirnames, files in sorted(os.walk(path)):
            dirnames.sort()
            if any(f.endswith((".h", ".cpp")) for f in files):
                yield os.path.relpath(dirpath, root)


def edges_of(root, folders):
    edges = {}
    for folder in folders:
        path = os.path.join(root, folder)
        for f in sorted(os.listdir(path)):
            if not f.endswith((".h", ".cpp")):
                continue
            with open(os.path.join(path, f), encoding="utf-8", errors="replace") as src:
                for line in src:
                    m = INCLUDE.match(line)
                    target = m.group(1).rstrip("/") if m else None
                    if target and target != folder and target in folders:
                        key = (folder, target)
                        edges[key] = edges.get(key, 0) + 1
    return edges


def cycles_of(folders, edges):
    """Strongly connected groups of more than one folder (Tarjan)."""
    succ = {f: sorted(b for (a, b) in edges if a == f) for f in folders}
    index, low, stack, on_stack, groups = {}, {}, [], set(), []

    def visit(v):
        index[v] = low[v] = len(index)
        stack.append(v)
        on_stack.add(v)
        for w in succ[v]:
            if w not in index:
                visit(w)
                low[v] = min(low[v], low[w])
            elif w in on_stack:
                low[v] = min(low[v], index[w])
        if low[v] == index[v]:
            group = []
            while True:
                w = stack.pop()
                on_stack.discard(w)
                group.append(w)
                if w == v:
                    break
            if len(group) > 1:
                groups.append(sorted(group))

    for f in folders:
        if f not in index:
            visit(f)
    return sorted(groups)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--dot", action="store_true", help="print the graph for Graphviz")
    parser.add_argument("root", nargs="?",
                        default=os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
    args = parser.parse_args()
    folders = list(source_folders(args.root))
    edges = edges_of(args.root, set(folders))
    groups = cycles_of(folders, edges)
    if args.dot:
        print("digraph includes {")
        for (a, b), n in sorted(edges.items()):
            print(f'  "{a}" -> "{b}" [label="{n}"];')
        print("}")
    else:
        for (a, b), n in sorted(edges.items()):
            both = " (both ways)" if (b, a) in edges else ""
            print(f"{a} -> {b}  {n}{both}")
        for g in groups:
            print("include each other: " + ", ".join(g))
        if not groups:
            print("no folders include each other")
    return 1 if groups else 0


if __name__ == "__main__":
    sys.exit(main())
