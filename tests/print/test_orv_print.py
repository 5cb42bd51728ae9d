"""orv-print run as a command: the screens it writes, where they go, and every
kind of bad input ending with status 2, one line on standard error, nothing on
standard output and no file left behind."""

import datetime
import os
import pty
import resource
import select
import signal
import stat
import subprocess
import sys
import tempfile
import threading
import time

BINARY = os.path.join(os.environ["ORV_BINARY_DIR"], "print", "orv-print")
DATA = os.path.join(os.environ["ORV_SOURCE_DIR"], "tests", "print", "data")
FAKETIME_LIB = "/usr/lib/x86_64-linux-gnu/faketime/libfaketime.so.1"

failures = []


def check(ok, what):
    if not ok:
        failures.append(what)
        print("FAIL:", what)


def run(args):
    return subprocess.run([BINARY] + args, capture_output=True, timeout=30)


def golden(name):
    with open(os.path.join(DATA, name), "rb") as f:
        return f.read()


def run_in_terminal(args, env=None):
    """Output of orv-print with standard output on a pseudo-terminal (of
    TERM=xterm unless `env` says otherwise)."""
    pid, fd = pty.fork()
    if pid == 0:
        os.execve(BINARY, [BINARY] + args, env if env is not None else
                  dict(os.environ, TERM="xterm"))
    out = b""
    while True:
        ready, _, _ = select.select([fd], [], [], 30)
        if not ready:
            break
        try:
            chunk = os.read(fd, 65536)
        except OSError:  # the child closed the terminal
            break
        if not chunk:
            break
        out += chunk
    _, status = os.waitpid(pid, 0)
    return os.waitstatus_to_exitcode(status), out


def check_goldens():
    # The command gives exactly the screens the library tests hold as goldens.
    cases = [
        (["--keys", "F6", "--format", "text", "--", "-lh"], "readings_hebrew.txt"),
        (["--keys", "F4", "--format=ansi"], "holidays_english.ansi"),
        (["--keys", "F1 Down", "--format", "html", "--", "-b"], "menu_black_and_white.html"),
    ]
    for args, name in cases:
        r = run(["--date", "2024-10-03"] + args)
        check(r.returncode == 0 and r.stderr == b"", f"{name}: status {r.returncode} {r.stderr!r}")
        check(r.stdout == golden(name), f"{name}: standard output differs from the golden file")


def check_default_month():
    # No arguments and a pipe: today's month as text.
    r = run([])
    today = datetime.date.today()
    lines = r.stdout.decode("utf-8").split("\n")
    check(r.returncode == 0, f"no arguments: status {r.returncode}")
    check(len(lines) == 26 and lines[25] == "", f"no arguments: {len(lines) - 1} lines")
    check(all(len(line) == 80 for line in lines[:25]), "no arguments: lines not 80 wide")
    check(b"\x1b" not in r.stdout, "no arguments into a pipe: colour sequences in the text")
    check(str(today.year) in lines[1] and today.strftime("%b") in lines[1],
          f"no arguments: not today's month: {lines[1]!r}")
    same = run(["--date", today.isoformat(), "--format", "text"])
    check(same.stdout == r.stdout, "no arguments differs from --date today --format text")

    # A terminal gets colour, unless a format is named.
    status, out = run_in_terminal([])
    check(status == 0 and b"\x1b[0;" in out and out.count(b"\x1b[0m") == 25,
          f"no arguments on a terminal: status {status}, no ANSI colours")
    check(out.startswith(b"\x1b[8l") and out.endswith(b"\x1b[8h"),
          "ansi on a terminal: not opened by CSI 8 l and closed by CSI 8 h")
    status, out = run_in_terminal(["--format", "text"])
    check(status == 0 and b"\x1b" not in out, "--format text on a terminal: colour sequences")

    # A terminal without colours (TERM=dumb) or without a name gets text, as
    # from orv-date.
    without = {k: v for k, v in os.environ.items() if k not in ("NO_COLOR", "TERM")}
    for env, what in [(dict(without, TERM="dumb"), "TERM=dumb"), (without, "TERM unset")]:
        status, out = run_in_terminal([], env)
        check(status == 0 and b"\x1b" not in out and len(out) > 2000,
              f"{what} on a terminal: colour sequences, or no screen")

    # NO_COLOR set and not empty declines the colour; a named format still wins.
    without["TERM"] = "xterm"
    status, out = run_in_terminal([], dict(without, NO_COLOR="1"))
    check(status == 0 and b"\x1b" not in out and len(out) > 2000,
          "NO_COLOR=1 on a terminal: colour sequences, or no screen")
    status, out = run_in_terminal([], dict(without, NO_COLOR=""))
    check(status == 0 and b"\x1b[0;" in out, "NO_COLOR empty on a terminal: no colour")
    status, out = run_in_terminal(["--format", "ansi"], dict(without, NO_COLOR="1"))
    check(status == 0 and b"\x1b[0;" in out, "NO_COLOR=1 with --format ansi: no colour")


