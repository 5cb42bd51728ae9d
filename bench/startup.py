#!/usr/bin/python3
"""Start-up to the first complete frame of `orv -u` in a pseudo-terminal
(median over runs), beside `hcal` printing a month in the same run; the
program's resident memory (RSS and PSS) at the command loop; and the bytes
sent to the terminal for one arrow key.

Its times include pexpect's fork of this interpreter, libfaketime preloaded
into both and a /bin/sh in front of hcal: a quick look, not the comparison;
bench/compare.py spawns both programs the same cheap way and is the one to
quote.

Usage: /usr/bin/python3 bench/startup.py [path/to/orv] [runs]
(default: $ORV_BINARY_DIR/orv or build/release/orv, 15 runs).
"""
import os
import shutil
import statistics
import sys
import time

import pexpect
import pyte

FAKETIME_LIB = "/usr/lib/x86_64-linux-gnu/faketime/libfaketime.so.1"


def program_path():
    if len(sys.argv) > 1:
        return sys.argv[1]
    build = os.environ.get("ORV_BINARY_DIR", "build/release")
    return os.path.join(build, "orv")


def env():
    e = dict(os.environ, TERM="xterm-256color", LANG="C.UTF-8", LC_ALL="C.UTF-8")
    if os.path.exists(FAKETIME_LIB):
        e.update(LD_PRELOAD=FAKETIME_LIB, FAKETIME="@2024-10-03 10:00:00")
    return e


class Pty:
    def __init__(self, argv):
        self.screen = pyte.Screen(80, 25)
        self.stream = pyte.ByteStream(self.screen)
        self.bytes = 0
        self.child = pexpect.spawn(argv[0], argv[1:], env=env(), dimensions=(25, 80))

    def read(self, timeout):
        try:
            data = self.child.read_nonblocking(65536, timeout=timeout)
        except (pexpect.TIMEOUT, pexpect.EOF):
            return 0
        self.bytes += len(data)
        self.stream.feed(data)
        return len(data)

    def until(self, condition, limit=10.0):
        deadline = time.monotonic() + limit
        while not condition():
            if time.monotonic() > deadline:
                raise RuntimeError("screen never reached the expected state")
            self.read(0.005)

    def drain(self, quiet=0.2):
        while self.read(quiet):
            pass


def frame_complete(screen):
    lines = screen.display
    # Title, header, weekday names, last grid row and the bottom border.
    return ("Orvanel (press F1 for menu)" in lines[0] and "Oct" in lines[1]
            and "Wednesday" in lines[4] and lines[22].strip().endswith("\u2551")
            and "8" in lines[22] and lines[24].startswith("\u255a"))


def time_orv(path):
    start = time.perf_counter()
    p = Pty([path, "-u"])
    p.until(lambda: frame_complete(p.screen))
    elapsed = time.perf_counter() - start
    return elapsed, p


def time_hcal():
    # In a pseudo-terminal too, so that both pay the same spawn; its alerts
    # about the missing time zone go to /dev/null.
    start = time.perf_counter()
    p = Pty(["/bin/sh", "-c", "exec hcal 2>/dev/null"])
    p.child.expect(pexpect.EOF)
    elapsed = time.perf_counter() - start
    p.child.close()
    return elapsed


def rss_kib(pid, field="VmRSS:", source="status"):
    with open("/proc/%d/%s" % (pid, source)) as f:
        for line in f:
            if line.startswith(field):
                return int(line.split()[1])
    return 0


def pss_kib(pid):
    """The process's proportional share of its resident pages."""
    return rss_kib(pid, "Pss:", "smaps_rollup")


def main():
    path = program_path()
    runs = int(sys.argv[2]) if len(sys.argv) > 2 else 15
    if not os.access(path, os.X_OK):
        sys.exit("no program at " + path)
    have_hcal = shutil.which("hcal") is not None

    orv_times, hcal_times = [], []
    first_frame_bytes = rss = pss = arrow_bytes = None
    for i in range(runs):
        elapsed, p = time_orv(path)
        orv_times.append(elapsed)
        if i == 0:
            p.drain()
            first_frame_bytes = p.bytes
            rss = rss_kib(p.child.pid)
            pss = pss_kib(p.child.pid)
            before = p.bytes
            p.child.send(b"\x1bOC")  # Right in application keypad mode
            p.until(lambda: "Nov" in p.screen.display[1])
            p.drain()
            arrow_bytes = p.bytes - before
        p.child.send(b"\x1b[21~")  # F10
        p.child.expect(pexpect.EOF)
        p.child.close()
        if have_hcal:
            hcal_times.append(time_hcal())

    ms = lambda xs: "%.1f ms" % (1000 * statistics.median(xs))
    print("runs: %d" % runs)
    print("orv -u, spawn to first complete frame (median): " + ms(orv_times))
    if have_hcal:
        print("hcal printing a month, spawn to exit (median): " + ms(hcal_times))
    else:
        print("hcal: not installed")
    print("orv resident memory at the command loop: VmRSS %d KiB, PSS %d KiB" % (rss, pss))
    print("bytes sent for the first frame: %d" % first_frame_bytes)
    print("bytes sent for one Right arrow (October to November): %d" % arrow_bytes)


if __name__ == "__main__":
    main()
