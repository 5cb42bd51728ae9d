#!/usr/bin/python3
"""Orvanel beside hcal (Debian's hdate, which prints one month), in one run,
alternating between the two programs:

- start-up: from spawn until the bytes of the first complete frame of
  `orv -u` have arrived in a pseudo-terminal, against hcal's whole run in the
  same kind of pseudo-terminal, in five rounds (median and spread in each;
  the target: orv below hcal in every round, the median ratio under 0.9);
- one arrow key: the CPU time of the orv process per key (/proc/PID/stat,
  target under 60 us) and the bytes sent to the terminal per month step in
  the civil-month and the Hebrew-month view for each colour encoding the
  backend has (sixteen standard colours, 256-colour entries, direct RGB,
  a redefined palette, eight colours with bold), against a full repaint
  (the first frame, and a repaint forced by SIGCONT);
- memory: VmRSS, VmHWM and PSS (/proc/PID/smaps_rollup) of orv at its key
  wait, hcal's RSS and PSS while its output is held back by Ctrl-S on its
  terminal (so that it waits in its write, near its peak), and the peak
  resident size of both programs as /usr/bin/time reports it (a wait4 of
  our own would count this interpreter's pages from before the exec);
- the binary's size and whether the C++ stream library is linked in.

Usage: /usr/bin/python3 bench/compare.py [--callgrind] [path/to/orv] [runs]
(default $ORV_BINARY_DIR/orv, else build/orv; 50 runs of each per round).
--callgrind adds instruction counts under valgrind, which do not depend on
the machine's load: orv's start-up to the first key wait and exit, per
arrow key (a run of 2000 keys less a run with none), and hcal's whole run.
Figures vary from machine to machine and run to run: this is not a test.
"""
import fcntl
import os
import subprocess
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
ROUNDS = 5
START_TARGET_MS = 10.0
START_RATIO_TARGET = 0.9
CPU_TARGET_US = 60.0
STEP_TARGET_BYTES = 1536
# The mean bytes of a month step with the sixteen standard colours before the
# backend sent its own sequences (ncurses), in this harness.
SIXTEEN_MEAN_BEFORE = 989
# TERM and the variables that choose each colour encoding.
ENCODINGS = [
    ("sixteen standard colours", {"TERM": "xterm-16color"}),
    ("256-colour entries", {"TERM": "xterm-256color"}),
    ("direct RGB", {"TERM": "xterm-256color", "COLORTERM": "truecolor"}),
    ("VGA palette (mlterm)", {"TERM": "xterm", "MLTERM": "3.9.0"}),
    ("eight colours, bold", {"TERM": "xterm"}),
]
TERMINAL_VARIABLES = ("COLORTERM", "VTE_VERSION", "KONSOLE_VERSION", "MLTERM", "XTERM_VERSION",
                      "TMUX", "STY")
# The last cell of a frame: ncurses sends the bottom right corner last.
CORNER = "\u255d".encode()


CALLGRIND = "--callgrind" in sys.argv[1:]
ARGS = [a for a in sys.argv[1:] if a != "--callgrind"]


def program_path():
    if ARGS:
        return ARGS[0]
    return os.path.join(os.environ.get("ORV_BINARY_DIR", "build"), "orv")


def environment(extra=None):
    env = {k: v for k, v in os.environ.items()
           if k not in ("LD_PRELOAD", "FAKETIME") + TERMINAL_VARIABLES}
    env.update(TERM=TERM, LANG="C.UTF-8", LC_ALL="C.UTF-8")
    env.update(extra or {})
    return env


class Child:
    """A program on the slave side of a new pseudo-terminal, 80 x 25, as its
    controlling terminal. posix_spawn (a vfork) keeps the cost of spawning
    far below a fork of this interpreter."""

    def __init__(self, argv, extra_env=None, hold_output=False):
        self.fd, slave = os.openpty()
        fcntl.ioctl(slave, termios.TIOCSWINSZ, struct.pack("HHHH", ROWS, COLS, 0, 0))
        if hold_output:
            # Ctrl-S from the terminal's side: the program's first write waits.
            attrs = termios.tcgetattr(slave)
            attrs[0] |= termios.IXON
            termios.tcsetattr(slave, termios.TCSANOW, attrs)
            os.write(self.fd, b"\x13")
        name = os.ttyname(slave)
        env = environment(extra_env)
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


def vm_kb(pid, name, source="status"):
    with open("/proc/%d/%s" % (pid, source)) as f:
        for line in f:
            if line.startswith(name + ":"):
                return int(line.split()[1])
    return 0


def pss_kb(pid):
    return vm_kb(pid, "Pss", "smaps_rollup")


