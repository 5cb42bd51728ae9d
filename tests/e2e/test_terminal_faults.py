"""The real program against the terminal faults a user can meet: a terminal
resized to 32768 rows or columns, reads that fail without a hang-up, kills
while output is stopped (Ctrl-S), every signal whose default ends a process,
a corrupted terminal database entry at start-up, a clock past year 32767,
errors that must name their real cause, the size notice's way out, and
standard output opened for reading only.

Each case polls for what it expects; nothing sleeps a fixed time but the
CPU sample of the key wait, which measures over a second by its nature.
"""
import os
import re
import signal
import subprocess
import tempfile
import time

from e2e_support import (FAKETIME_LIB, TERMINAL_VARIABLES, PyteSession, RawChild, Tmux, binary,
                         faked_env, poll, require, run_cases, shell_child)

require(FAKETIME_LIB, "tmux")

TITLE = "Orvanel (press F1 for menu)"
WHEN = "2024-10-03 10:00:00"
LEAVE_ALTERNATE = b"\x1b[?1049l"
ENTER_ALTERNATE = b"\x1b[?1049h"


def session(args=("-u",), **kw):
    s = PyteSession(list(args), WHEN, **kw)
    s.wait_text(TITLE, row=0)
    return s


def vm_rss_kb(pid):
    with open("/proc/%d/status" % pid) as f:
        for line in f:
            if line.startswith("VmRSS:"):
                return int(line.split()[1])
    return 0


def cpu_seconds(pid):
    with open("/proc/%d/stat" % pid) as f:
        fields = f.read().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) / os.sysconf("SC_CLK_TCK")


def huge_resize(rows, cols):
    """The terminal made `rows` x `cols`: the program lives on, allocates
    nothing for the size, and shows its screen again once 80 x 25 is back."""
    def case():
        s = session()
        try:
            s.child.setwinsize(rows, cols)
            # Still alive and small a while after the resize was seen.
            deadline = time.monotonic() + 1.0
            while time.monotonic() < deadline:
                s.pump()
                assert s.child.isalive(), "the program died: status %r signal %r" % (
                    s.child.exitstatus, s.child.signalstatus)
            rss = vm_rss_kb(s.child.pid)
            assert rss < 32 * 1024, "%d kB resident for a %d x %d terminal" % (rss, cols, rows)
            s.child.setwinsize(25, 80)
            s.screen.reset()
            s.wait_text(TITLE, row=0)
            s.key("kcuf1")
            s.wait_text("Nov", row=1)
            s.send(b"\x1b0")
            assert s.wait_exit() == 1
        finally:
            s.close()
    return case


def open_slave(s):
    """The program's terminal, opened anew by its name."""
    return os.open(os.readlink("/proc/%d/fd/0" % s.child.pid), os.O_RDWR | os.O_NOCTTY)


def opened_wrongly(stdin_flags, stdout_flags, words):
    """Standard input opened write-only or output read-only: status 1 at once
    and one line saying so (not a busy loop, not a silent run)."""
    def case():
        master, slave = os.openpty()
        name = os.ttyname(slave)
        stdin = os.open(name, stdin_flags)
        stdout = os.open(name, stdout_flags)
        try:
            r = subprocess.run([binary(), "-u"], stdin=stdin, stdout=stdout,
                               stderr=subprocess.PIPE, env=faked_env(WHEN, "xterm-256color"),
                               timeout=5)
            lines = r.stderr.decode().splitlines()
            assert r.returncode == 1, "status %d" % r.returncode
            assert len(lines) == 1 and words in lines[0], "stderr %r" % r.stderr
        except subprocess.TimeoutExpired:
            raise AssertionError("still running after 5 s")
        finally:
            for fd in (stdin, stdout, slave, master):
                os.close(fd)
    return case


