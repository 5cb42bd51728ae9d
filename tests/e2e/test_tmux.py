"""The real program in tmux: colours of the main frame, today's cell and the
menu in each colour encoding (256-colour entries, direct RGB, the sixteen
standard colours) and with -b; the terminal's own screen back after F10; a
sane terminal after Ctrl-C and SIGTERM."""
import os
import re
import signal
import tempfile

from e2e_support import FAKETIME_LIB, Tmux, binary, orv_command, poll, require, run_cases

require("tmux", FAKETIME_LIB)

# The standard colour of each of the sixteen PC colours, by PC colour number
# (black, blue, green, cyan, red, magenta, brown, light grey, dark grey, light
# blue, .. white): the standard colours 0..7 count red, green, blue where the
# PC counts blue, green, red, and the bright ones are 8..15.
PC_COLOUR = [0, 4, 2, 6, 1, 5, 3, 7, 8, 12, 10, 14, 9, 13, 11, 15]
# The VGA's own shades of the sixteen, by PC colour number.
VGA = [(0x00, 0x00, 0x00), (0x00, 0x00, 0xAA), (0x00, 0xAA, 0x00), (0x00, 0xAA, 0xAA),
       (0xAA, 0x00, 0x00), (0xAA, 0x00, 0xAA), (0xAA, 0x55, 0x00), (0xAA, 0xAA, 0xAA),
       (0x55, 0x55, 0x55), (0x55, 0x55, 0xFF), (0x55, 0xFF, 0x55), (0x55, 0xFF, 0xFF),
       (0xFF, 0x55, 0x55), (0xFF, 0x55, 0xFF), (0xFF, 0xFF, 0x55), (0xFF, 0xFF, 0xFF)]


