"""The real program in real terminal emulators (xterm, xfce4-terminal,
Konsole, mlterm, urxvt, st, qterminal, Tilix, Terminator, GNOME Terminal,
kitty, Alacritty) on a private X server, keys typed with xdotool and the
result read off screenshots:

- the main window's background is the PC blue 0x0000AA;
- with -lh the leftmost weekday heading reads Shabbat with the shin at its
  right end: each of its three cells is compared with the same letter drawn
  by the same terminal alone between Latin letters, where no reordering can
  move it, so a mirrored heading fails;
- Alt+1 opens the same menu as F1 (xterm and mlterm send it as the 8-bit
  meta character U+00B1 unless told otherwise); F1 alone where Alt+digit
  does not arrive;
- Ctrl-Z gives the shell the terminal as it was, and fg brings the month
  back as it was left;
- after F10 the terminal is as before: `stty -g` is the same, the terminal
  answers its mode and palette questions as before, and a Hebrew line in
  logical order, with the letter lines above it, looks the same drawn before
  the run and after it.

xterm, xfce4-terminal, Konsole and mlterm again, the program ended by SIGTERM
instead: the terminal must be as before all the same.

tmux inside mlterm with passthrough allowed: the heading reads right and
mlterm's reordering is back on after the exit.

urxvt opened at 70 x 20: 80 x 25 while the program runs, 70 x 20 after.

And GNU screen inside xfce4-terminal, whose COLORTERM=truecolor screen's
windows inherit though screen passes no direct colour on: the main window
must still show blue.

Each terminal runs a driver script (see x_session.Terminal) that draws the
reference lines, runs the program under a faked clock and draws the lines
again while it is suspended and after it ends.
"""
import concurrent.futures
import os
import shutil
import signal
import struct
import subprocess
import sys
import traceback
import zlib

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "e2e"))
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from e2e_support import FAKETIME_LIB, asan_options, binary  # noqa: E402
from x_session import Grid, Skip, Terminal, XServer, glyph_distance, poll  # noqa: E402

ROWS, COLUMNS = 25, 80
PC_BLUE = (0x00, 0x00, 0xAA)
# A blank cell inside the main window (row 5 lies between the weekday
# headings and the first week's separator).
BLANK_CELL = (5, 3)
# The leftmost weekday heading in Hebrew orientation: the three cells of
# Shabbat, left to right as they must be seen, tav, bet, shin.
SHABBAT_CELLS = [(4, 6, "ת"), (4, 7, "ב"), (4, 8, "ש")]
# The letters drawn for comparison, each alone between two Latin letters so
# that a reordering terminal leaves them in place: row 1 plain, row 2 bold.
LETTERS = "תבשםויא"
LETTER_ROWS = (1, 2)
HEBREW_LINE_ROW = 4
HEBREW_LINE = "שבת שלום, 5785 שנה טובה"
# Pixels of a cell that may differ between two drawings of the same screen.
STRAY_PIXELS = 4
# Rows whose pixels must look the same before and after the run.
COMPARED_ROWS = range(0, 6)

TERMINALS = ["xterm", "xfce4-terminal", "konsole", "mlterm", "urxvt", "st", "qterminal", "tilix",
             "terminator", "gnome-terminal", "kitty", "alacritty"]
# The key that ends the program where the terminal keeps F10 for itself
# (measured with tests/terminals/measure_keys.py).
EXIT_KEY = {"xfce4-terminal": "alt+0", "gnome-terminal": "alt+0"}
# Terminals that keep F1 for themselves (xfce4-terminal opens its help,
# Terminator sends nothing), so that its menu cannot be drawn for comparison.
TAKES_F1 = {"xfce4-terminal", "terminator"}
# Where Alt+digit does not reach the program: Tilix keeps it for switching
# sessions; Alacritty does not see the Alt of the X server's synthetic
# keyboard that xdotool types on (it sends the bare digit), so there it is
# not measured. The menu is opened by F1 instead.
NO_ALT_DIGITS = {"tilix": "Tilix keeps Alt+digit",
                 "alacritty": "the synthetic keyboard's Alt does not reach Alacritty"}
