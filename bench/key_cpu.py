#!/usr/bin/python3
"""The CPU of an arrow key: orv against a plain writer of the same bytes.

orv -u runs in a pseudo-terminal of 80 x 25 (xterm-256color) and gets arrow
keys 20 at a time, Right then Left, while its output is read, as
bench/compare.py measures it. Its replies to 50 Right and 50 Left keys are
recorded first, one key at a time; the plain writer (bench/plain_writer.c,
built here with cc -O2) then gets the same keys and answers each with the
next recorded reply, one write a key. For both: the CPU per key (user and
kernel) from /proc/PID/stat as compare.py reads it, and from
/proc/PID/schedstat (nanoseconds on the CPU), and the bytes per key; the
rounds alternate between the two programs.

    /usr/bin/python3 bench/key_cpu.py [ORV ...] [--keys N] [--rounds N]

Several orv builds may be given (e.g. a build before a change and after);
each is measured against its own replies. Figures vary with the machine and
its load: this is not a test.
"""
import argparse
import os
import statistics
import struct
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import compare  # noqa: E402

RECORDED = 50


def cpu(pid):
    with open("/proc/%d/schedstat" % pid) as f:
        ns = int(f.read().split()[0])
    return compare.cpu_seconds(pid), ns / 1e9


def record(orv):
    """orv's first frame and its replies to RECORDED Right, then Left keys."""
    c = compare.Child([orv, "-u"])
    replies = [c.drain(0.4)]
    for key in [compare.RIGHT] * RECORDED + [compare.LEFT] * RECORDED:
        c.send(key)
        replies.append(c.drain(0.05))
    c.send(compare.ALT_0)
    c.wait()
    return replies


def run(argv, keys):
    """(stat seconds, schedstat seconds, bytes read) for `keys` keys."""
    c = compare.Child(argv)
    c.drain(0.3)
    before = cpu(c.pid)
    got = 0
    sent = 0
    for key in (compare.RIGHT, compare.LEFT):
        for _ in range(keys // 2 // 20):
            c.send(key * 20)
            sent += 20
            while (data := c.read(0)) is not None:
                got += len(data)
    while (data := c.read(0.3)) is not None:
        got += len(data)
    after = cpu(c.pid)
    c.send(compare.ALT_0)
    c.wait()
    return after[0] - before[0], after[1] - before[1], got, sent


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("orv", nargs="*")
    parser.add_argument("--keys", type=int, default=4000)
    parser.add_argument("--rounds", type=int, default=5)
    args = parser.parse_args()
    builds = args.orv or [compare.program_path()]
    here = os.path.dirname(os.path.abspath(__file__))
    with tempfile.TemporaryDirectory() as tmp:
        writer = os.path.join(tmp, "plain_writer")
        subprocess.run(["cc", "-O2", "-o", writer, os.path.join(here, "plain_writer.c")],
                       check=True)
        files = []
        for i, orv in enumerate(builds):
            path = os.path.join(tmp, "replies%d" % i)
            replies = record(orv)
            with open(path, "wb") as f:
                for r in replies:
                    f.write(struct.pack("=I", len(r)) + r)
            files.append(path)
        results = {i: {"orv": [], "plain": []} for i in range(len(builds))}
        for _ in range(args.rounds):
            for i, orv in enumerate(builds):
                results[i]["orv"].append(run([orv, "-u"], args.keys))
                results[i]["plain"].append(run([writer, files[i]], args.keys))
    print("%d keys a run, %d rounds, medians; load average %.1f" % (
        args.keys, args.rounds, os.getloadavg()[0]))
    for i, orv in enumerate(builds):
        rows = {}
        for who in ("orv", "plain"):
            runs = results[i][who]
            rows[who] = (statistics.median(r[0] / r[3] * 1e6 for r in runs),
                         statistics.median(r[1] / r[3] * 1e6 for r in runs),
                         statistics.median(r[2] / r[3] for r in runs))
        o, p = rows["orv"], rows["plain"]
        print("%s" % orv)
        print("  orv          %6.1f us a key (stat), %6.1f us (schedstat), %5.0f bytes a key" % o)
        print("  plain writer %6.1f us a key (stat), %6.1f us (schedstat), %5.0f bytes a key" % p)
        # /proc/PID/stat counts in clock ticks (10 ms): a run of the plain
        # writer may show none.
        stat_ratio = "%6.2f" % (o[0] / p[0]) if p[0] > 0 else "   n/a"
        print("  ratio        %s (stat), %6.2f (schedstat)" % (stat_ratio, o[1] / p[1]))


if __name__ == "__main__":
    main()
