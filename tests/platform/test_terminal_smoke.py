"""The terminal backend in a real pseudo-terminal: start, keys, resize, Ctrl-C.

Runs the built program under pexpect and reads its screen through pyte.
Polls for what it expects; never sleeps a fixed time.
"""
import os
import subprocess
import sys
import time

import pexpect
import pyte

BINARY = os.path.join(os.environ.get("ORV_BINARY_DIR", "."), "orv")
TIMEOUT = 10.0


class Terminal:
    def __init__(self, rows=25, cols=80):
        self.screen = pyte.Screen(cols, rows)
        self.stream = pyte.ByteStream(self.screen)
        self.raw = b""
        # The variables that name a terminal are left out: its own keys
        # and shaping change what the program sends.
        named = ("COLORTERM", "VTE_VERSION", "TMUX", "STY", "TILIX_ID", "TERMINATOR_UUID",
                 "GNOME_TERMINAL_SCREEN", "KITTY_WINDOW_ID", "KONSOLE_VERSION", "MLTERM",
                 "XTERM_VERSION")
        env = {k: v for k, v in os.environ.items() if k not in named}
        env.update(TERM="xterm-256color", LANG="C.UTF-8", LC_ALL="C.UTF-8")
        self.child = pexpect.spawn(BINARY, ["-u"], env=env, dimensions=(rows, cols))

    def pump(self):
        try:
            data = self.child.read_nonblocking(65536, timeout=0.05)
        except pexpect.TIMEOUT:
            return
        except pexpect.EOF:
            return
        self.raw += data
        self.stream.feed(data)

    def wait_for(self, predicate, what):
        deadline = time.monotonic() + TIMEOUT
        while time.monotonic() < deadline:
            self.pump()
            if predicate():
                return
        rows = "\n".join(self.screen.display)
        raise AssertionError(f"timed out waiting for {what}; screen:\n{rows}")

    def row(self, n):
        return self.screen.display[n]

    def resize(self, rows, cols):
        self.screen.resize(rows, cols)
        self.child.setwinsize(rows, cols)


def check(condition, message):
    if not condition:
        raise AssertionError(message)


def main():
    if not os.path.exists(BINARY):
        print(f"no program at {BINARY}", file=sys.stderr)
        return 1

    t = Terminal()
    t.wait_for(lambda: "Orvanel (press F1 for menu)" in t.row(0) and t.row(24).endswith("╝"),
               "the main window")
    check(t.row(0).startswith("╔"), f"border corner missing: {t.row(0)!r}")
    check(t.row(24).startswith("╚"), f"bottom border: {t.row(24)!r}")
    check(b"\x1b[8l" in t.raw, "explicit bidi mode not sent")
    check(t.screen.cursor.hidden, "cursor should be hidden while parked")

    # Alt+1 (Esc then 1) opens the menu as F1 does; Esc closes it again.
    t.child.send("\x1b1")
    t.wait_for(lambda: "Menu" in t.row(10), "the menu after Alt+1")
    t.child.send("\x1b")
    t.wait_for(lambda: "Menu" not in t.row(10), "the menu to close after Esc")

    # Too small: a notice; large enough again: the screen at the top left.
    t.resize(20, 60)
    t.wait_for(lambda: "80 x 23" in t.row(0), "the size notice")
    t.resize(30, 100)
    t.wait_for(lambda: t.row(0).startswith("╔") and t.row(24)[:80].endswith("╝"),
               "the screen at the top left after enlarging")
    check("Orvanel (press F1 for menu)" in t.row(0), f"title after enlarging: {t.row(0)!r}")

    # Ctrl-C ends the run as F10 does: status 1, terminal given back.
    t.child.send("\x03")
    t.child.expect(pexpect.EOF, timeout=TIMEOUT)
    t.raw += t.child.before or b""
    t.child.close()
    check(t.child.exitstatus == 1, f"exit status {t.child.exitstatus}, signal {t.child.signalstatus}")
    check(t.raw.rfind(b"\x1b[8h") > t.raw.rfind(b"\x1b[8l"), "bidi mode not restored at the end")
    check(b"\x1b[?1049l" in t.raw, "the saved screen was not restored")

    # Not a terminal: status 1 and one line saying why.
    done = subprocess.run([BINARY, "-u"], stdin=subprocess.DEVNULL, capture_output=True, timeout=TIMEOUT)
    check(done.returncode == 1, f"status {done.returncode} without a terminal")
    check(b"not a terminal" in done.stderr, f"stderr: {done.stderr!r}")
    print("terminal smoke: ok")
    return 0


if __name__ == "__main__":
    sys.exit(main())
