#!/usr/bin/python3
"""Orvanel beside hcal (Debian's hdate, which prints one month), in one run,
alternating between the two programs:

- start-up: from spawn until the bytes of the first complete frame of
  `orv -u` have arrived in a pseudo-terminal, against hcal's whole run in the
  same kind of pseudo-terminal (median and spread over the runs);
- one arrow key: the CPU time of the orv process per key (/proc/PID/stat)
  and the bytes sent to the terminal per month step in the civil-month and
  the Hebrew-month view, against a full repaint (the first frame, and a
  repaint forced by SIGCONT);
- resident memory: VmRSS and VmHWM of orv at its key wait, and the peak
  resident size of both programs as /usr/bin/time reports it (a wait4 of
  our own would count this interpreter's pages from before the exec).

Usage: /usr/bin/python3 bench/compare.py [path/to/orv] [runs]
(default $ORV_BINARY_DIR/orv, else build/orv; 50 runs of each).
Figures vary from machine to machine and run to run: this is not a test.
"""
import fcntl
import os
import select
import shutil
import signal
import statistics
import struct
import sys
import tempfile
import termios
import time

import pyte

ROWS, COLS = 25, 80
TERM = "xterm-256color"
RIGHT = b"\x1bOC"  # xterm-256color in keypad mode
LEFT = b"\x1bOD"
F3 = b"\x1bOR"
ALT_0 = b"\x1b0"  # F10
KEYS_FOR_CPU = 2000
STEPS = 24
START_TARGET_MS = 10.0
STEP_TARGET_BYTES = 1536
# The last cell of a frame: ncurses sends the bottom right corner last.
CORNER = "\u255d".encode()


def program_path():
    if len(sys.argv) > 1:
        return sys.argv[1]
    return os.path.join(os.environ.get("ORV_BINARY_DIR", "build"), "orv")


def environment():
    env = {k: v for k, v in os.environ.items() if k not in ("LD_PRELOAD", "FAKETIME")}
    env.update(TERM=TERM, LANG="C.UTF-8", LC_ALL="C.UTF-8")
    return env


class Child:
    """A program on the slave side of a new pseudo-terminal, 80 x 25, as its
    controlling terminal. posix_spawn (a vfork) keeps the cost of spawning
    far below a fork of this interpreter."""

    def __init__(self, argv):
        self.fd, slave = os.openpty()
        fcntl.ioctl(slave, termios.TIOCSWINSZ, struct.pack("HHHH", ROWS, COLS, 0, 0))
        name = os.ttyname(slave)
        env = environment()
        actions = [(os.POSIX_SPAWN_OPEN, 0, name, os.O_RDWR, 0),
                   (os.POSIX_SPAWN_DUP2, 0, 1), (os.POSIX_SPAWN_DUP2, 0, 2)]
        self.began = time.perf_counter()
        # A new session that opens the slave takes it as its terminal.
        self.pid = os.posix_spawn(argv[0], argv, env, file_actions=actions, setsid=True)
        os.close(slave)
        self.chunks = []  # (seconds since spawn, bytes)
        self.eof = False

    def read(self, timeout):
        """One chunk within `timeout` seconds, or None."""
        if self.eof or not select.select([self.fd], [], [], timeout)[0]:
            return None
        try:
            data = os.read(self.fd, 65536)
        except OSError:  # EIO: the slave side is closed
            data = b""
        if not data:
            self.eof = True
            return None
        self.chunks.append((time.perf_counter() - self.began, data))
        return data

    def drain(self, quiet):
        """Reads until nothing comes for `quiet` seconds; returns the bytes."""
        got = bytearray()
        while True:
            data = self.read(quiet)
            if data is None:
                return bytes(got)
            got.extend(data)

    def send(self, data):
        os.write(self.fd, data)

    def wait(self):
        """Reads to the end; returns the exit status."""
        while not self.eof:
            self.read(1.0)
        _, status = os.waitpid(self.pid, 0)
        os.close(self.fd)
        return os.waitstatus_to_exitcode(status)


def screen_after(chunks):
    screen = pyte.Screen(COLS, ROWS)
    stream = pyte.ByteStream(screen)
    for _, data in chunks:
        stream.feed(data)
    return list(screen.display)


