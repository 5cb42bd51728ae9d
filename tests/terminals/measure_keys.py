"""Which of F1, F10, Alt+1 and Alt+0 reach a program in each terminal, as
the terminal is set up by default: each key is typed by xdotool into a
fresh terminal whose only program records the bytes it reads in raw mode.
A key the terminal keeps (for its help, its menu or its tabs) sends nothing;
a key that opens something of the terminal's may also take the keys after
it, so each key gets a terminal of its own.

Usage: ORV_BINARY_DIR unused; /usr/bin/python3 tests/terminals/measure_keys.py [terminal...]
Prints one line per terminal and key with the bytes that arrived.
"""
import concurrent.futures
import os
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from x_session import Skip, Terminal, XServer, poll  # noqa: E402

TERMINALS = ["xterm", "xfce4-terminal", "konsole", "mlterm", "urxvt", "st", "qterminal", "tilix",
             "terminator", "gnome-terminal", "kitty", "alacritty"]
KEYS = ["F1", "F10", "alt+1", "alt+0"]

# Records every byte read in raw mode, the file flushed after each read.
READER = r'''
import os, sys, termios, tty
old = termios.tcgetattr(0)
tty.setraw(0)
with open(sys.argv[1], "wb", buffering=0) as out:
    data = b""
    while not data.endswith(b"zz"):
        chunk = os.read(0, 100)
        data += chunk
        out.write(chunk)
termios.tcsetattr(0, termios.TCSANOW, old)
'''


def arrived(name, key):
    """The bytes the key sent, b'' when none, or None when the marker typed
    after it did not arrive either (the terminal took the keyboard)."""
    x = XServer()
    try:
        reader = os.path.join(x.home, "reader.py")
        with open(reader, "w") as f:
            f.write(READER)
        term = Terminal(x, name, ["printf '\\033[41m \\033[0m'",
                                  "/usr/bin/python3 %s \"$d/keys\"" % reader])
        try:
            term.wait_ready(0, timeout=40)
            x.point_at(20, 20)
            term.go(0)
            poll(lambda: os.path.exists(term.path("keys")), "the reader in " + name)
            time.sleep(0.5)
            x.xdotool("key", key)
            time.sleep(0.5)
            x.xdotool("type", "zz")
            try:
                poll(lambda: open(term.path("keys"), "rb").read().endswith(b"zz"),
                     "the marker", timeout=3)
            except AssertionError:
                return None
            return open(term.path("keys"), "rb").read()[:-2]
        finally:
            term.close()
    finally:
        x.close()


def main():
    names = sys.argv[1:] or TERMINALS
    jobs = [(n, k) for n in names for k in KEYS]
    with concurrent.futures.ThreadPoolExecutor(max_workers=6) as pool:
        futures = {job: pool.submit(arrived, *job) for job in jobs}
        for (name, key), future in futures.items():
            try:
                got = future.result()
            except (Skip, AssertionError) as e:
                print("%-15s %-6s error: %s" % (name, key, str(e).splitlines()[0]))
                continue
            if got is None:
                text = "kept by the terminal (the keys after it did not arrive either)"
            elif not got:
                text = "nothing arrives"
            else:
                text = repr(got)
            print("%-15s %-6s %s" % (name, key, text))


if __name__ == "__main__":
    main()