def hcal_memory(hcal):
    """hcal's RSS and PSS while it waits to write its month (output held by
    Ctrl-S on its terminal); None when it never blocks."""
    c = Child([hcal], hold_output=True)
    try:
        def blocked():
            with open("/proc/%d/wchan" % c.pid) as f:
                return f.read() not in ("0", "")
        deadline = time.monotonic() + 2.0
        while time.monotonic() < deadline and not blocked():
            time.sleep(0.005)
        time.sleep(0.05)
        memory = (vm_kb(c.pid, "VmRSS"), pss_kb(c.pid))
    except FileNotFoundError:
        memory = None
    c.send(b"\x11")  # Ctrl-Q
    c.wait()
    return memory


def stream_library_linked(path):
    """True when the C++ stream library's objects are in the binary, None
    when nm is missing."""
    try:
        out = subprocess.run(["nm", "-C", path], capture_output=True, text=True).stdout
    except FileNotFoundError:
        return None
    return "std::basic_ostream" in out or "std::ios_base::Init" in out


def steps(c, key, count):
    """Bytes sent for each of `count` presses of `key`, one at a time."""
    sizes = []
    for _ in range(count):
        c.send(key)
        sizes.append(len(c.drain(0.05)))
    return sizes


def step_bytes(orv, extra_env):
    """Bytes per month step in both views, and of the first frame, for one
    colour encoding."""
    c = Child([orv, "-u"], extra_env)
    first = len(c.drain(0.3))
    civil = steps(c, RIGHT, STEPS) + steps(c, LEFT, STEPS)
    c.send(F3)
    c.drain(0.1)
    c.send(b"5785")
    c.drain(0.3)
    hebrew = steps(c, RIGHT, STEPS) + steps(c, LEFT, STEPS)
    c.send(ALT_0)
    c.wait()
    return first, civil, hebrew


def key_costs(orv):
    c = Child([orv, "-u"])
    c.drain(0.3)
    idle_rss, idle_hwm = vm_kb(c.pid, "VmRSS"), vm_kb(c.pid, "VmHWM")
    idle_pss = pss_kb(c.pid)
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
            "idle_hwm": idle_hwm, "idle_pss": idle_pss, "busy_rss": busy_rss,
            "busy_hwm": busy_hwm, "status": status}