def check_output_files():
    with tempfile.TemporaryDirectory() as d:
        target = os.path.join(d, "screen.html")
        r = run(["--date", "2024-10-03", "--keys", "F1 Down", "--format", "html",
                 "--output", target, "--", "-b"])
        check(r.returncode == 0 and r.stdout == b"" and r.stderr == b"",
              f"--output html: status {r.returncode}, stdout {len(r.stdout)} bytes")
        with open(target, "rb") as f:
            check(f.read() == golden("menu_black_and_white.html"), "--output html: file differs")
        check(os.listdir(d) == ["screen.html"], f"--output: left {os.listdir(d)}")

        png = os.path.join(d, "screen.png")
        r = run(["--date", "2024-10-03", "--format", "png", "--output", png])
        with open(png, "rb") as f:
            head = f.read(24)
        check(r.returncode == 0 and head[:8] == b"\x89PNG\r\n\x1a\n" and head[12:16] == b"IHDR"
              and int.from_bytes(head[16:20], "big") == 640
              and int.from_bytes(head[20:24], "big") == 350, "--format png: not a 640 x 350 PNG")

        # Something other than a regular file is written into, not replaced.
        fifo = os.path.join(d, "pipe")
        os.mkfifo(fifo)
        got = []
        reader = threading.Thread(target=lambda: got.append(open(fifo, "rb").read()))
        reader.start()
        r = run(["--date", "2024-10-03", "--output", fifo])
        reader.join(30)
        check(r.returncode == 0 and got and got[0] == run(["--date", "2024-10-03"]).stdout,
              "--output to a pipe: screen not written into it")
        check(stat.S_ISFIFO(os.stat(fifo).st_mode), "--output to a pipe: replaced the pipe")

    r = run(["--help"])
    check(r.returncode == 0 and r.stdout.startswith(b"usage: orv-print") and r.stderr == b"",
          "--help: no usage text")
    version = os.environ["ORV_VERSION"]
    r = run(["--version"])
    check(r.returncode == 0 and r.stdout == f"orv-print {version}\n".encode() and r.stderr == b"",
          f"--version: status {r.returncode}, {r.stdout!r}")

    # A write that fails is an error whatever is written, the usage text too.
    for args in (["--help"], ["--version"], ["--date", "2024-10-03"]):
        with open("/dev/full", "wb") as full:
            r = subprocess.run([BINARY] + args, stdout=full, stderr=subprocess.PIPE, timeout=30)
        check(r.returncode == 2 and r.stderr ==
              b"orv-print: cannot write standard output: No space left on device\n",
              f"{args} > /dev/full: status {r.returncode}, {r.stderr!r}")


# Arguments (with {out} for the output file's path), and what the one line on
# standard error must contain.
ERRORS = [
    (["--keys", "F4 F11"], "unknown key name 'F11'"),
    (["--keys", "F1 Down enter"], "unknown key name 'enter'"),
    (["--date", "2024-02-30"], "--date '2024-02-30' is not a date"),
    (["--date", "03.10.2024"], "--date '03.10.2024' is not a date"),
    (["--date", "6239-01-01"], "in the years 0001..6238"),
    (["--date", "0000-12-31"], "in the years 0001..6238"),
    (["--format", "gif"], "--format 'gif' is not one of text, ansi, html, png"),
    (["--colour"], "unknown option '--colour'"),
    (["-b"], "unknown option '-b'"),
    (["--date"], "option --date needs a value"),
    (["--", "-x"], "orv: Illegal switch."),
    (["--", "-lx"], "orv: Illegal option in l switch"),
    (["--", "-sq"], "orv: Illegal option in s switch"),
    (["--", "lh"], "orv: Illegal option."),
    (["--", "-h"], "orv's -h switch prints its help text, not a screen"),
    (["--keys", "F4 Esc F10"], "the key script ends orv at key 3 of 3"),
]