def background_reads_fail():
    """Started in the background with SIGTTIN and SIGTTOU ignored (so that
    nothing stops it and every read fails): the program leaves the terminal
    to the shell, draws nothing and does not spin; brought to the front with
    fg it takes the terminal, shows its screen and takes keys."""
    t = Tmux("env PS1='$ ' HISTFILE=/dev/null bash --norc --noprofile -i")
    try:
        t.wait_text("$")
        unset = " ".join("-u " + v for v in TERMINAL_VARIABLES)
        line = ("trap '' TTIN TTOU; env %s TERM=tmux-256color LANG=C.UTF-8 LD_PRELOAD=%s "
                "FAKETIME='@%s' %s -u & echo started") % (unset, FAKETIME_LIB, WHEN, binary())
        t.run("send-keys", "-t", "e2e", "-l", line)
        t.keys("Enter")
        pid = shell_child(t, "orv")
        before = cpu_seconds(pid)
        time.sleep(1.0)
        used = cpu_seconds(pid) - before
        assert used < 0.2, "%.2f s of CPU in 1 s of waiting in the background" % used
        assert TITLE not in t.capture(), "drawn over the shell from the background:\n" + t.capture()
        assert open("/proc/%d/stat" % pid).read().rsplit(")", 1)[1].split()[0] in "RS", \
            "the program is not running"
        t.run("send-keys", "-t", "e2e", "-l", "fg")
        t.keys("Enter")
        poll(lambda: TITLE in t.capture(), "its screen after fg", on_timeout=t.capture)
        t.keys("Right")
        poll(lambda: "Nov" in t.capture().split("\n")[1], "November", on_timeout=t.capture)
        t.keys("M-0")
        poll(lambda: process_state(pid) == "gone", "the program to end after fg and Alt+0",
             on_timeout=t.capture)
    finally:
        t.close()


def orv_in_shell():
    """A shell in tmux that has started the program (as its foreground job)
    and shows its screen."""
    t = Tmux("env PS1='$ ' HISTFILE=/dev/null bash --norc --noprofile -i")
    try:
        t.wait_text("$")
        unset = " ".join("-u " + v for v in TERMINAL_VARIABLES)
        t.run("send-keys", "-t", "e2e", "-l",
              "env %s TERM=tmux-256color LANG=C.UTF-8 LD_PRELOAD=%s FAKETIME='@%s' %s -u"
              % (unset, FAKETIME_LIB, WHEN, binary()))
        t.keys("Enter")
        t.wait_text(TITLE)
    except BaseException:
        t.close()
        raise
    return t


def suspended_then_bg_then_fg():
    """Ctrl-Z, then bg: the program runs on in the background but leaves the
    terminal to the shell (no alternate screen, no drawing); fg: its screen
    comes back and keys act."""
    t = orv_in_shell()
    try:
        t.keys("C-z")
        t.wait_text("Stopped")
        t.run("send-keys", "-t", "e2e", "-l", "bg; echo BG-$((6*7))")
        t.keys("Enter")
        t.wait_text("BG-42")
        # Time for a resumed program to draw, were it going to.
        time.sleep(0.5)
        assert TITLE not in t.capture(), "drawn over the shell after bg:\n" + t.capture()
        assert t.pane("#{alternate_on}") == "0", "the alternate screen taken from the background"
        t.run("send-keys", "-t", "e2e", "-l", "fg")
        t.keys("Enter")
        poll(lambda: TITLE in t.capture(), "its screen after fg", on_timeout=t.capture)
        t.keys("Right")
        poll(lambda: "Nov" in t.capture().split("\n")[1], "November", on_timeout=t.capture)
        t.keys("M-0")
        poll(lambda: TITLE not in t.capture(), "the program to end", on_timeout=t.capture)
    finally:
        t.close()


