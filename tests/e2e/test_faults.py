"""The real program under terminal faults and odd settings: resizes (one, and
a burst), the pane killed under it, Ctrl-C, SIGTERM and Ctrl-Z with fg, the
terminal types it meets (linux, xterm, xterm-256color, tmux-256color, dumb),
the C locale, and standard streams that are not a terminal.

The runs that need a shell with job control type their commands into an
interactive bash in a private tmux server; tmux's pipe-pane records every
byte the program sends, so that the bidi mode switches can be checked even
though tmux itself swallows them. Every wait polls; nothing sleeps a fixed
time.
"""
import os
import re
import signal
import subprocess
import sys
import tempfile

from e2e_support import (FAKETIME_LIB, TERMINAL_VARIABLES, Tmux, binary, poll, require, run_cases,
                         shell_child)

require("tmux", "stty", FAKETIME_LIB)

WHEN = "2024-10-03 10:00:00"
TITLE = "Orvanel (press F1 for menu)"
NOTICE = "needs at least 80 x 23"
# Printed by the shell before the program starts; the command line that
# prints it reads BEFORE-$((6*7)), so only the output matches.
MARKER = "BEFORE-42"

BIDI = re.compile(rb"\x1b\[8([hl])")
LEAVE_ALTERNATE = b"\x1b[?1049l"


def orv_line(args=("-u",), term="tmux-256color", lang="C.UTF-8", program=None):
    """The shell command that runs the program with today faked."""
    unset = " ".join("-u " + v for v in TERMINAL_VARIABLES)
    return "env %s TERM=%s LANG=%s LC_ALL=%s LD_PRELOAD=%s FAKETIME='@%s' %s %s" % (
        unset, term, lang, lang, FAKETIME_LIB, WHEN, program or binary(), " ".join(args))


def wait_screen(tmux, needle):
    """The pane's text once it shows `needle`."""
    return poll(lambda: (lambda s: s if needle in s else None)(tmux.capture()), repr(needle),
                on_timeout=tmux.capture)


def month_row(screen):
    return screen.split("\n")[1]


def sane(stty):
    flags = stty.split()
    return "echo" in flags and "icanon" in flags


class ShellPane:
    """An interactive bash in an 80 x 25 tmux pane, its output recorded."""

    def __init__(self):
        fd, self.log = tempfile.mkstemp(prefix="orv-pane-")
        os.close(fd)
        self.tmux = Tmux("env PS1='$ ' HISTFILE=/dev/null bash --norc --noprofile -i")
        self.tmux.run("pipe-pane", "-o", "-t", "e2e", "cat >> " + self.log)
        self.tmux.wait_text("$")

    def type(self, line):
        self.tmux.run("send-keys", "-t", "e2e", "-l", line)
        self.tmux.keys("Enter")

    def capture(self, colours=False):
        return self.tmux.capture(colours)

    def wait_text(self, needle):
        return wait_screen(self.tmux, needle)

    def wait_gone(self, needle):
        poll(lambda: needle not in self.capture(), repr(needle) + " to go",
             on_timeout=self.capture)

    def output(self):
        with open(self.log, "rb") as f:
            return f.read()

    def program_pid(self):
        """The pid of the program that the shell runs in the foreground."""
        return shell_child(self.tmux, "orv")

    def start(self, args=("-u",)):
        """Prints the marker, starts the program and waits for its frame."""
        self.type("clear; echo BEFORE-$((6*7))")
        self.wait_text(MARKER)
        self.type(orv_line(args))
        self.wait_text(TITLE)
        self.wait_gone(MARKER)
        self.pid = self.program_pid()

    def check_given_back(self):
        """After the program ended with status 1: the shell's screen is back,
        the terminal cooked, the bidi mode put back last."""
        # Typed only once the program is gone, so that it reaches the shell.
        poll(lambda: not os.path.exists("/proc/%d" % self.pid), "the program to exit")
        self.type("echo status=$?")
        status = poll(lambda: re.search(r"^status=(\d+)$", self.capture(), re.M),
                      "the exit status", on_timeout=self.capture).group(1)
        assert status == "1", "exit status " + status
        screen = self.wait_text(MARKER)
        assert TITLE not in screen, "the calendar is still shown:\n" + screen
        self.type("stty -a")
        stty = poll(lambda: (lambda s: s if "icanon" in s else "")(self.capture()), "stty -a")
        assert sane(stty), "terminal not given back cooked:\n" + stty
        out = self.output()
        last_h = out.rfind(b"\x1b[8h")
        assert last_h > out.rfind(b"\x1b[8l"), "bidi explicit mode left on"
        assert last_h > out.rfind(LEAVE_ALTERNATE), "bidi mode put back before the screen"

    def close(self):
        self.tmux.close()
        os.unlink(self.log)


