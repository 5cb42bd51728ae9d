"""End-to-end runs of the holidays (F4), statistics (F5) and readings (F6)
windows in the real program, in a pseudo-terminal read through pyte, with
today faked to 3 October 2024: the windows and their closing, paging the
readings with the arrows across Hebrew and civil new years in both views, the
year entry and month stepping at the ends of the range, Hebrew orientation.

Every wait polls the screen until what is expected is there or a deadline
passes; nothing sleeps a fixed time.
"""

import os
import subprocess
import sys
import time
import traceback

FAKETIME_LIB = "/usr/lib/x86_64-linux-gnu/faketime/libfaketime.so.1"
TERM = "xterm-256color"
TIMEOUT = 10.0


def skip(why):
    print("SKIP: " + why)
    sys.exit(0)


try:
    import pexpect
    import pyte
except ImportError as e:
    skip(f"{e.name} is not installed")


def binary():
    path = os.path.join(os.environ.get("ORV_BINARY_DIR", "build"), "orv")
    if not os.access(path, os.X_OK):
        sys.exit("no program at " + path)
    return path


KEYS = {}


def key_bytes(name):
    """The bytes the terminal sends for a terminfo key (kf4, kcub1, ...)."""
    if name not in KEYS:
        KEYS[name] = subprocess.run(["tput", "-T", TERM, name], capture_output=True,
                                    check=True).stdout
    return KEYS[name]


def visual(hebrew):
    """A Hebrew text in reading order as the screen's cells hold it."""
    return hebrew[::-1]


class Session:
    """The program in an 80 x 25 pseudo-terminal, its output kept in pyte."""

    def __init__(self, *args):
        env = dict(os.environ, TERM=TERM, LD_PRELOAD=FAKETIME_LIB,
                   FAKETIME="@2024-10-03 10:00:00", LANG="C.UTF-8", LC_ALL="C.UTF-8")
        self.screen = pyte.Screen(80, 25)
        self.stream = pyte.ByteStream(self.screen)
        self.bells = 0
        self.child = pexpect.spawn(binary(), ["-u", *args], env=env, dimensions=(25, 80),
                                   timeout=TIMEOUT)

    def pump(self):
        while True:
            try:
                data = self.child.read_nonblocking(65536, timeout=0.02)
            except (pexpect.TIMEOUT, pexpect.EOF):
                return
            self.bells += data.count(b"\x07")
            self.stream.feed(data)

    def lines(self):
        self.pump()
        return list(self.screen.display)

    def wait(self, condition, what):
        deadline = time.monotonic() + TIMEOUT
        while not condition():
            if time.monotonic() > deadline:
                raise AssertionError("timed out waiting for " + what + "\n" +
                                     "\n".join(self.lines()))
            time.sleep(0.02)

    def wait_text(self, *needles):
        for needle in needles:
            self.wait(lambda: needle in "\n".join(self.lines()), repr(needle))

    def wait_gone(self, needle):
        self.wait(lambda: needle not in "\n".join(self.lines()), repr(needle) + " to go")

    def wait_screen(self, expected, what):
        self.wait(lambda: self.lines() == expected, what)

    def key(self, name):
        self.child.send(key_bytes(name))

    def type(self, text):
        self.child.send(text.encode())

    def header(self):
        """The two header rows as words: (primary year, month), (secondary ...)."""
        lines = self.lines()
        return lines[1].strip("║ ").split(), lines[2].strip("║ ").split()

    def wait_header(self, year, month):
        self.wait(lambda: self.header()[0] == [year, month], f"the month view of {month} {year}")

    def readings(self, col):
        """The six readings of the window whose box starts at column `col`:
        each name, or "first/second" when it takes two lines."""
        lines = self.lines()
        out = []
        for i in range(6):
            first = lines[4 + 3 + 3 * i][col + 1:col + 11].rstrip()
            second = lines[4 + 4 + 3 * i][col + 1:col + 11].rstrip()
            out.append(first + "/" + second if second else first)
        return out

    def wait_readings(self, names, col=56):
        self.wait(lambda: self.readings(col) == names, f"readings {names}, shown "
                  f"{self.readings(col)}")

    def wait_bell(self, before):
        self.wait(lambda: (self.pump(), self.bells > before)[1], "the error beep")

    def close(self):
        if self.child.isalive():
            self.child.terminate(force=True)