# Known faults of the program in a terminal, by check: the check runs and
# reports but does not fail the tier.
KNOWN_FAULTS = {
    "qterminal": "qterminal reorders right-to-left text and no sequence switches that off "
                 "(tried: CSI 8 l, LRM after or before each letter, LRO..PDF); its own "
                 "setting does (the qterminal-bidi-off case)",
}


def letter_column(i):
    return 1 + 2 * i


def reference_lines():
    """Shell that clears the screen and draws the reference rows."""
    letters = "a" + "a".join(LETTERS) + "a"
    return ("printf '\\033[?25l\\033[H\\033[2J\\033[%d;1H%s\\033[%d;1H\\033[1m%s\\033[0m"
            "\\033[%d;1H%s\\033[12;1H'" % (LETTER_ROWS[0] + 1, letters, LETTER_ROWS[1] + 1,
                                           letters, HEBREW_LINE_ROW + 1, HEBREW_LINE))


# Questions to the terminal about the modes and colours the program may
# change: cursor keys (DECCKM), metaSendsEscape, the alternate screen and
# VTE's bidi mode by DECRQM, and the sixteen palette entries, which the
# program may redefine, by OSC 4. A terminal answers those it knows.
STATE_QUERY = ("\\033[?1$p\\033[?1036$p\\033[?1049$p\\033[8$p" +
               "".join("\\033]4;%d;?\\007" % i for i in range(16)))


def driver_steps(by_signal=False):
    # The answers are read in raw mode until the terminal has been quiet for
    # half a second; the terminal's settings are put back after.
    ask = ("ask() { saved=$(stty -g); stty raw -echo min 0 time 5; printf '%s'; "
           "dd bs=1 count=1000 2>/dev/null > \"$d/$1\"; stty \"$saved\"; }" % STATE_QUERY)
    calibrate = ("printf '\\033[?25l\\033[H\\033[2J\\033[41m \\033[%d;%dH \\033[0m'"
                 % (ROWS, COLUMNS))
    program = ("env LD_PRELOAD=%s FAKETIME='@2024-10-03 10:00:00' ASAN_OPTIONS='%s' %s -lh -u; "
               "echo $?" % (FAKETIME_LIB, asan_options(), binary()))
    if by_signal:
        # The program's process id is written down for the test to signal:
        # the shell that writes it becomes the program.
        pid_program = program.replace("env ", "sh -c 'echo $$ > \"$0/pid\"; exec env \"$@\"' \"$d\" ", 1)
        return [
            ask + "; " + calibrate,
            "stty -g > \"$d/stty.before\"; ask modes.before; " + reference_lines(),
            pid_program + " > \"$d/status\"; stty -g > \"$d/stty.after\"; ask modes.after; " +
            reference_lines(),
        ]
    # The shell's job control (set -m) lets Ctrl-Z stop the program and give
    # the terminal back to the script, which looks at it and resumes the
    # program with fg.
    return [
        ask + "; " + calibrate,                                                   # 0
        "stty -g > \"$d/stty.before\"; ask modes.before; " + reference_lines(),  # 1
        "set -m; " + program + " > \"$d/status.suspend\"; stty -g > \"$d/stty.suspended\"; "
        "ask modes.suspended; " + reference_lines(),                               # 2
        "fg; echo $? > \"$d/status\"; stty -g > \"$d/stty.after\"; ask modes.after; " +
        reference_lines(),                                                         # 3
    ]


class Run:
    """One terminal's run, its checks recorded as (name, error or None,
    the reason it is expected to fail or None)."""

    def __init__(self, name):
        self.name = name
        self.results = []
        self.kept = 0

    def check(self, what, condition, detail="", image=None, known_fault=None):
        """Records a check; a failing one keeps its screenshot for a look.
        `known_fault` names a fault of the program that is known and not yet
        mended: the check still runs and reports, but does not fail the tier."""
        if not condition:
            detail = detail or "failed"
            if image is not None:
                detail += " (screenshot %s)" % self.keep(image)
        self.results.append((what, None if condition else detail, known_fault))
        return condition

    def keep(self, image):
        folder = os.path.join(os.environ.get("ORV_BINARY_DIR", "."), "terminal-shots")
        os.makedirs(folder, exist_ok=True)
        self.kept += 1
        path = os.path.join(folder, "%s-%d.png" % (self.name.replace(" ", "-"), self.kept))
        write_png(path, image)
        return path

    def show(self, image):
        """Keeps a screenshot of a passing run too, when ORV_TERMINAL_SHOTS
        is set (to look at what each terminal shows)."""
        if os.environ.get("ORV_TERMINAL_SHOTS"):
            self.keep(image)