def bidi_switches(out):
    return "".join(m.group(1).decode() for m in BIDI.finditer(out))


def ended_by(how):
    def case():
        pane = ShellPane()
        try:
            pane.start()
            if how == "Ctrl-C":
                pane.tmux.keys("C-c")
            else:
                os.kill(pane.pid, signal.SIGTERM)
            pane.wait_gone(TITLE)
            pane.check_given_back()
            switches = bidi_switches(pane.output())
            assert switches == "lh", "bidi switches %r, expected 'lh'" % switches
        finally:
            pane.close()
    return case


def suspend_and_resume():
    pane = ShellPane()
    try:
        pane.start()
        before = pane.capture(colours=True)
        pane.tmux.keys("C-z")
        pane.wait_text("Stopped")
        # While stopped the shell's screen is shown, not the calendar.
        screen = pane.wait_text(MARKER)
        assert TITLE not in screen, screen
        assert bidi_switches(pane.output()) == "lh", "no CSI 8 h at the suspend"
        pane.type("fg")
        pane.wait_text(TITLE)
        # Resumed: the whole screen drawn again, the same as before, and the
        # program's state kept (Right goes on from October).
        poll(lambda: pane.capture(colours=True) == before, "the screen redrawn as before",
             on_timeout=pane.capture)
        assert bidi_switches(pane.output()) == "lhl", "no CSI 8 l at the resume"
        pane.tmux.keys("Right")
        poll(lambda: "Nov" in month_row(pane.capture()), "November", on_timeout=pane.capture)
        pane.tmux.keys("M-0")
        pane.wait_gone(TITLE)
        pane.check_given_back()
        switches = bidi_switches(pane.output())
        assert switches == "lhlh", "bidi switches %r, expected 'lhlh'" % switches
    finally:
        pane.close()


def orv_pane(args=("-u",)):
    return Tmux("%s; echo status=$?; exec sleep 600" % orv_line(args))


def resize(tmux, cols, rows):
    tmux.run("resize-window", "-t", "e2e", "-x", str(cols), "-y", str(rows))


def resize_and_back():
    t = orv_pane()
    try:
        t.wait_text(TITLE)
        before = t.capture(colours=True)
        resize(t, 60, 20)
        screen = wait_screen(t, NOTICE)
        assert TITLE not in screen, "calendar left on a small terminal:\n" + screen
        # A key typed while the notice stands is dropped.
        t.keys("Right")
        resize(t, 80, 25)
        poll(lambda: t.capture(colours=True) == before, "the screen as before the resize",
             on_timeout=t.capture)
        # Larger than needed: the screen at the top left, the rest blank.
        resize(t, 100, 30)
        lines = poll(lambda: (lambda s: s if len(s) == 30 and "Oct" in s[1] else None)(
            t.capture().split("\n")[:30]), "a 100 x 30 pane", on_timeout=t.capture)
        shown = "\n".join(lines)
        want = [line.ljust(80) for line in plain(before)]
        got = [line[:80].ljust(80) for line in lines[:25]]
        assert got == want, "screen not at the top left of 100 x 30:\n" + shown
        assert all(not line[80:].strip() for line in lines) and not "".join(lines[25:]).strip(), \
            "cells outside 80 x 25 not blank:\n" + shown
        resize(t, 80, 25)
        poll(lambda: t.capture(colours=True) == before, "the screen after 100 x 30",
             on_timeout=t.capture)
        t.keys("Right")
        poll(lambda: "Nov" in month_row(t.capture()), "November after one Right",
             on_timeout=t.capture)
    finally:
        t.close()


def plain(captured):
    return [re.sub(r"\x1b\[[0-9;]*m", "", line) for line in captured.split("\n")[:25]]


