"""The real program in tmux and a pseudo-terminal, for what the terminal
sends and the size it has: at 80 x 24 the screen without its last row; the
keypad's Enter and digits as tmux sends them; Esc followed by a letter as
Alt with that letter; 8-bit meta digits as Alt+digit. Every wait polls."""
import os
import tempfile

from e2e_support import (FAKETIME_LIB, PyteSession, Tmux, orv_command, poll, require,
                         run_cases)

require("tmux", FAKETIME_LIB)

TITLE = "Orvanel (press F1 for menu)"


def pane(rows, args=("-u",)):
    t = Tmux("%s; echo status=$?; exec sleep 600" % orv_command(list(args)))
    if rows != 25:
        t.run("resize-window", "-t", "e2e", "-x", "80", "-y", str(rows))
    return t


def rows_80_by_24(args):
    """At 80 x 24 rows 0..23 show exactly what rows 0..23 of 80 x 25 show,
    colours included, and keys act as before."""
    def case():
        full, short = pane(25, args), pane(24, args)
        try:
            full.wait_text("2024")
            want = poll(lambda: (lambda c: c if len(c.split("\n")) >= 25 else None)(
                full.capture(colours=True)), "the 80 x 25 screen").split("\n")[:24]
            poll(lambda: short.capture(colours=True).split("\n")[:24] == want,
                 "rows 0..23 at 80 x 24 as at 80 x 25",
                 on_timeout=lambda: short.capture() + "\n---\n" + full.capture())
            assert short.pane("#{pane_height}") == "24"
            for t in (full, short):
                t.keys("Right")
            poll(lambda: full.capture(colours=True).split("\n")[:24] ==
                 short.capture(colours=True).split("\n")[:24] and
                 "Nov" in full.capture().split("\n")[1], "both on November",
                 on_timeout=short.capture)
        finally:
            full.close()
            short.close()
    return case


def rows_80_by_23():
    """An 80 x 23 pane (tmux's status line in a terminal of 24 rows) shows
    rows 0..22 of the screen; Page Down moves the view to rows 2..24 and
    Page Up back, without the program seeing a key: the month stays, and
    the arrows still step it."""
    def case():
        full, short = pane(25), pane(23)
        try:
            full.wait_text("2024")
            # Text only: tmux writes a line's colours relative to the line
            # before it, so a moved line's escapes differ though it looks
            # the same.
            rows = poll(lambda: (lambda c: c if len(c.split("\n")) >= 25 else None)(
                full.capture()), "the 80 x 25 screen").split("\n")

            def shows(first):
                return lambda: short.capture().split("\n")[:23] == rows[first:first + 23]
            poll(shows(0), "rows 0..22 at 80 x 23", on_timeout=short.capture)
            short.keys("PageDown")
            poll(shows(2), "rows 2..24 after Page Down", on_timeout=short.capture)
            short.keys("PageDown")
            short.keys("PageUp")
            poll(shows(0), "rows 0..22 after Page Up", on_timeout=short.capture)
            for t in (full, short):
                t.keys("Right")
            poll(lambda: "Nov" in short.capture().split("\n")[1] and
                 short.capture(colours=True).split("\n")[:23] ==
                 full.capture(colours=True).split("\n")[:23], "both on November",
                 on_timeout=short.capture)
        finally:
            full.close()
            short.close()
    return case


def keypad_enter_chooses():
    """F1, Down twice to Display Holidays, then keypad Enter (ESC O M
    from tmux): the holidays window opens; the menu is not just closed."""
    t = pane(25)
    try:
        t.wait_text("Elul/Tishre")
        t.keys("F1")
        t.wait_text("(F10) EXIT")
        t.keys("Down", "Down")
        t.keys("KPEnter")
        t.wait_text("Jewish Holidays")
    finally:
        t.close()


def keypad_digits_enter_a_year():
    """The year dialog takes the keypad's digits and its Enter."""
    t = pane(25)
    try:
        t.wait_text("Elul/Tishre")
        t.keys("F2")
        t.wait_text("Enter a civil year:")
        t.keys("KP2", "KP0", "KP3", "KP0", "KPEnter")
        poll(lambda: "2030" in t.capture().split("\n")[1] and
             "Enter a civil year" not in t.capture(), "January 2030", on_timeout=t.capture)
        assert "Jan" in t.capture().split("\n")[1], t.capture()
    finally:
        t.close()


def alt_letter_in_the_year_dialog():
    """Alt+a (Esc then a, sent at once) is the key word 0x1E00: the year
    dialog beeps at it and stays open, where an Esc would have closed it."""
    fd, log = tempfile.mkstemp(prefix="orv-bell-")
    os.close(fd)
    t = pane(25)
    try:
        t.run("pipe-pane", "-o", "-t", "e2e", "cat >> " + log)
        t.wait_text("Elul/Tishre")
        t.keys("F2")
        t.wait_text("Enter a civil year:")
        t.keys("1", "9")
        poll(lambda: "Enter a civil year: 19" in t.capture(), "the digits typed")
        bells = open(log, "rb").read().count(b"\x07")
        t.keys("M-a")
        poll(lambda: open(log, "rb").read().count(b"\x07") > bells, "a beep for Alt+a",
             on_timeout=t.capture)
        assert "Enter a civil year: 19" in t.capture(), "the dialog closed:\n" + t.capture()
        # The dialog goes on as before: two more digits and Enter.
        t.keys("9", "0", "Enter")
        poll(lambda: "1990" in t.capture().split("\n")[1], "January 1990",
             on_timeout=t.capture)
    finally:
        t.close()
        os.unlink(log)


def meta_digit(lang, data):
    """A terminal that sets the high bit for Alt (xterm's and mlterm's
    default) sends Alt+1 as U+00B1 in UTF-8, as byte 0xB1 otherwise: F1."""
    def case():
        s = PyteSession(["-u"], extra_env={"LANG": lang, "LC_ALL": lang})
        try:
            s.wait_text(TITLE, row=0)
            s.send(data)
            s.wait_text("(F10) EXIT")
            s.send(b"\x1b")
            s.wait_gone("(F10) EXIT")
            s.send(b"\xc2\xb0" if lang != "C" else b"\xb0")  # Alt+0: F10
            assert s.wait_exit() == 1
        finally:
            s.close()
    return case


run_cases([
    ("80 x 24 shows rows 0..23", rows_80_by_24(["-u"])),
    ("80 x 24 shows rows 0..23, Hebrew orientation", rows_80_by_24(["-u", "-lh"])),
    ("80 x 23 shows rows 0..22, Page Down and Page Up move the view", rows_80_by_23()),
    ("keypad Enter chooses in the menu", keypad_enter_chooses),
    ("keypad digits and Enter in the year dialog", keypad_digits_enter_a_year),
    ("Alt+a in the year dialog beeps", alt_letter_in_the_year_dialog),
    ("8-bit meta Alt+1 in UTF-8", meta_digit("C.UTF-8", b"\xc2\xb1")),
    ("8-bit meta Alt+1 in the C locale", meta_digit("C", b"\xb1")),
])