# Readings of the months paged through (pyluach's diaspora readings).
PAGES = {
    ("2024", "Sept"): ["Shof'tim", "Ki Tetze", "Ki Tavo", "Nitzavim/-Vayelech", "Haazinu",
                       "Yom Kipur"],
    ("2024", "Oct"): ["Haazinu", "Yom Kipur", "Succot", "Bereshit", "Noah", "Lech L'cha"],
    ("2024", "Nov"): ["Noah", "Lech L'cha", "Vayera", "Haye Sarah", "Tol'doth", "Vayetze"],
    ("2024", "Dec"): ["Vayetze", "Vayishlach", "Vayeshev", "Miketz", "Vayigash", "Vaychi"],
    ("2025", "Jan"): ["Vayigash", "Vaychi", "Shemot", "Vaera", "Bo", "Beshalach"],
    ("2206", "Jan"): ["Shemot", "Vaera", "Bo", "Beshalach", "Yitro", "Mishpatim"],
}
HEBREW_PAGES = {
    ("5784", "Elul"): PAGES[("2024", "Sept")],
    ("5785", "Tishre"): PAGES[("2024", "Oct")],
    ("5785", "Cheshvan"): PAGES[("2024", "Nov")],
    ("5785", "Kislev"): PAGES[("2024", "Dec")],
    ("5785", "Tevet"): PAGES[("2025", "Jan")],
}


def test_windows_open_and_close():
    s = Session()
    try:
        s.wait_header("2024", "Oct")
        month_view = s.lines()

        s.key("kf4")
        s.wait_text(" Jewish Holidays ",
                    "Tu B'Shvat      15 Shvat   Thu, Jan 25, 2024",
                    "Rosh HaShanah    1 Tishre  Thu, Oct  3, 2024",
                    "Hanukkah        25 Kislev  Thu, Dec 26, 2024")
        s.type("x")
        s.wait_screen(month_view, "the month view back after the holidays window")

        s.key("kf5")
        s.wait_text(" Statistics ", "5784", "Deficient yr", "383 days/yr",
                    "Adar II        Sunday 16  240")
        s.key("kent")
        s.wait_screen(month_view, "the month view back after the statistics window")

        s.key("kf6")
        s.wait_text(" Parshiot ")
        s.wait_readings(PAGES[("2024", "Oct")])
        s.type("\x1b")
        s.wait_screen(month_view, "the month view back after the readings window")
    finally:
        s.close()


def test_readings_page_with_the_arrows_in_the_civil_view():
    s = Session()
    try:
        s.wait_header("2024", "Oct")
        s.key("kf6")
        s.wait_readings(PAGES[("2024", "Oct")])
        # Each arrow steps the month and the window opens again by itself:
        # across the Hebrew new year (October to November, and back to
        # September) and the civil new year (December to January).
        for arrow, month in [("kcuf1", ("2024", "Nov")), ("kcuf1", ("2024", "Dec")),
                             ("kcuf1", ("2025", "Jan")), ("kcub1", ("2024", "Dec")),
                             ("kcub1", ("2024", "Nov")), ("kcub1", ("2024", "Oct")),
                             ("kcub1", ("2024", "Sept"))]:
            s.key(arrow)
            s.wait_header(*month)
            s.wait_readings(PAGES[month])
        s.type("\x1b")
        s.wait_gone(" Parshiot ")
        if s.header()[0] != ["2024", "Sept"]:
            raise AssertionError(f"Esc changed the month: {s.header()}")
    finally:
        s.close()


def test_readings_page_with_the_arrows_in_the_hebrew_view():
    s = Session()
    try:
        s.wait_header("2024", "Oct")
        s.key("kf3")
        s.wait_text("Enter a Hebrew year: ")
        s.type("5785")
        s.wait_header("5785", "Tishre")
        s.key("kf6")
        s.wait_readings(HEBREW_PAGES[("5785", "Tishre")])
        for arrow, month in [("kcub1", ("5784", "Elul")), ("kcuf1", ("5785", "Tishre")),
                             ("kcuf1", ("5785", "Cheshvan")), ("kcuf1", ("5785", "Kislev")),
                             ("kcuf1", ("5785", "Tevet"))]:
            s.key(arrow)
            s.wait_header(*month)
            s.wait_readings(HEBREW_PAGES[month])
        # Tevet 5785 begins on 1 January 2025: the civil year has moved on.
        if s.header()[1][0] != "2025":
            raise AssertionError(f"the civil year of Tevet 5785: {s.header()}")
        s.type("\x1b")
        s.wait_gone(" Parshiot ")
    finally:
        s.close()


def enter_year(s, f_key, digits):
    s.key(f_key)
    s.wait_text("Press ESC to exit this menu")
    s.type(digits)
    s.wait_gone("Press ESC to exit this menu")


def expect_refused(s, action, what):
    """`action` must beep once and leave the screen as it was."""
    before, bells = s.lines(), s.bells
    action()
    s.wait_bell(bells)
    s.wait_screen(before, "the screen unchanged after " + what)
    if s.bells != bells + 1:
        raise AssertionError(f"{what}: {s.bells - bells} beeps")