def killed_while_output_stopped(sig):
    """Output stopped by Ctrl-S, the program blocked writing a redraw: the
    signal still ends it (status 1) within a second or so, and once output
    flows again (Ctrl-Q) the terminal has left the alternate screen and shows
    its cursor."""
    def case():
        s = session()
        try:
            s.pump()
            s.send(b"\x13")  # Ctrl-S: the terminal stops taking output
            for _ in range(6):
                s.key("kcuf1")
            time.sleep(0.3)
            os.kill(s.child.pid, sig)
            poll(lambda: not s.child.isalive(), "the program to end after %s"
                 % signal_name(sig), timeout=3)
            s.send(b"\x11")  # Ctrl-Q
            poll(lambda: (s.pump(), s.raw.rfind(LEAVE_ALTERNATE) > s.raw.rfind(ENTER_ALTERNATE))[1],
                 "the alternate screen left", timeout=2)
            tail = bytes(s.raw[s.raw.rfind(ENTER_ALTERNATE):])
            assert tail.rfind(b"\x1b[?25h") > tail.rfind(b"\x1b[?25l"), "the cursor left hidden"
            s.child.close()
            assert s.child.exitstatus == 1, "status %r signal %r" % (s.child.exitstatus,
                                                                    s.child.signalstatus)
        finally:
            s.close()
    return case


def stopped_output_resumed():
    """Output stopped by Ctrl-S while months are stepped and the whole screen
    is sent again (SIGCONT; in direct colour, more than the terminal holds
    at once), then let go with Ctrl-Q: the program waits for the terminal
    (its own writes never block) and, once output flows, the screen is
    exactly that of the same steps made with output flowing."""
    def settled(s):
        last = None
        for _ in range(50):
            time.sleep(0.1)
            now = s.lines()
            if now == last:
                return now
            last = now
        return last

    def case():
        direct = {"COLORTERM": "truecolor"}
        plain = session(extra_env=direct)
        stopped = session(extra_env=direct)
        try:
            for _ in range(8):
                plain.key("kcuf1")
            expected = settled(plain)
            stopped.pump()
            stopped.send(b"\x13")  # Ctrl-S
            for _ in range(8):
                stopped.key("kcuf1")
            time.sleep(0.3)
            os.kill(stopped.child.pid, signal.SIGCONT)
            time.sleep(0.3)
            stopped.send(b"\x11")  # Ctrl-Q
            got = settled(stopped)
            assert got == expected, "after Ctrl-Q:\n%s\nexpected:\n%s" % (
                "\n".join(got), "\n".join(expected))
            assert stopped.child.isalive(), "the program ended"
        finally:
            plain.close()
            stopped.close()
    return case


def process_state(pid):
    """The one-letter state of process `pid`, "gone" once it has ended."""
    try:
        with open("/proc/%d/stat" % pid) as f:
            state = f.read().rsplit(")", 1)[1].split()[0]
    except (FileNotFoundError, ProcessLookupError):
        # Gone before the open, or between the open and the read.
        return "gone"
    return "gone" if state == "Z" else state


def stopped_from_outside_then_killed(resume):
    """SIGSTOP from outside, the job resumed in the background (bg, or a
    plain SIGCONT), then SIGTERM: the program ends there and then, touching
    nothing of the terminal the shell now holds; it does not stop on
    SIGTTOU and wait for fg."""
    def case():
        t = orv_in_shell()
        try:
            pid = shell_child(t, "orv")
            os.kill(pid, signal.SIGSTOP)
            t.wait_text("Stopped")
            if resume == "bg":
                t.run("send-keys", "-t", "e2e", "-l", "bg; echo BG-$((6*7))")
                t.keys("Enter")
                t.wait_text("BG-42")
            else:
                os.kill(pid, signal.SIGCONT)
            poll(lambda: process_state(pid) in ("R", "S"), "the program running again")
            # Time for the resumed program to look at its terminal.
            time.sleep(0.3)
            os.kill(pid, signal.SIGTERM)
            poll(lambda: process_state(pid) == "gone", "the program to end after SIGTERM",
                 timeout=3, on_timeout=lambda: "state %s" % process_state(pid))
        finally:
            t.close()
    return case


def slave_name(master):
    """The name of the pseudo-terminal whose master end is `master`, known
    even after the program on it has ended."""
    import fcntl
    import struct
    TIOCGPTN = 0x80045430
    number = struct.unpack("I", fcntl.ioctl(master, TIOCGPTN, b"\0" * 4))[0]
    return "/dev/pts/%d" % number