def first_complete_frame(chunks, reference):
    """Seconds from spawn to the chunk that completes `reference`."""
    screen = pyte.Screen(COLS, ROWS)
    stream = pyte.ByteStream(screen)
    for at, data in chunks:
        stream.feed(data)
        if list(screen.display) == reference:
            return at
    raise RuntimeError("the first frame never matched the settled screen")


def orv_start(orv, reference):
    c = Child([orv, "-u"])
    while True:
        data = c.read(5.0)
        if data is None:
            raise RuntimeError("orv sent no complete frame")
        if CORNER in data:
            break
    c.drain(0.05)
    at = first_complete_frame(c.chunks, reference)
    first_frame_bytes = sum(len(d) for t, d in c.chunks if t <= at)
    c.send(ALT_0)
    return at, first_frame_bytes, c.wait()


def hcal_run(hcal):
    c = Child([hcal])
    status = c.wait()
    return time.perf_counter() - c.began, status


def peak_kb(argv, interactive):
    """Peak resident kB of one run of argv, from /usr/bin/time; None when
    that is not installed. An interactive run is ended with F10 once its
    frame is there."""
    if not os.access("/usr/bin/time", os.X_OK):
        return None
    with tempfile.NamedTemporaryFile(mode="r") as out:
        c = Child(["/usr/bin/time", "-f", "%M", "-o", out.name] + argv)
        if interactive:
            while c.read(5.0) is not None and CORNER not in c.chunks[-1][1]:
                pass
            c.drain(0.05)
            c.send(ALT_0)
        c.wait()
        return int(out.read().split()[-1])


def cpu_seconds(pid):
    with open("/proc/%d/stat" % pid) as f:
        fields = f.read().rsplit(")", 1)[1].split()
    # utime and stime, fields 14 and 15 of the whole line.
    return (int(fields[11]) + int(fields[12])) / os.sysconf("SC_CLK_TCK")


def vm_kb(pid, name):
    with open("/proc/%d/status" % pid) as f:
        for line in f:
            if line.startswith(name + ":"):
                return int(line.split()[1])
    return 0


def steps(c, key, count):
    """Bytes sent for each of `count` presses of `key`, one at a time."""
    sizes = []
    for _ in range(count):
        c.send(key)
        sizes.append(len(c.drain(0.05)))
    return sizes