def burst_of_resizes():
    t = orv_pane()
    try:
        t.wait_text(TITLE)
        before = t.capture(colours=True)
        sizes = [(60, 20), (100, 30), (80, 24), (79, 25), (81, 26), (80, 25), (20, 5), (132, 43)]
        args = []
        for n in range(200):
            cols, rows = sizes[n % len(sizes)]
            args += ["resize-window", "-t", "e2e", "-x", str(cols), "-y", str(rows), ";"]
        # One tmux command line: the 200 resizes reach the program as fast
        # as tmux can make them.
        t.run(*args[:-1])
        resize(t, 80, 25)
        poll(lambda: t.capture(colours=True) == before, "the screen after the burst",
             on_timeout=t.capture)
        assert t.pane("#{pane_dead}") == "0", "the program ended in the burst"
        t.keys("Right")
        poll(lambda: "Nov" in month_row(t.capture()), "November after the burst",
             on_timeout=t.capture)
    finally:
        t.close()


# Runs the command after "--" as a child in the same process group, as a
# shell runs a foreground command, and writes its exit status to a file. A
# SIGHUP that reaches this parent is passed on ("forward", as an interactive
# shell does) or kept ("keep", so that the program sees only the terminal
# hang up).
PARENT = r"""
import signal, subprocess, sys
status_file, mode = sys.argv[1], sys.argv[2]
child = subprocess.Popen(sys.argv[4:])
with open(status_file + ".pid", "w") as f:
    f.write(str(child.pid))
def on_hangup(sig, frame):
    if mode == "forward":
        child.send_signal(signal.SIGHUP)
signal.signal(signal.SIGHUP, on_hangup)
status = child.wait()
with open(status_file, "w") as f:
    f.write(str(status))
"""


def pane_killed(mode):
    def case():
        work = tempfile.mkdtemp(prefix="orv-hup-")
        parent = os.path.join(work, "parent.py")
        status_file = os.path.join(work, "status")
        with open(parent, "w") as f:
            f.write(PARENT)
        # A second window keeps the server up when the program's pane goes.
        t = Tmux("exec sleep 600")
        pid = None
        try:
            cmd = "/usr/bin/python3 %s %s %s -- %s" % (parent, status_file, mode, orv_line())
            t.run("new-window", "-d", "-t", "e2e:", "-n", "victim", cmd)
            poll(lambda: TITLE in t.run("capture-pane", "-p", "-t", "e2e:victim"),
                 "the program in the second window")
            pid = int(poll(lambda: os.path.exists(status_file + ".pid") and
                           open(status_file + ".pid").read(), "the program's pid"))
            t.run("kill-pane", "-t", "e2e:victim")
            status = poll(lambda: os.path.exists(status_file) and open(status_file).read(),
                          "the program to end after the pane was killed", timeout=5)
            assert status == "1", "exit status %s" % status
            assert not os.path.exists("/proc/%d" % pid), "process %d left behind" % pid
        finally:
            if pid is not None and os.path.exists("/proc/%d" % pid):
                os.kill(pid, signal.SIGKILL)  # left behind: do not let it spin on
            t.close()
            for name in os.listdir(work):
                os.unlink(os.path.join(work, name))
            os.rmdir(work)
    return case


def sgr_codes(out):
    """The numbers of every SGR sequence (ESC [ .. m) in the bytes sent, the
    arguments of an extended colour (38;5;N, 48;2;R;G;B) left out."""
    codes = set()
    for m in re.finditer(rb"\x1b\[([0-9;]*)m", out):
        params = [int(c) if c else 0 for c in m.group(1).split(b";")]
        i = 0
        while i < len(params):
            codes.add(params[i])
            if params[i] in (38, 48) and i + 1 < len(params):
                i += 3 if params[i + 1] == 5 else 5
            else:
                i += 1
    return codes