def terminal_database_entry(source):
    """A TERMINFO directory holding the entry `source` (terminfo source text)
    compiled by tic."""
    work = tempfile.mkdtemp(prefix="orv-terminfo-")
    path = os.path.join(work, "entry.src")
    with open(path, "w") as f:
        f.write(source)
    subprocess.run(["tic", "-x", "-o", work, path], check=True, capture_output=True)
    return work


def string_parameter(capability, value):
    """An entry whose `capability` takes a string parameter (which the
    terminal library would read from a number, and crash): the program
    either runs without it (Alt+0 then ends it with status 1) or refuses
    with one line; never a crash, never the terminal left raw."""
    def case():
        import termios
        terminfo = terminal_database_entry(
            "orv-strparm|an entry with a string parameter,\n\t%s=%s, use=xterm-256color,\n"
            % (capability, value))
        env = faked_env(WHEN, "orv-strparm", {"TERMINFO": terminfo})
        env.pop("TERMINFO_DIRS", None)
        c = RawChild(["-u"], env)
        slave = os.open(slave_name(c.child.child_fd), os.O_RDWR | os.O_NOCTTY)
        try:
            poll(lambda: (c.pump(), not c.alive() or TITLE.encode() in c.raw)[1],
                 "the screen or an end")
            if c.alive():
                c.child.send(b"\x1b0")
                poll(lambda: (c.pump(), not c.alive())[1], "the program to end")
            c.pump()
            lflag = termios.tcgetattr(slave)[3]
            c.child.close()
            assert c.child.signalstatus is None, "ended by signal %r" % c.child.signalstatus
            assert c.child.exitstatus == 1, "status %r" % c.child.exitstatus
            if TITLE.encode() not in c.raw:
                lines = bytes(c.raw).decode(errors="replace").strip().splitlines()
                assert len(lines) == 1 and capability in lines[0], "refused with %r" % lines
            assert lflag & termios.ICANON and lflag & termios.ECHO, "left raw"
        finally:
            os.close(slave)
            c.close()
    return case


def fatal_signal_restores(sig):
    """A signal whose default ends the process: the terminal comes back
    (modes, screen, cursor, bidi) before the signal takes its course."""
    def case():
        s = session()
        slave = open_slave(s)
        try:
            os.kill(s.child.pid, sig)
            poll(lambda: (s.pump(), not s.child.isalive())[1], "the program to end")
            import termios
            lflag = termios.tcgetattr(slave)[3]
            s.child.close()
            assert s.child.signalstatus == sig, "ended by %r, status %r" % (
                s.child.signalstatus, s.child.exitstatus)
            assert lflag & termios.ICANON and lflag & termios.ECHO, "left raw"
            tail = bytes(s.raw[s.raw.rfind(ENTER_ALTERNATE):])
            for want in (LEAVE_ALTERNATE, b"\x1b[?25h", b"\x1b[8h", b"\x1b[?1l"):
                assert want in tail, "%r not sent" % want
        finally:
            os.close(slave)
            s.close()
    return case


# A compiled xterm-256color entry with a few bytes changed, on which the
# terminal library once crashed while the program started (SIGSEGV).
CRASHING_ENTRY = os.path.join(os.path.dirname(os.path.abspath(__file__)), "data",
                              "crashing-terminfo")


def corrupt_entry_at_start_up():
    """A corrupted terminal database entry: whether the program crashes or
    runs (then Alt+0 ends it), the terminal is not left raw nor in the
    alternate screen."""
    if not os.path.isdir(CRASHING_ENTRY):
        raise AssertionError("fixture missing: " + CRASHING_ENTRY)
    import termios
    c = RawChild(["-u"], faked_env(WHEN, "xterm-fuzz", {"TERMINFO": CRASHING_ENTRY}))
    slave = os.open(os.readlink("/proc/%d/fd/0" % c.child.pid), os.O_RDWR | os.O_NOCTTY)
    try:
        poll(lambda: (c.pump(), not c.alive() or TITLE.encode() in c.raw)[1],
             "a crash or the screen")
        if c.alive():
            c.child.send(b"\x1b0")
            poll(lambda: (c.pump(), not c.alive())[1], "the program to end")
        lflag = termios.tcgetattr(slave)[3]
        assert lflag & termios.ICANON and lflag & termios.ECHO, "left raw"
        assert c.raw.rfind(ENTER_ALTERNATE) <= c.raw.rfind(LEAVE_ALTERNATE), \
            "left in the alternate screen"
    finally:
        os.close(slave)
        c.close()


