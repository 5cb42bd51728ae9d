"""A month with the user's dates marked, in real terminal emulators (xterm
and Konsole) on a private X server, read off screenshots:

- the user's dates file ($XDG_CONFIG_HOME/orvanel/dates) holds one date, 10
  Adar II, which is 20 March 2024: its cell carries the mark, a '*' that
  looks as the same terminal draws a '*' of its own, in yellow on the PC
  blue of the grid; the cell before it, which holds no date, has nothing
  there;
- the same month in black and white (-b) still shows the mark, light on
  dark;
- F8 opens the window of the month's dates and Esc gives the month back as
  it was.

Each terminal runs a driver script (see x_session.Terminal) that draws the
corner cells the cell grid is found from and a reference '*', then runs the
program under a faked clock on 5 March 2024.
"""
import os
import sys
import traceback

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "e2e"))
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from e2e_support import FAKETIME_LIB, asan_options, binary  # noqa: E402
from x_session import Grid, Skip, Terminal, XServer, glyph_distance  # noqa: E402

ROWS, COLUMNS = 25, 80
PC_BLUE = (0x00, 0x00, 0xAA)
# Where the driver draws its own '*' (0-based row and column).
REFERENCE_STAR = (11, 39)
# The mark of 20 March 2024 (logical cell 25: fourth week, Wednesday) and
# the same place in the cell of 19 March, which holds no date.
MARK = (16, 43)
UNMARKED = (16, 32)
# The first character of the dates window's first line (the "W" of
# "Wed, Mar 20, 2024"), over the grid's rows.
WINDOW_FIRST_CELL = (4, 2)

TERMINALS = ["xterm", "konsole"]


def driver_steps(switches):
    calibrate = ("printf '\\033[?25l\\033[H\\033[2J\\033[41m \\033[%d;%dH \\033[0m"
                 "\\033[%d;%dH*'" % (ROWS, COLUMNS, REFERENCE_STAR[0] + 1, REFERENCE_STAR[1] + 1))
    dates = ("mkdir -p \"$d/config/orvanel\"; "
             "printf 'event Adar II 10: the marked day\\n' > \"$d/config/orvanel/dates\"")
    program = ("env XDG_CONFIG_HOME=\"$d/config\" LD_PRELOAD=%s FAKETIME='@2024-03-05 10:00:00' "
               "ASAN_OPTIONS='%s' %s %s -u; echo $? > \"$d/status\""
               % (FAKETIME_LIB, asan_options(), binary(), " ".join(switches)))
    return [dates + "; " + calibrate, program]


class Run:
    def __init__(self, name):
        self.name = name
        self.results = []

    def check(self, what, condition, detail="failed"):
        self.results.append((what, None if condition else detail))
        return condition


def colour_of_ink(grid, image, row, col):
    """The mean colour of the pixels of a cell's glyph."""
    x, y, _, _ = grid.box(row, col)
    ink = grid.ink(image, row, col)
    if not ink:
        return None
    total = [0, 0, 0]
    for dx, dy in ink:
        p = image.pixel(x + dx, y + dy)
        for k in range(3):
            total[k] += p[k]
    return tuple(t // len(ink) for t in total)


def run_terminal(x, name, switches):
    run = Run(name + (" " + " ".join(switches) if switches else ""))
    try:
        term = Terminal(x, name, driver_steps(switches))
    except AssertionError as e:
        run.check("the terminal starts", False, str(e))
        return run
    try:
        term.wait_ready(0, timeout=40)
        first = term.stable_screenshot()
        grid = Grid(first, ROWS, COLUMNS)
        star = grid.ink(first, *REFERENCE_STAR)
        x.point_at(grid.x0 - 1, round(grid.y0 + grid.cell_h * ROWS / 2))
        term.go(0)
        x0, y0, w, _ = grid.box(0, 0, COLUMNS)
        area = (x0, y0, w, round(grid.y0 + ROWS * grid.cell_h) - y0)

        def month_drawn(image):
            return bool(grid.ink(image, *MARK)) and bool(grid.ink(image, 4, 7))
        month = term.stable_screenshot(region=area, condition=month_drawn)

        mark = grid.ink(month, *MARK)
        distance = glyph_distance(mark, star)
        run.check("the marked day carries a '*' as the terminal draws one", distance < 0.2,
                  "the mark's cell %s is %.2f unlike the reference '*'" % (MARK, distance))
        run.check("the day without a date has no mark", not grid.ink(month, *UNMARKED),
                  "cell %s is not blank" % (UNMARKED,))
        ink = colour_of_ink(grid, month, *MARK)
        background = grid.background(month, *MARK)
        if "-b" in switches:
            run.check("-b: the mark is light on black",
                      ink is not None and min(ink) > max(background) + 80 and max(background) < 60,
                      "ink %s on %s" % (ink, background))
        else:
            run.check("the mark is yellow on the PC blue",
                      ink is not None and ink[0] > 150 and ink[1] > 150 and ink[2] < 120 and
                      background == PC_BLUE, "ink %s on %s" % (ink, background))

        x.xdotool("key", "F8")
        try:
            term.stable_screenshot(region=area, timeout=10,
                                   condition=lambda image: bool(grid.ink(image, *WINDOW_FIRST_CELL)))
            opened = True
        except AssertionError:
            opened = False
        run.check("F8 opens the window of the month's dates", opened,
                  "cell %s stayed blank" % (WINDOW_FIRST_CELL,))
        x.xdotool("key", "Escape")
        try:
            term.stable_screenshot(region=area, timeout=10,
                                   condition=lambda image: image.region(*area) == month.region(*area))
            back = True
        except AssertionError:
            back = False
        run.check("Esc gives the month back as it was", back, "the screen differs")
        x.xdotool("key", "F10")
        term.wait_ready(1, timeout=10)
        status = open(term.path("status")).read().strip()
        run.check("the program ends with status 1", status == "1", "status " + status)
        term.go(1)
    except AssertionError as e:
        run.check("the run completes", False, "%s\n%s" % (e, term.log_text()))
    except Exception:  # noqa: BLE001 - any fault of a run is a failed check, not a crash
        run.check("the run completes", False, traceback.format_exc())
    finally:
        term.close()
    return run


def main():
    names = sys.argv[1:] or TERMINALS
    failed = total = 0
    for name in names:
        for switches in ([], ["-b"]):
            try:
                x = XServer()
            except Skip as e:
                print("SKIP: %s" % e)
                sys.exit(0)
            try:
                run = run_terminal(x, name, switches)
            finally:
                x.close()
            for what, error in run.results:
                total += 1
                if error is None:
                    print("PASS %s: %s" % (run.name, what))
                else:
                    failed += 1
                    print("FAIL %s: %s: %s" % (run.name, what, error))
    print("%d of %d checks passed" % (total - failed, total))
    sys.exit(1 if failed else 0)


if __name__ == "__main__":
    main()