def check_errors():
    for args, expected in ERRORS:
        with tempfile.TemporaryDirectory() as d:
            # An existing output file stays as it was.
            target = os.path.join(d, "screen.txt")
            with open(target, "w") as f:
                f.write("old")
            date = [] if "--date" in args else ["--date", "2024-10-03"]
            r = run(["--output", target] + date + args)
            err = r.stderr.decode("utf-8", "replace")
            what = f"{args}: "
            check(r.returncode == 2, what + f"status {r.returncode}")
            check(r.stdout == b"", what + f"standard output {r.stdout[:60]!r}")
            check(err.startswith("orv-print: ") and err.endswith("\n") and err.count("\n") == 1,
                  what + f"not one line on standard error: {err!r}")
            check(expected in err, what + f"{err!r} does not say {expected!r}")
            check(os.listdir(d) == ["screen.txt"], what + f"left {os.listdir(d)}")
            with open(target, "rb") as f:
                check(f.read() == b"old", what + "changed the existing output file")

    with tempfile.TemporaryDirectory() as d:
        for target, why in [(os.path.join(d, "missing", "s.txt"), "No such file or directory"),
                            (d, "Is a directory")]:
            r = run(["--date", "2024-10-03", "--output", target])
            err = r.stderr.decode()
            check(r.returncode == 2 and r.stdout == b"" and err.count("\n") == 1
                  and f"cannot write {target}: {why}" in err,
                  f"unwritable {target}: status {r.returncode}, {err!r}")
        check(os.listdir(d) == [], f"unwritable output: left {os.listdir(d)}")

    # A write that fails part-way (the file size limit stops it) keeps the old
    # file whole and leaves no part of the new one.
    def small_files():
        signal.signal(signal.SIGXFSZ, signal.SIG_IGN)
        resource.setrlimit(resource.RLIMIT_FSIZE, (1000, 1000))

    with tempfile.TemporaryDirectory() as d:
        target = os.path.join(d, "screen.txt")
        with open(target, "w") as f:
            f.write("old")
        r = subprocess.run([BINARY, "--date", "2024-10-03", "--output", target],
                           capture_output=True, timeout=30, preexec_fn=small_files)
        err = r.stderr.decode()
        check(r.returncode == 2 and r.stdout == b"" and err.count("\n") == 1
              and f"cannot write {target}: File too large" in err,
              f"write failing part-way: status {r.returncode}, {err!r}")
        with open(target, "rb") as f:
            check(f.read() == b"old", "write failing part-way: the old file changed")
        check(os.listdir(d) == ["screen.txt"], f"write failing part-way: left {os.listdir(d)}")


def check_clock_out_of_range():
    # A clock past the years orv-print prints asks for --date; one past 32767
    # must not wrap into a year inside them (67559 wraps to 2023 in 16 bits).
    def at(year):
        days = (datetime.date(2023, 4, 10) - datetime.date(1970, 1, 1)).days
        return days * 86400 + (year - 2023) * 31556952  # mean Gregorian year

    def clock_at(year):
        # libfaketime preloaded with an offset from now: its wrapper command
        # keeps a named semaphore that parallel runs can trip over.
        offset = at(year) - int(time.time())
        return dict(os.environ, LD_PRELOAD=FAKETIME_LIB, FAKETIME="%+d" % offset)

    for year in [6239, 32768, 67559]:
        r = subprocess.run([BINARY], capture_output=True, timeout=30, env=clock_at(year))
        err = r.stderr.decode("utf-8", "replace")
        check(r.returncode == 2 and r.stdout == b""
              and err == "orv-print: today's date lies outside the years 0001..6238; give --date\n",
              f"clock in year {year}: status {r.returncode}, {r.stdout[:100]!r} {err!r}")
    r = subprocess.run([BINARY, "--date", "2024-10-03"], capture_output=True, timeout=30,
                       env=clock_at(67559))
    check(r.returncode == 0 and r.stdout == run(["--date", "2024-10-03"]).stdout,
          "clock in year 67559 with --date: not the month asked for")


check_goldens()
check_clock_out_of_range()
check_default_month()
check_output_files()
check_errors()
print(f"{len(failures)} failure(s)")
sys.exit(1 if failures else 0)