def key_costs(orv):
    c = Child([orv, "-u"])
    c.drain(0.3)
    idle_rss, idle_hwm = vm_kb(c.pid, "VmRSS"), vm_kb(c.pid, "VmHWM")
    civil = steps(c, RIGHT, STEPS) + steps(c, LEFT, STEPS)
    c.send(F3)
    c.drain(0.1)
    c.send(b"5785")
    c.drain(0.3)
    hebrew_view = "Tishre" in "\n".join(screen_after(c.chunks)[:3])
    hebrew = steps(c, RIGHT, STEPS) + steps(c, LEFT, STEPS)
    # A full repaint, as after a resume.
    os.kill(c.pid, signal.SIGCONT)
    repaint = len(c.drain(0.3))
    # CPU per key: keys written in small batches while the output is read,
    # so that neither side blocks; Right then Left keeps inside the range.
    cpu_before = cpu_seconds(c.pid)
    sent = 0
    for key in (RIGHT, LEFT):
        for _ in range(KEYS_FOR_CPU // 2 // 20):
            c.send(key * 20)
            sent += 20
            while c.read(0) is not None:
                pass
    c.drain(0.3)
    cpu = cpu_seconds(c.pid) - cpu_before
    busy_rss, busy_hwm = vm_kb(c.pid, "VmRSS"), vm_kb(c.pid, "VmHWM")
    c.send(ALT_0)
    status = c.wait()
    return {"civil": civil, "hebrew": hebrew, "hebrew_view": hebrew_view, "repaint": repaint,
            "cpu_per_key": cpu / sent, "keys": sent, "idle_rss": idle_rss,
            "idle_hwm": idle_hwm, "busy_rss": busy_rss, "busy_hwm": busy_hwm,
            "status": status}


def spread(values):
    ms = sorted(v * 1000 for v in values)
    return "%.2f ms (min %.2f, max %.2f, p90 %.2f)" % (
        statistics.median(ms), ms[0], ms[-1], ms[int(len(ms) * 0.9) - 1])


def main():
    orv = program_path()
    runs = int(sys.argv[2]) if len(sys.argv) > 2 else 50
    hcal = shutil.which("hcal")
    if not os.access(orv, os.X_OK):
        sys.exit("no program at " + orv)
    if hcal is None:
        sys.exit("hcal is not installed (Debian package hdate)")

    # The settled first screen, from one run that is left alone a while.
    warm = Child([orv, "-u"])
    warm.drain(0.5)
    reference = screen_after(warm.chunks)
    warm.send(ALT_0)
    warm.wait()

    orv_times, hcal_times, frame_bytes, floor_times = [], [], [], []
    for _ in range(runs):
        # What spawning in a pseudo-terminal costs here, whatever is run.
        took, _ = hcal_run("/bin/true")
        floor_times.append(took)
        at, nbytes, status = orv_start(orv, reference)
        assert status == 1, "orv ended with status %d" % status
        orv_times.append(at)
        frame_bytes.append(nbytes)
        took, status = hcal_run(hcal)
        assert status == 0, "hcal ended with status %d" % status
        hcal_times.append(took)

    k = key_costs(orv)
    assert k["hebrew_view"], "F3 5785 did not show the Hebrew-month view"
    assert k["status"] == 1, "orv ended with status %d" % k["status"]
    orv_peaks, hcal_peaks = [], []
    for _ in range(5):
        orv_peaks.append(peak_kb([orv, "-u"], True))
        hcal_peaks.append(peak_kb([hcal], False))

    def peak(values):
        return "not measured" if None in values else "%d kB (median of %d runs)" % (
            statistics.median(values), len(values))

    orv_ms = statistics.median(orv_times) * 1000
    hcal_ms = statistics.median(hcal_times) * 1000
    civil_mean = statistics.mean(k["civil"])
    hebrew_mean = statistics.mean(k["hebrew"])
    first = statistics.median(frame_bytes)

    def verdict(ok):
        return "met" if ok else "NOT MET"

    rows = [
        ("orv -u start-up to the first full frame", spread(orv_times),
         "< %.0f ms: %s" % (START_TARGET_MS, verdict(orv_ms < START_TARGET_MS))),
        ("hcal whole run", spread(hcal_times),
         "orv no slower: %s" % verdict(orv_ms <= hcal_ms)),
        ("start-up ratio orv / hcal", "%.2f" % (orv_ms / hcal_ms), ""),
        ("/bin/true whole run (the harness's floor)", spread(floor_times), ""),
        ("bytes of the first frame", "%d" % first, ""),
        ("bytes of a forced full repaint (SIGCONT)", "%d" % k["repaint"], ""),
        ("bytes per month step, civil view",
         "mean %.0f, max %d over %d steps" % (civil_mean, max(k["civil"]), len(k["civil"])),
         "< %d: %s" % (STEP_TARGET_BYTES, verdict(max(k["civil"]) < STEP_TARGET_BYTES))),
        ("bytes per month step, Hebrew view",
         "mean %.0f, max %d over %d steps" % (hebrew_mean, max(k["hebrew"]), len(k["hebrew"])),
         "< %d: %s" % (STEP_TARGET_BYTES, verdict(max(k["hebrew"]) < STEP_TARGET_BYTES))),
        ("month step / first frame, civil", "%.3f" % (civil_mean / first), ""),
        ("CPU per arrow key (/proc/PID/stat)",
         "%.1f us over %d keys" % (k["cpu_per_key"] * 1e6, k["keys"]), ""),
        ("orv VmRSS / VmHWM at the key wait", "%d / %d kB" % (k["idle_rss"], k["idle_hwm"]),
         ""),
        ("orv VmRSS / VmHWM after the keys", "%d / %d kB" % (k["busy_rss"], k["busy_hwm"]), ""),
        ("peak resident (time -f %M), orv -u", peak(orv_peaks), ""),
        ("peak resident (time -f %M), hcal", peak(hcal_peaks), ""),
    ]
    print("orv: %s   hcal: %s   runs: %d each, alternating   %s" % (
        orv, hcal, runs, time.strftime("%Y-%m-%d %H:%M")))
    width = max(len(r[0]) for r in rows)
    value_width = max(len(r[1]) for r in rows)
    for name, value, target in rows:
        print("%-*s  %-*s  %s" % (width, name, value_width, value, target))


if __name__ == "__main__":
    main()