def clock_past_32767():
    """A clock in year 67559 shows the last month the calendar shows,
    December 6238, as for any clock beyond its range; never a wrapped year."""
    s = PyteSession(["-u"], when="2024-10-03 10:00:00",
                    extra_env={"FAKETIME": "+23935000d"})
    try:
        s.wait_text(TITLE, row=0)
        s.wait_text("6238", row=1)
        assert "Dec" in s.lines()[1], s.lines()[1]
    finally:
        s.close()


def error_names_its_cause(term, words):
    def case():
        env = faked_env(WHEN, term or "xterm")
        if term is None:
            del env["TERM"]
        master, slave = os.openpty()
        try:
            r = subprocess.run([binary(), "-u"], stdin=slave, stdout=slave,
                               stderr=subprocess.PIPE, env=env, timeout=5)
            lines = r.stderr.decode().splitlines()
            assert r.returncode == 1 and len(lines) == 1, "status %d, %r" % (r.returncode,
                                                                            r.stderr)
            assert words in lines[0], "stderr %r" % lines[0]
            assert not any(c < 0x20 or c == 0x7f for c in r.stderr.rstrip(b"\n")), \
                "control characters written: %r" % r.stderr
            assert len(lines[0]) < 200, "a line of %d characters" % len(lines[0])
        finally:
            os.close(master)
            os.close(slave)
    return case


def notice_lets_you_out(key, what):
    """At 60 x 20 the notice says how to quit, wrapped to the width, and the
    key ends the program (status 1) with the terminal given back."""
    def case():
        s = PyteSession(["-u"], WHEN, rows=20, cols=60)
        try:
            s.wait_text("80 x 23")
            text = s.text()
            assert "F10" in text and "Alt+0" in text, "the notice does not say how to quit:\n" + text
            assert all(len(line.rstrip()) <= 60 for line in s.lines())
            words = " ".join(text.split())
            assert "please enlarge the terminal, or press F10 (or Alt+0) to quit." in words, words
            s.send(key)
            status = s.wait_exit(timeout=5)
            assert status == 1, "%s: status %r" % (what, status)
            assert s.raw.rfind(LEAVE_ALTERNATE) > s.raw.rfind(ENTER_ALTERNATE)
        finally:
            s.close()
    return case


# What a terminal that names itself gets (all three named at once here) and
# what it must get back, in the reverse order, after the screen is left.
OWN_MODES_ON = [b"\x1b[8l", b"\x1b]5379;use_ctl=false\a", b"\x1b]50;BidiRenderingEnabled=false\a",
                b"\x1b[?1036s\x1b[?1036h", b"\x1b]4;4;rgb:00/00/aa\a"]
OWN_MODES_OFF = [b"\x1b]104;4\a", LEAVE_ALTERNATE, b"\x1b[?1036r",
                 b"\x1b]50;BidiRenderingEnabled=true\a", b"\x1b]5379;use_ctl=true\a", b"\x1b[8h"]


def own_modes_put_back(how):
    """With MLTERM, KONSOLE_VERSION and XTERM_VERSION set: their bidi,
    metaSendsEscape and palette sequences at start, and their opposites in
    the reverse order at the end, whichever way it comes."""
    def case():
        # Raw bytes only: pyte cannot take CSI ? 1036 r.
        c = RawChild(["-u"], faked_env(WHEN, "xterm-256color", {
            "MLTERM": "3.9.0", "KONSOLE_VERSION": "221203", "XTERM_VERSION": "XTerm(379)"}))
        try:
            poll(lambda: (c.pump(), TITLE.encode() in c.raw)[1], "the screen")
            start = bytes(c.raw)
            at = [start.find(m) for m in OWN_MODES_ON]
            assert -1 not in at and at == sorted(at), "start sequences %r" % at
            assert start.find(ENTER_ALTERNATE) > at[3], "the alternate screen before the modes"
            if how == "Alt+0":
                c.child.send(b"\x1b0")
            else:
                os.kill(c.child.pid, how)
            poll(lambda: (c.pump(), not c.alive())[1], "the program to end")
            tail = bytes(c.raw[c.raw.rfind(ENTER_ALTERNATE):])
            back = [tail.find(m) for m in OWN_MODES_OFF]
            assert -1 not in back and back == sorted(back), "end sequences %r" % back
        finally:
            c.close()
    return case