def instructions(argv, keys, interactive):
    """Instructions callgrind counts for a run of argv; an interactive run
    gets `keys` arrow keys (Right then Left, 20 at a time) once its frame is
    there, then Alt+0."""
    with tempfile.NamedTemporaryFile() as out:
        c = Child(["/usr/bin/valgrind", "--tool=callgrind", "--callgrind-out-file=" + out.name]
                  + argv)
        if interactive:
            while c.read(30.0) is not None and CORNER not in b"".join(d for _, d in c.chunks):
                pass
            sent = 0
            while sent < keys:
                c.send((RIGHT if sent < keys // 2 else LEFT) * 20)
                sent += 20
                c.drain(0.02)
            c.drain(0.5)
            c.send(ALT_0)
        c.wait()
        with open(out.name) as f:
            for line in f:
                if line.startswith("summary:") or line.startswith("totals:"):
                    return int(line.split()[1])
    return None


def callgrind_rows(orv, hcal):
    if not os.access("/usr/bin/valgrind", os.X_OK):
        return [("instructions (callgrind)", "not measured: no valgrind", "")]
    start = instructions([orv, "-u"], 0, True)
    with_keys = instructions([orv, "-u"], KEYS_FOR_CPU, True)
    whole = instructions([hcal], 0, False)
    return [
        ("instructions, orv -u to the first key wait and exit", "%d" % start, ""),
        ("instructions per arrow key (%d keys less none)" % KEYS_FOR_CPU,
         "%.0f" % ((with_keys - start) / KEYS_FOR_CPU), ""),
        ("instructions, hcal whole run", "%d" % whole, ""),
    ]


def spread(values):
    ms = sorted(v * 1000 for v in values)
    return "%.2f ms (min %.2f, max %.2f, p90 %.2f)" % (
        statistics.median(ms), ms[0], ms[-1], ms[int(len(ms) * 0.9) - 1])


def main():
    orv = program_path()
    runs = int(ARGS[1]) if len(ARGS) > 1 else 50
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

    rounds = []
    frame_bytes, floor_times = [], []
    for _ in range(ROUNDS):
        orv_times, hcal_times = [], []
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
        rounds.append((orv_times, hcal_times))

    k = key_costs(orv)
    assert k["hebrew_view"], "F3 5785 did not show the Hebrew-month view"
    assert k["status"] == 1, "orv ended with status %d" % k["status"]
    encodings = [(name, step_bytes(orv, extra)) for name, extra in ENCODINGS]
    orv_peaks, hcal_peaks, hcal_mem = [], [], []
    for _ in range(5):
        orv_peaks.append(peak_kb([orv, "-u"], True))
        hcal_peaks.append(peak_kb([hcal], False))
        hcal_mem.append(hcal_memory(hcal))

    def peak(values):
        return "not measured" if None in values else "%d kB (median of %d runs)" % (
            statistics.median(values), len(values))

    def verdict(ok):
        return "met" if ok else "NOT MET"

    ratios = [statistics.median(o) / statistics.median(h) for o, h in rounds]
    first = statistics.median(frame_bytes)
    rows = []
    for i, (o, h) in enumerate(rounds):
        rows.append(("round %d: orv -u start-up to the first full frame" % (i + 1), spread(o),
                     "< %.0f ms: %s" % (START_TARGET_MS,
                                        verdict(statistics.median(o) * 1000 < START_TARGET_MS))))
        rows.append(("round %d: hcal whole run" % (i + 1), spread(h), ""))
        rows.append(("round %d: start-up ratio orv / hcal" % (i + 1), "%.2f" % ratios[i],
                     "< 1: %s" % verdict(ratios[i] < 1)))
        # The fastest runs are the least disturbed by other load.
        rows.append(("round %d: ratio of the fastest runs" % (i + 1),
                     "%.2f" % (min(o) / min(h)), ""))
    rows += [
        ("start-up ratio, median of the rounds", "%.2f" % statistics.median(ratios),
         "< %.1f: %s" % (START_RATIO_TARGET,
                         verdict(statistics.median(ratios) < START_RATIO_TARGET))),
        ("/bin/true whole run (the harness's floor)", spread(floor_times), ""),
        ("bytes of the first frame (256-colour)", "%d" % first, ""),
        ("bytes of a forced full repaint (SIGCONT)", "%d" % k["repaint"], ""),
    ]
    for name, (first_bytes, civil, hebrew) in encodings:
        target = ""
        if name.startswith("sixteen"):
            target = "mean <= %d: %s" % (SIXTEEN_MEAN_BEFORE, verdict(
                statistics.mean(civil) <= SIXTEEN_MEAN_BEFORE))
        rows.append(("bytes per month step, civil, %s" % name,
                     "mean %.0f, max %d over %d steps" % (statistics.mean(civil), max(civil),
                                                          len(civil)), target))
        rows.append(("bytes per month step, Hebrew, %s" % name,
                     "mean %.0f, max %d over %d steps" % (statistics.mean(hebrew), max(hebrew),
                                                          len(hebrew)),
                     "< %d: %s" % (STEP_TARGET_BYTES, verdict(max(hebrew + civil) <
                                                              STEP_TARGET_BYTES))))
        rows.append(("bytes of the first frame, %s" % name, "%d" % first_bytes, ""))
    measured = [m for m in hcal_mem if m is not None]
    rows += [
        ("month step / first frame, civil 256-colour",
         "%.3f" % (statistics.mean(k["civil"]) / first), ""),
        ("CPU per arrow key (/proc/PID/stat)",
         "%.1f us over %d keys" % (k["cpu_per_key"] * 1e6, k["keys"]),
         "< %.0f us: %s" % (CPU_TARGET_US, verdict(k["cpu_per_key"] * 1e6 < CPU_TARGET_US))),
        ("orv VmRSS / VmHWM / PSS at the key wait",
         "%d / %d / %d kB" % (k["idle_rss"], k["idle_hwm"], k["idle_pss"]), ""),
        ("orv VmRSS / VmHWM after the keys", "%d / %d kB" % (k["busy_rss"], k["busy_hwm"]), ""),
        ("hcal VmRSS / PSS waiting in its write",
         "%d / %d kB (median of %d runs)" % (statistics.median(m[0] for m in measured),
                                             statistics.median(m[1] for m in measured),
                                             len(measured)) if measured else "not measured",
         ""),
        ("peak resident (time -f %M), orv -u", peak(orv_peaks), ""),
        ("peak resident (time -f %M), hcal", peak(hcal_peaks), ""),
    ] + (callgrind_rows(orv, hcal) if CALLGRIND else []) + [
        ("orv binary size", "%d bytes" % os.path.getsize(orv), ""),
        ("C++ stream library linked into orv",
         {None: "not checked (no nm)", True: "yes", False: "no"}[stream_library_linked(orv)],
         ""),
    ]
    print("orv: %s   hcal: %s   runs: %d each per round, %d rounds, alternating   %s   "
          "load average %.1f" % (orv, hcal, runs, ROUNDS, time.strftime("%Y-%m-%d %H:%M"),
                                 os.getloadavg()[0]))
    width = max(len(r[0]) for r in rows)
    value_width = max(len(r[1]) for r in rows)
    for name, value, target in rows:
        print("%-*s  %-*s  %s" % (width, name, value_width, value, target))


if __name__ == "__main__":
    main()