def write_png(path, image):
    """The screenshot as an 8-bit RGB PNG file."""
    def chunk(kind, data):
        return (struct.pack(">I", len(data)) + kind + data +
                struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF))
    stride = 3 * image.width
    raw = b"".join(b"\0" + image.rgb[y * stride:(y + 1) * stride] for y in range(image.height))
    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n" +
                chunk(b"IHDR", struct.pack(">IIBBBBB", image.width, image.height, 8, 2, 0, 0, 0)) +
                chunk(b"IDAT", zlib.compress(raw, 6)) + chunk(b"IEND", b""))


def letter_templates(grid, image):
    return {letter: [grid.ink(image, row, letter_column(i)) for row in LETTER_ROWS]
            for i, letter in enumerate(LETTERS)}


def read_letter(grid, image, row, col, templates):
    """The letter whose drawing the cell matches best, with its distance."""
    cell = grid.ink(image, row, col)
    scores = {letter: min(glyph_distance(cell, t) for t in variants)
              for letter, variants in templates.items()}
    best = min(scores, key=scores.get)
    return best, scores[best]


def terminal_area(grid):
    x, y, w, _ = grid.box(0, 0, COLUMNS)
    _, _, _, h = grid.box(ROWS - 1, 0)
    return x, y, w, round(grid.y0 + ROWS * grid.cell_h) - y


def differing_cells(grid, a, b):
    """The cells that look different in two screenshots, as (row, column,
    number of pixels that differ clearly). A faint difference in the smoothing
    of an edge is not one, nor are a few stray pixels where a terminal joins
    the line of one cell to its neighbour's in a different order on a redraw
    (mlterm); any other character or colour changes dozens of pixels."""
    cells = []
    if a.rgb == b.rgb:
        return cells
    for row in range(ROWS):
        for col in range(COLUMNS):
            box = grid.box(row, col)
            pa, pb = a.region(*box), b.region(*box)
            if pa != pb:
                clear = sum(1 for i in range(0, len(pa), 3)
                            if sum(abs(pa[i + k] - pb[i + k]) for k in range(3)) > 150)
                if clear > STRAY_PIXELS:
                    cells.append((row, col, clear))
    return cells


def hex_colour(p):
    return "#%02x%02x%02x" % p