def term_screens():
    """TERM=linux, xterm, xterm-256color and tmux-256color all show the same
    text. 256-colour terminals get the palette entries nearest the PC's
    colours (the frame's blue background is entry 19, its grey text 248) and
    no standard colour; 8-colour ones get the standard colours, grey (37) on
    blue (44), bright foregrounds as bold and never 90..97."""
    texts = {}
    for term, colours in [("tmux-256color", 256), ("xterm-256color", 256), ("xterm", 8),
                          ("linux", 8)]:
        fd, log = tempfile.mkstemp(prefix="orv-term-")
        os.close(fd)
        t = Tmux("exec sleep 600")
        try:
            t.run("pipe-pane", "-o", "-t", "e2e", "cat >> " + log)
            t.run("respawn-pane", "-k", "-t", "e2e",
                  "%s; echo status=$?; stty -a; exec sleep 600" % orv_line(term=term))
            t.wait_text(TITLE)
            texts[term] = t.capture()
            with open(log, "rb") as f:
                out = f.read()
            assert b"38;2;" not in out and b"48;2;" not in out, (
                "TERM=%s: direct colours sent without COLORTERM" % term)
            codes = sgr_codes(out)
            if colours == 256:
                assert b"38;5;248" in out and b"48;5;19" in out, (
                    "TERM=%s: no 256-colour frame colours: %r" % (term, codes))
                assert not codes & (set(range(30, 38)) | set(range(40, 48)) |
                                    set(range(90, 98))), (
                    "TERM=%s: a themed standard colour sent: %r" % (term, codes))
            else:
                assert b"38;5;" not in out and b"48;5;" not in out, (
                    "TERM=%s: 256-colour sequences sent" % term)
                assert {37, 44, 1} <= codes, "TERM=%s: standard colours missing: %r" % (term, codes)
                bright = codes & set(range(90, 98))
                assert not bright, "TERM=%s: bright colours sent: %r" % (term, codes)
            t.keys("Right")
            poll(lambda: "Nov" in month_row(t.capture()), "TERM=%s: November" % term,
                 on_timeout=t.capture)
            # Alt+0 is F10 whatever keys the terminal type has.
            t.keys("M-0")
            t.wait_text("status=1")
            stty = poll(lambda: (lambda s: s if "icanon" in s else "")(t.capture()), "stty -a")
            assert sane(stty), "TERM=%s left the terminal raw:\n%s" % (term, stty)
        finally:
            t.close()
            os.unlink(log)
    for term, text in texts.items():
        assert text == texts["tmux-256color"], "TERM=%s shows another screen:\n%s" % (term, text)


def dumb_terminal():
    """A terminal that cannot place its cursor is refused in one line."""
    fd, log = tempfile.mkstemp(prefix="orv-dumb-")
    os.close(fd)
    t = Tmux("exec sleep 600")
    try:
        t.run("pipe-pane", "-o", "-t", "e2e", "cat >> " + log)
        t.run("respawn-pane", "-k", "-t", "e2e",
              "%s 2>%s.err; echo status=$?; stty -a; exec sleep 600" % (orv_line(term="dumb"),
                                                                         log))
        t.wait_text("status=1")
        stty = poll(lambda: (lambda s: s if "icanon" in s else "")(t.capture()), "stty -a")
        assert sane(stty), "TERM=dumb left the terminal raw:\n" + stty
        with open(log + ".err") as f:
            err = f.read()
        assert len(err.splitlines()) == 1 and "TERM=dumb" in err, "stderr %r" % err
        with open(log, "rb") as f:
            out = f.read()
        head = out[:out.find(b"status=1")]
        assert b"\x1b" not in head, "escape sequences sent to a dumb terminal: %r" % head
    finally:
        t.close()
        os.unlink(log)
        if os.path.exists(log + ".err"):
            os.unlink(log + ".err")


# Box-drawing characters of either line style, and the letters (Hebrew, or
# the Latin capitals that stand for them without UTF-8).
BOX = re.compile("[\u2500-\u257f]")
LETTER = re.compile("[A-Z\u05d0-\u05ea]")


def folded(lines):
    return [LETTER.sub("*", BOX.sub("+", line)) for line in lines]