def test_range_ends_in_the_civil_view():
    s = Session()
    try:
        s.wait_header("2024", "Oct")
        enter_year(s, "kf2", "1827")
        s.wait_header("1827", "Jan")
        s.key("kcub1")
        s.wait_header("1826", "Dec")
        expect_refused(s, lambda: s.key("kcub1"), "Left at December 1826")
        expect_refused(s, lambda: enter_year(s, "kf2", "1826"), "the civil year 1826")

        enter_year(s, "kf2", "2205")
        s.wait_header("2205", "Jan")
        for month in ["Feb", "March", "April", "May", "June", "July", "Aug", "Sept", "Oct",
                      "Nov", "Dec"]:
            s.key("kcuf1")
            s.wait_header("2205", month)
        s.key("kcuf1")
        s.wait_header("2206", "Jan")
        expect_refused(s, lambda: s.key("kcuf1"), "Right at January 2206")
        expect_refused(s, lambda: enter_year(s, "kf2", "2206"), "the civil year 2206")

        # At the last month the holidays window lists the autumn of 5967,
        # and the readings window left with Right beeps and opens again on
        # the same month.
        s.key("kf4")
        s.wait_text("Rosh HaShanah    1 Tishre  Sha, Oct  4, 2206")
        s.type("x")
        s.wait_gone(" Jewish Holidays ")
        s.key("kf6")
        s.wait_readings(PAGES[("2206", "Jan")])
        bells = s.bells
        s.key("kcuf1")
        s.wait_bell(bells)
        s.wait_readings(PAGES[("2206", "Jan")])
        if s.header()[0] != ["2206", "Jan"]:
            raise AssertionError(f"the refused step moved the month: {s.header()}")
        s.type("\x1b")
        s.wait_gone(" Parshiot ")
    finally:
        s.close()


def test_range_ends_in_the_hebrew_view():
    s = Session()
    try:
        s.wait_header("2024", "Oct")
        enter_year(s, "kf3", "5587")
        s.wait_header("5587", "Tishre")
        s.key("kcub1")
        s.wait_header("5586", "Elul")
        expect_refused(s, lambda: s.key("kcub1"), "Left at Elul 5586")
        expect_refused(s, lambda: enter_year(s, "kf3", "5586"), "the Hebrew year 5586")

        enter_year(s, "kf3", "5965")
        s.wait_header("5965", "Tishre")
        # 5965 has 12 months: eleven steps to Elul, one more to Tishre 5966.
        for _ in range(11):
            s.key("kcuf1")
        s.wait_header("5965", "Elul")
        s.key("kcuf1")
        s.wait_header("5966", "Tishre")
        expect_refused(s, lambda: s.key("kcuf1"), "Right at Tishre 5966")
        expect_refused(s, lambda: enter_year(s, "kf3", "5966"), "the Hebrew year 5966")
    finally:
        s.close()


def test_hebrew_orientation():
    s = Session("-lh")
    try:
        s.wait_header("2024", "Oct")
        month_view = s.lines()

        s.key("kf4")
        s.wait_text(" Jewish Holidays ", visual("ראש השנה") + "     1 " + visual("תשרי"),
                    "Thu, Oct  3, 2024")
        s.type("x")
        s.wait_screen(month_view, "the month view back after the holidays window")

        s.key("kf5")
        s.wait_text(" Statistics ", visual("מולד:"), visual("שנה חסרה"),
                    visual("ימים לשנה") + " 383")
        s.type("x")
        s.wait_screen(month_view, "the month view back after the statistics window")

        # The readings window stands at column 12, names right-aligned.
        s.key("kf6")
        s.wait(lambda: s.lines()[4][13:23] == "  " + visual("פרשיות") + "  ",
               "the Hebrew readings header")
        s.wait(lambda: s.lines()[7][13:23] == visual("האזינו").rjust(10),
               "Haazinu right-aligned")
        s.key("kcuf1")
        s.wait_header("2024", "Nov")
        s.wait(lambda: s.lines()[7][13:23] == visual("נח").rjust(10), "Noah on the November page")
        s.type("\x1b")
        s.wait_gone(visual("פרשיות"))
    finally:
        s.close()


def main():
    if not os.path.exists(FAKETIME_LIB):
        skip(FAKETIME_LIB + " is missing")
    tests = [(name, f) for name, f in globals().items() if name.startswith("test_")]
    failed = 0
    for name, test in tests:
        try:
            test()
            print("ok   " + name)
        except Exception:  # noqa: BLE001 - report every failure, then go on
            failed += 1
            print("FAIL " + name)
            traceback.print_exc()
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