def point_at_window(x, grid):
    """Rests the pointer in the margin left of the first column: over the
    window, so that it has the keyboard, but over no text, where Konsole
    would show a tooltip. A terminal with no margin there (Alacritty) gets
    it over the middle of its cells."""
    if grid.x0 >= 2:
        x.point_at(grid.x0 - 1, round(grid.y0 + grid.cell_h * ROWS / 2))
    else:
        x.point_at(*grid.centre(ROWS // 2, COLUMNS // 2))


def read_reference_lines(x, term):
    """Waits for the terminal's cell grid, lets the driver print its reference
    lines, and returns the grid, the box of the compared rows, their
    screenshot and the letters read off it."""
    term.wait_ready(0, timeout=40)
    grid = Grid(term.stable_screenshot(), ROWS, COLUMNS)
    point_at_window(x, grid)
    term.go(0)
    term.wait_ready(1)
    first = grid.box(COMPARED_ROWS[0], 0, COLUMNS)
    last = grid.box(COMPARED_ROWS[-1], 0)
    rows_box = first[:3] + (last[1] + last[3] - first[1],)
    before = term.stable_screenshot(region=rows_box)
    return grid, rows_box, before, letter_templates(grid, before)


def run_terminal(x, name, by_signal=False):
    """The program in terminal `name`: its screen, its keys, the suspend and
    the exit by F10; with `by_signal`, only the screen and an end by SIGTERM."""
    run = Run(name + (" ended by SIGTERM" if by_signal else ""))
    try:
        term = Terminal(x, name, driver_steps(by_signal))
    except AssertionError as e:
        run.check("the terminal starts", False, str(e))
        return run
    try:
        grid, rows_box, before, templates = read_reference_lines(x, term)
        stty_before = open(term.path("stty.before")).read()
        term.go(1)

        area = terminal_area(grid)

        def month_drawn(image):
            p = image.pixel(*grid.centre(*BLANK_CELL))
            return p[2] > p[0] + 60 and p[2] > p[1] + 60 and grid.ink(image, 4, 7)
        month = term.stable_screenshot(region=area, condition=month_drawn)

        run.show(month)
        blue = month.pixel(*grid.centre(*BLANK_CELL))
        run.check("background is the PC blue 0x0000AA", blue == PC_BLUE,
                  "the blank cell %s shows %s" % (BLANK_CELL, hex_colour(blue)), month)

        seen = [read_letter(grid, month, r, c, templates) for r, c, _ in SHABBAT_CELLS]
        wanted = "".join(letter for _, _, letter in SHABBAT_CELLS)
        got = "".join(letter for letter, _ in seen)
        run.check("-lh: the leftmost heading reads Shabbat, shin at its right end",
                  got == wanted and all(d < 0.2 for _, d in seen),
                  "cells (4,6..8) look like %s (distances %s), want %s" % (
                      got, ", ".join("%.2f" % d for _, d in seen), wanted), month,
                  known_fault=KNOWN_FAULTS.get(name))

        def state_as_before(when, tag):
            """Checks that stty, the terminal's answers and the reference
            rows are as before the run, `when` (suspended, after the exit)."""
            stty = open(term.path("stty." + tag)).read()
            run.check("stty -g %s is as before" % when, stty == stty_before,
                      "before %s, %s %s" % (stty_before.strip(), when, stty.strip()))
            modes_before = open(term.path("modes.before"), "rb").read()
            modes = open(term.path("modes." + tag), "rb").read()
            run.check("the terminal's modes and palette %s are as before" % when,
                      modes == modes_before,
                      "it answers %r %s, %r before" % (modes, when, modes_before))
            shot = term.stable_screenshot(region=rows_box)
            same = shot.region(*rows_box) == before.region(*rows_box)
            detail = ""
            if not same:
                detail = "rows %d..%d differ; the Hebrew line reads %s" % (
                    COMPARED_ROWS[0], COMPARED_ROWS[-1],
                    describe_line(grid, before, shot, templates))
            run.check("the Hebrew line looks as before the run, %s" % when, same, detail, shot)

        if by_signal:
            os.kill(int(open(term.path("pid")).read()), signal.SIGTERM)
            term.wait_ready(2, timeout=10)
            status = open(term.path("status")).read().strip()
            run.check("the program ends with status 1", status == "1", "status " + status)
            state_as_before("after SIGTERM", "after")
            term.go(2)
            return run

        def changed(image):
            return differing_cells(grid, month, image)

        def back(image):
            return not differing_cells(grid, month, image)

        def escape_to_month(opened_by):
            x.xdotool("key", "Escape")
            closed = True
            try:
                term.stable_screenshot(region=area, condition=back, timeout=10)
            except AssertionError:
                closed = False
            shot = x.screenshot()
            return run.check(
                "Esc closes the menu opened by " + opened_by, closed,
                "the month screen did not come back: cells %s differ from the month before "
                "(screenshot %s)" % (differing_cells(grid, month, shot)[:10],
                                     closed or run.keep(month)), shot)

        opener = "F1" if name in NO_ALT_DIGITS else "alt+1"
        x.xdotool("key", opener)
        try:
            menu = term.stable_screenshot(region=area, condition=changed, timeout=10)
        except AssertionError:
            menu = None
        run.check("%s opens the menu" % opener.replace("alt", "Alt"), menu is not None,
                  "the screen did not change", x.screenshot())
        if menu is not None:
            closed = escape_to_month(opener)
            if closed and name not in TAKES_F1 and name not in NO_ALT_DIGITS:
                x.xdotool("key", "F1")
                f1_menu = term.stable_screenshot(region=area, condition=changed, timeout=10)
                diff = differing_cells(grid, menu, f1_menu)
                run.check("Alt+1 opens the same menu as F1", not diff,
                          "the screens after Alt+1 and after F1 differ in cells %s" % diff[:10],
                          menu)
                escape_to_month("F1")

        # Ctrl-Z: the shell gets the terminal back as it was; fg brings the
        # month back as it was left.
        x.xdotool("key", "ctrl+z")
        term.wait_ready(2, timeout=10)
        status = open(term.path("status.suspend")).read().strip()
        run.check("Ctrl-Z suspends the program", status == "148",
                  "the shell saw status %s (148 is a stopped job)" % status)
        state_as_before("while suspended", "suspended")
        term.go(2)
        resumed = True
        try:
            term.stable_screenshot(region=area, condition=back, timeout=10)
        except AssertionError:
            resumed = False
        shot = x.screenshot()
        run.check("fg redraws the month as it was", resumed,
                  "cells %s differ from the month before the suspend" % (
                      differing_cells(grid, month, shot)[:10]), shot)

        x.xdotool("key", EXIT_KEY.get(name, "F10"))
        term.wait_ready(3, timeout=10)
        status = open(term.path("status")).read().strip()
        run.check("the program ends with status 1", status == "1", "status " + status)
        state_as_before("after the exit", "after")
        term.go(3)
    except AssertionError as e:
        where = traceback.extract_tb(e.__traceback__)[-1]
        for frame in reversed(traceback.extract_tb(e.__traceback__)):
            if frame.filename == __file__:
                where = frame
                break
        run.check("the run completes", False, "%s (line %d: %s)\n%s" % (
            e, where.lineno, where.line, term.log_text()), x.screenshot())
    finally:
        term.close()
    return run


def describe_line(grid, before, after, templates):
    """The first letters of the logical-order line as read before and after."""
    def read(image):
        return "".join(read_letter(grid, image, HEBREW_LINE_ROW, c, templates)[0]
                       for c in range(3))
    return "%s before, %s after (first three cells)" % (read(before), read(after))


def run_under_screen(x, outer="xfce4-terminal"):
    """GNU screen in a terminal that says COLORTERM=truecolor, which screen's
    windows inherit: screen passes no direct colour on, so the program must
    use the colours of screen's own entry, and the main window shows blue."""
    run = Run("screen in " + outer)
    program = ("screen -c /dev/null sh -c \"env LD_PRELOAD=%s FAKETIME='@2024-10-03 10:00:00' "
               "ASAN_OPTIONS='%s' %s -u\"" % (FAKETIME_LIB, asan_options(), binary()))
    calibrate = ("printf '\\033[?25l\\033[H\\033[2J\\033[41m \\033[%d;%dH \\033[0m'"
                 % (ROWS, COLUMNS))
    try:
        term = Terminal(x, outer, [calibrate, program])
    except AssertionError as e:
        run.check("the terminal starts", False, str(e))
        return run
    try:
        term.wait_ready(0, timeout=40)
        grid = Grid(term.stable_screenshot(), ROWS, COLUMNS)
        point_at_window(x, grid)
        term.go(0)
        area = terminal_area(grid)
        # The frame's top-left corner is drawn once the program's screen is.
        month = term.stable_screenshot(region=area, condition=lambda image: grid.ink(image, 0, 0))
        p = month.pixel(*grid.centre(*BLANK_CELL))
        run.check("the main window's background is blue", p[2] > p[0] + 60 and p[2] > p[1] + 60,
                  "the blank cell %s shows %s" % (BLANK_CELL, hex_colour(p)), month)
        x.xdotool("key", EXIT_KEY.get(outer, "F10"))
        term.wait_ready(1, timeout=10)
        term.go(1)
    except AssertionError as e:
        run.check("the run completes", False, "%s\n%s" % (e, term.log_text()), x.screenshot())
    finally:
        term.close()
    return run


def run_in_tmux(x, outer="mlterm"):
    """tmux inside mlterm, with tmux's passthrough allowed: the program
    switches mlterm's reordering off through tmux, so the heading reads right,
    and must switch it back on at the end, so that mlterm is as before."""
    run = Run("tmux (passthrough allowed) in " + outer)
    steps = driver_steps()[:2]
    # The program runs in a private tmux server that allows passthrough; the
    # server ends with the program.
    steps.append(
        "printf 'set -g allow-passthrough on\\n' > \"$d/tmux.conf\"\n"
        "cat > \"$d/program.sh\" <<'END'\n"
        # As a user runs it: in a session that a client is attached to. The
        # switches sent through tmux reach only the clients attached when
        # they are sent, and the session starts its command before its
        # first client attaches.
        "for i in $(seq 100); do [ -n \"$(tmux -L orv list-clients)\" ] && break; sleep 0.05; done\n"
        "exec env LD_PRELOAD=%s FAKETIME='@2024-10-03 10:00:00' ASAN_OPTIONS='%s' %s -lh -u\n"
        "END\n"
        "TMUX_TMPDIR=\"$d\" tmux -f \"$d/tmux.conf\" -L orv new-session \"sh $d/program.sh\"; "
        "stty -g > \"$d/stty.after\"; ask modes.after; %s"
        % (FAKETIME_LIB, asan_options(), binary(), reference_lines()))
    try:
        term = Terminal(x, outer, steps)
    except AssertionError as e:
        run.check("the terminal starts", False, str(e))
        return run
    try:
        grid, rows_box, before, templates = read_reference_lines(x, term)
        term.go(1)
        area = terminal_area(grid)
        wanted = "".join(letter for _, _, letter in SHABBAT_CELLS)

        def heading(image):
            return "".join(read_letter(grid, image, r, c, templates)[0] for r, c, _ in SHABBAT_CELLS)

        def drawn(image):
            return grid.ink(image, 0, 0) and grid.ink(image, 4, 7)

        # The switch that stops mlterm's reordering reaches it through tmux,
        # apart from the cells tmux draws; on a loaded machine mlterm can show
        # the first frame reordered for a moment before it takes effect. Wait
        # for the heading to read right; if it never does, check the screen
        # as it settled.
        try:
            month = term.stable_screenshot(
                region=area, condition=lambda image: drawn(image) and heading(image) == wanted,
                timeout=10)
        except AssertionError:
            month = term.stable_screenshot(region=area, condition=drawn)
        seen = heading(month)
        run.check("-lh: the leftmost heading reads Shabbat, shin at its right end", seen == wanted,
                  "cells (4,6..8) look like %s, want %s" % (seen, wanted), month)
        x.xdotool("key", "F10")
        term.wait_ready(2, timeout=10)
        modes_before = open(term.path("modes.before"), "rb").read()
        modes_after = open(term.path("modes.after"), "rb").read()
        run.check("the terminal's modes and palette after the exit are as before",
                  modes_after == modes_before,
                  "it answers %r after, %r before" % (modes_after, modes_before))
        after = term.stable_screenshot(region=rows_box)
        same = after.region(*rows_box) == before.region(*rows_box)
        run.check("the Hebrew line looks as before the run, after the exit", same,
                  "" if same else "rows %d..%d differ; the Hebrew line reads %s" % (
                      COMPARED_ROWS[0], COMPARED_ROWS[-1],
                      describe_line(grid, before, after, templates)), after)
        term.go(2)
    except AssertionError as e:
        run.check("the run completes", False, "%s\n%s" % (e, term.log_text()), x.screenshot())
    finally:
        # The tmux server lives apart from the terminal: ended by name.
        subprocess.run(["tmux", "-L", "orv", "kill-server"], capture_output=True,
                       env=dict(x.env, TMUX_TMPDIR=term.dir))
        term.close()
    return run


def run_small_window(x, name="urxvt"):
    """A window of 70 x 20 that takes XTWINOPS resize requests: while the
    program runs it is 80 x 25, and after F10 it is 70 x 20 again."""
    run = Run("%s at 70 x 20" % name)
    program = ("env LD_PRELOAD=%s FAKETIME='@2024-10-03 10:00:00' ASAN_OPTIONS='%s' %s -u"
               % (FAKETIME_LIB, asan_options(), binary()))
    # The size during the run is read by a background job from /dev/tty (a
    # job started with & reads /dev/null otherwise).
    steps = ["stty size > \"$d/size.before\"; (sleep 2; stty size < /dev/tty > \"$d/size.during\") & " +
             program + "; stty size > \"$d/size.after\""]
    try:
        term = Terminal(x, name, steps, geometry="70x20+0+0")
    except AssertionError as e:
        run.check("the terminal starts", False, str(e))
        return run
    try:
        poll(lambda: os.path.exists(term.path("size.during")) and
             open(term.path("size.during")).read().strip(), "the size during the run", 20)
        x.point_at(30, 30)
        during = open(term.path("size.during")).read().strip()
        shot = x.screenshot()
        run.show(shot)
        run.check("the window is 80 x 25 while the program runs", during == "25 80",
                  "stty size says %s" % during, shot)
        x.xdotool("key", "F10")
        term.wait_ready(0, timeout=10)
        before = open(term.path("size.before")).read().strip()
        after = open(term.path("size.after")).read().strip()
        run.check("the window is 70 x 20 again after the exit", after == before == "20 70",
                  "before %s, after %s" % (before, after))
        term.go(0)
    except AssertionError as e:
        run.check("the run completes", False, "%s\n%s" % (e, term.log_text()), x.screenshot())
    finally:
        term.close()
    return run


# What the tier runs: each terminal by its name, then these.
SCENARIOS = {
    "screen": run_under_screen,
    "qterminal-bidi-off": lambda x: run_terminal(x, "qterminal-bidi-off"),
    "urxvt-small": run_small_window,
    "tmux": run_in_tmux,
    # Each terminal whose own settings the program changes, ended by a signal.
    "konsole-sigterm": lambda x: run_terminal(x, "konsole", by_signal=True),
    "mlterm-sigterm": lambda x: run_terminal(x, "mlterm", by_signal=True),
    "xfce4-terminal-sigterm": lambda x: run_terminal(x, "xfce4-terminal", by_signal=True),
    "xterm-sigterm": lambda x: run_terminal(x, "xterm", by_signal=True),
}


# The programs each scenario needs besides the terminal it names.
SCENARIO_PROGRAMS = {"screen": ["xfce4-terminal", "screen"], "tmux": ["mlterm", "tmux"],
                     "qterminal-bidi-off": ["qterminal"], "urxvt-small": ["urxvt"]}


def missing_program(name):
    """The first program that scenario `name` needs and this machine lacks."""
    needed = SCENARIO_PROGRAMS.get(name) or [name.replace("-sigterm", "")]
    for program in needed:
        if shutil.which(program) is None:
            return program
    return None


def run_one(name):
    x = XServer()
    try:
        return SCENARIOS[name](x) if name in SCENARIOS else run_terminal(x, name)
    finally:
        x.close()


def main():
    names = sys.argv[1:] or TERMINALS + list(SCENARIOS)
    failed = total = expected = 0
    try:
        XServer().close()
    except Skip as e:
        print("SKIP: %s" % e)
        sys.exit(0)
    runnable = []
    for name in names:
        program = missing_program(name)
        if program is None:
            runnable.append(name)
        else:
            print("SKIP %s: %s is not installed (scripts/deps.sh test installs it)" % (name, program))
    # Each run has an X server of its own, so a few run at once.
    jobs = int(os.environ.get("ORV_TERMINAL_JOBS", "4"))
    with concurrent.futures.ThreadPoolExecutor(max_workers=jobs) as pool:
        runs = [(name, pool.submit(run_one, name)) for name in runnable]
    for name, future in runs:
        run = future.result()
        for what, error, known_fault in run.results:
            total += 1
            if error is None and known_fault is None:
                print("PASS %s: %s" % (name, what))
            elif error is None:
                print("XPASS %s: %s: passes although marked as a known fault (%s); "
                      "the mark can go" % (name, what, known_fault))
            elif known_fault is not None:
                expected += 1
                print("XFAIL %s: %s: %s; expected, known fault: %s" % (
                    name, what, error, known_fault))
            else:
                failed += 1
                print("FAIL %s: %s: %s" % (name, what, error))
    print("%d of %d checks passed, %d failed as expected" % (
        total - failed - expected, total, expected))
    sys.exit(1 if failed else 0)


if __name__ == "__main__":
    main()