def signal_name(sig):
    try:
        return signal.Signals(sig).name
    except ValueError:
        return "SIGRTMIN+%d" % (sig - signal.SIGRTMIN)


def f10_bytes():
    return subprocess.run(["tput", "-T", "xterm-256color", "kf10"], capture_output=True,
                          check=True).stdout


run_cases([
    ("resize to 32768 rows", huge_resize(32768, 80)),
    ("resize to 32768 columns", huge_resize(25, 32768)),
    ("resize to 5000 x 5000", huge_resize(5000, 5000)),
    ("standard input opened write-only", opened_wrongly(os.O_WRONLY, os.O_WRONLY,
                                                        "writing only")),
    ("standard output opened read-only", opened_wrongly(os.O_RDONLY, os.O_RDONLY,
                                                        "reading only")),
    ("reads failing in the background", background_reads_fail),
    ("Ctrl-Z, bg, fg", suspended_then_bg_then_fg),
    ("output stopped, then let go", stopped_output_resumed()),
    ("SIGTERM while output is stopped", killed_while_output_stopped(signal.SIGTERM)),
    ("SIGHUP while output is stopped", killed_while_output_stopped(signal.SIGHUP)),
    ("SIGINT while output is stopped", killed_while_output_stopped(signal.SIGINT)),
    ("SIGSTOP, bg, SIGTERM", stopped_from_outside_then_killed("bg")),
    ("SIGSTOP, SIGCONT in the background, SIGTERM", stopped_from_outside_then_killed("SIGCONT")),
    ("cup with string parameters", string_parameter("cup", "%p1%s%p2%s")),
    ("setaf with a string parameter", string_parameter("setaf", "\\E[38;5;%p1%sm")),
    ("setab with a string length", string_parameter("setab", "\\E[48;5;%p1%l%dm")),
] + [("%s restores the terminal" % signal_name(sig), fatal_signal_restores(sig))
     for sig in (signal.SIGSEGV, signal.SIGBUS, signal.SIGABRT, signal.SIGPIPE, signal.SIGALRM, signal.SIGUSR1, signal.SIGUSR2, signal.SIGXCPU,
                 signal.SIGXFSZ, signal.SIGVTALRM, signal.SIGPROF, signal.SIGRTMIN + 2)] + [
    ("a corrupted terminal database entry", corrupt_entry_at_start_up),
    ("own modes put back after Alt+0", own_modes_put_back("Alt+0")),
    ("own modes put back after SIGTERM", own_modes_put_back(signal.SIGTERM)),
    ("own modes put back after SIGUSR1", own_modes_put_back(signal.SIGUSR1)),
    ("a clock in year 67559", clock_past_32767),
    ("TERM unset", error_names_its_cause(None, "TERM is not set")),
    ("TERM unknown", error_names_its_cause(
        "no-such-terminal",
        "the terminal type is unknown: TERM=no-such-terminal is not in the terminal database")),
    ("TERM with control characters", error_names_its_cause(
        "\x1b]2;x\x07\x1b[2J",
        "the terminal type is unknown: TERM=\\e]2;x\\a\\e[2J is not in the terminal database")),
    ("TERM of 5,000 characters", error_names_its_cause("x" * 5000, "the terminal type is unknown")),
    ("the notice's F10", notice_lets_you_out(f10_bytes(), "F10")),
    ("the notice's Alt+0", notice_lets_you_out(b"\x1b0", "Alt+0")),
    ("the notice's Ctrl-C", notice_lets_you_out(b"\x03", "Ctrl-C")),
])