def pyte_screen(args, lang):
    """The program's first screen in pyte, with every byte it sent."""
    import pexpect
    import pyte
    # tmux-256color selects the line-drawing set with SO/SI and has no
    # repeat sequence, both of which pyte follows.
    env = dict(os.environ, TERM="tmux-256color", LANG=lang, LC_ALL=lang,
               LD_PRELOAD=FAKETIME_LIB, FAKETIME="@" + WHEN)
    screen = pyte.Screen(80, 25)
    stream = pyte.ByteStream(screen)
    if lang == "C":
        # Character set designations count only outside UTF-8.
        stream.select_other_charset("@")
    raw = bytearray()
    child = pexpect.spawn(binary(), list(args), env=env, dimensions=(25, 80), timeout=10)

    def pump():
        while True:
            try:
                data = child.read_nonblocking(65536, timeout=0.05)
            except (pexpect.TIMEOUT, pexpect.EOF):
                return
            raw.extend(data)
            stream.feed(data)
    try:
        # The frame is complete once its bottom row is there.
        poll(lambda: (pump(), TITLE in screen.display[0] and screen.display[24][79] != " ")[1],
             "the first frame")
        pump()
        lines = list(screen.display)
        child.send(b"\x1b0")  # Alt+0, F10
        poll(lambda: (pump(), not child.isalive())[1], "the program to end")
        child.close()
        return lines, bytes(raw), child.exitstatus
    finally:
        if child.isalive():
            child.terminate(force=True)


def c_locale():
    """LANG=C: only 7-bit bytes, the lines drawn with the terminal's
    line-drawing set, and the same screen as in UTF-8 but for the line style."""
    for args in (["-u"], ["-u", "-lh"]):
        utf8, _, _ = pyte_screen(args, "C.UTF-8")
        lines, raw, status = pyte_screen(args, "C")
        what = "LANG=C " + " ".join(args)
        assert status == 1, "%s: status %r" % (what, status)
        assert all(b < 0x80 for b in raw), "%s: 8-bit bytes sent" % what
        text = "\n".join(lines)
        assert text.count("\u2500") > 100 and "\u2502" in text, \
            "%s: no line-drawing glyphs:\n%s" % (what, text)
        assert folded(lines) == folded(utf8), "%s: not the UTF-8 screen:\n%s\n%s" % (
            what, text, "\n".join(utf8))


def not_a_terminal(stdin_tty, stdout_kind):
    """Standard output (or input) not a terminal: one line on standard error,
    status 1, nothing written to the file."""
    def case():
        master, slave = os.openpty()
        out = tempfile.TemporaryFile()
        try:
            stdout = {"file": out, "null": subprocess.DEVNULL, "tty": slave}[stdout_kind]
            stdin = slave if stdin_tty else subprocess.DEVNULL
            env = dict(os.environ, TERM="xterm-256color", LANG="C.UTF-8", LC_ALL="C.UTF-8")
            r = subprocess.run([binary(), "-u"], stdin=stdin, stdout=stdout,
                               stderr=subprocess.PIPE, env=env, timeout=10)
            assert r.returncode == 1, "status %d" % r.returncode
            lines = r.stderr.decode().splitlines()
            assert len(lines) == 1 and "not a terminal" in lines[0], "stderr %r" % r.stderr
            out.seek(0)
            written = out.read()
            assert written == b"", "wrote %r to the file" % written[:80]
            if stdout_kind == "tty":
                os.set_blocking(master, False)
                try:
                    sent = os.read(master, 4096)
                except BlockingIOError:
                    sent = b""
                assert b"\x1b" not in sent, "escapes sent to the terminal: %r" % sent
        finally:
            out.close()
            os.close(master)
            os.close(slave)
    return case


run_cases([
    ("resize to 60 x 20 and back", resize_and_back),
    ("200 resizes in a burst", burst_of_resizes),
    ("pane killed, SIGHUP passed on", pane_killed("forward")),
    ("pane killed, only the terminal hangs up", pane_killed("keep")),
    ("Ctrl-C gives the terminal back", ended_by("Ctrl-C")),
    ("SIGTERM gives the terminal back", ended_by("SIGTERM")),
    ("Ctrl-Z then fg", suspend_and_resume),
    ("TERM linux, xterm, xterm-256color, tmux-256color", term_screens),
    ("TERM=dumb refused", dumb_terminal),
    ("LANG=C", c_locale),
    ("standard output to a file", not_a_terminal(True, "file")),
    ("standard output to /dev/null", not_a_terminal(True, "null")),
    ("standard input not a terminal", not_a_terminal(False, "tty")),
])