def palette_256(index):
    """The colour of entry 16..255 of the xterm 256-colour palette."""
    if index >= 232:
        return (8 + 10 * (index - 232),) * 3
    levels = [0, 95, 135, 175, 215, 255]
    i = index - 16
    return levels[i // 36], levels[i // 6 % 6], levels[i % 6]


def nearest_256(rgb):
    return min(range(16, 256), key=lambda i: sum((a - b) ** 2 for a, b in
                                                 zip(palette_256(i), rgb)))


# How each encoding names PC colour `pc`, and how to ask for it: TERM and the
# extra variables.
ENCODINGS = {
    "256-colour": ("tmux-256color", "", lambda pc: nearest_256(VGA[pc])),
    "direct": ("tmux-256color", "COLORTERM=truecolor", lambda pc: ("rgb",) + VGA[pc]),
    "sixteen": ("screen-16color", "", lambda pc: PC_COLOUR[pc]),
}

SGR = re.compile(r"\x1b\[([0-9;]*)m")


def cell_rows(capture):
    """Rows of (character, fg, bg) from a capture with escapes; the colours
    carry on from one line to the next. tmux writes a standard colour as
    30..37 / 40..47, a bright one as 90..97 / 100..107 and may write any
    colour as 38;5;N / 48;5;N; all become the colour number N (a 256-colour
    index stays as it is, so it matches no standard colour above 15). A
    direct RGB colour becomes an ("rgb", r, g, b) tuple, which matches none."""
    rows = [[]]
    fg = bg = None
    pos = 0
    for m in SGR.finditer(capture + "\x1b[m"):
        for ch in capture[pos:m.start()]:
            if ch == "\n":
                rows.append([])
            else:
                rows[-1].append((ch, fg, bg))
        pos = m.end()
        codes = [int(c) if c else 0 for c in m.group(1).split(";")]
        i = 0
        while i < len(codes):
            c = codes[i]
            if c == 0:
                fg = bg = None
            elif c in (38, 48) and i + 2 < len(codes) and codes[i + 1] == 5:
                if c == 38:
                    fg = codes[i + 2]
                else:
                    bg = codes[i + 2]
                i += 2
            elif c in (38, 48) and i + 4 < len(codes) and codes[i + 1] == 2:
                if c == 38:
                    fg = ("rgb",) + tuple(codes[i + 2:i + 5])
                else:
                    bg = ("rgb",) + tuple(codes[i + 2:i + 5])
                i += 4
            elif 30 <= c <= 37:
                fg = c - 30
            elif 90 <= c <= 97:
                fg = c - 90 + 8
            elif 40 <= c <= 47:
                bg = c - 40
            elif 100 <= c <= 107:
                bg = c - 100 + 8
            elif c == 39:
                fg = None
            elif c == 49:
                bg = None
            i += 1
    return rows


def colours_at(tmux, row, col):
    ch, fg, bg = cell_rows(tmux.capture(colours=True))[row][col]
    return fg, bg


def attr(a, encoding="256-colour"):
    """The (fg, bg) a PC attribute shows as."""
    colour = ENCODINGS[encoding][2]
    return colour(a & 0x0F), colour((a >> 4) & 0x07)


def run_orv(args, encoding="256-colour"):
    term, extra, _ = ENCODINGS[encoding]
    return Tmux("%s; echo status=$?; exec sleep 600" % orv_command(args, term=term,
                                                                  extra_env=extra))


def expect_colour(tmux, row, col, a, what, encoding="256-colour"):
    got = colours_at(tmux, row, col)
    assert got == attr(a, encoding), "%s at (%d, %d): %r, expected %r for attribute %02X" % (
        what, row, col, got, attr(a, encoding), a)


def frame_colours(bw, encoding="256-colour"):
    def case():
        t = run_orv(["-u"] + (["-b"] if bw else []), encoding)
        expect = lambda row, col, a, what: expect_colour(t, row, col, a, what, encoding)
        try:
            t.wait_text("Elul/Tishre")
            # Today, 3 October, a Thursday: its day number at row 7, column 48.
            assert t.capture().split("\n")[7][47:49] == " 3"
            expect(7, 48, 0x70, "today's number")
            expect(7, 59, 0x0F if bw else 0x1F, "another day's number")
            expect(8, 42, 0x07 if bw else 0x17, "the Hebrew number")
            expect(6, 5, 0x17, "the grid's interior")
            expect(0, 0, 0x07 if bw else 0x17, "the main window's border")
            t.keys("F1")
            t.wait_text("(F10) EXIT")
            expect(11, 25, 0x0F if bw else 0x79, "the menu's current item")
            expect(12, 25, 0x07 if bw else 0x71, "another menu item")
            t.keys("Up")
            poll(lambda: colours_at(t, 17, 25) == attr(0x0F if bw else 0x79, encoding),
                 "EXIT highlighted")
            expect(11, 25, 0x07 if bw else 0x71, "the first item after Up")
        finally:
            t.close()
    return case


def screen_given_back_after_f10():
    t = Tmux("echo BEFORE-THE-CALENDAR; %s; echo status=$?; exec sleep 600"
             % orv_command(["-u"]))
    try:
        t.wait_text("Orvanel (press F1 for menu)")
        assert "BEFORE-THE-CALENDAR" not in t.capture()
        t.keys("F10")
        t.wait_text("status=1")
        screen = t.capture()
        assert "BEFORE-THE-CALENDAR" in screen and "Orvanel" not in screen, screen
    finally:
        t.close()


def patched_attribute_block_takes_effect():
    # The program reads its colours from the block in its own file: patch
    # primary_text (the fourth word) in a copy and the day numbers follow.
    data = bytearray(open(binary(), "rb").read())
    at = data.find(b"KEXATRIBS\0")
    assert at >= 0 and data[at + 32:at + 42] == b"KEXATRIBZ\0", "no attribute block"
    assert data[at + 16:at + 18] == b"\x1f\x00"
    data[at + 16] = 0x1C
    copy = tempfile.NamedTemporaryFile(delete=False, suffix="-orv")
    copy.write(data)
    copy.close()
    os.chmod(copy.name, 0o755)
    t = Tmux("%s; exec sleep 600" % orv_command(["-u"], program=copy.name))
    try:
        t.wait_text("Elul/Tishre")
        expect_colour(t, 7, 59, 0x1C, "a day number with the patched block")
        expect_colour(t, 7, 48, 0x70, "today's number")
    finally:
        t.close()
        os.unlink(copy.name)


def sane(stty):
    flags = stty.split()
    return "echo" in flags and "icanon" in flags and "-echo" not in flags


def ended_by(how):
    def case():
        pidfile = tempfile.NamedTemporaryFile(delete=False)
        pidfile.close()
        # The pane's shell survives the terminal's Ctrl-C with a trap (the
        # program gets the default action back at exec); the inner shell
        # writes the pid that the program then takes over with exec.
        inner = "sh -c 'echo $$ > %s; exec %s'" % (pidfile.name, orv_command(["-u"]))
        t = Tmux("trap : INT; %s; echo status=$?; stty -a; exec sleep 600" % inner)
        try:
            t.wait_text("Orvanel (press F1 for menu)")
            if how == "SIGTERM":
                pid = int(open(pidfile.name).read())
                os.kill(pid, signal.SIGTERM)
            else:
                t.keys("C-c")
            t.wait_text("status=1")
            stty = poll(lambda: (lambda s: s if "icanon" in s else "")(t.capture()), "stty -a")
            assert sane(stty), "terminal left unsane:\n" + stty
        finally:
            t.close()
            os.unlink(pidfile.name)
    return case


run_cases([
    ("colours of the frame, today and the menu, 256-colour", frame_colours(False)),
    ("colours of the frame, today and the menu, direct RGB", frame_colours(False, "direct")),
    ("colours of the frame, today and the menu, sixteen", frame_colours(False, "sixteen")),
    ("colours with -b", frame_colours(True)),
    ("a patched attribute block takes effect", patched_attribute_block_takes_effect),
    ("F10 gives the terminal's screen back", screen_given_back_after_f10),
    ("Ctrl-C leaves the terminal sane", ended_by("Ctrl-C")),
    ("SIGTERM leaves the terminal sane", ended_by("SIGTERM")),
])
