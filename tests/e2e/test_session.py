"""The real program in a pseudo-terminal, read through pyte: start-up on the
faked month, the menu, the year dialog, the notice, the bell, Hebrew
orientation and the exit status."""
from e2e_support import FAKETIME_LIB, PyteSession, poll, project_version, require, run_cases

require(FAKETIME_LIB, "tput")


def session(args, when="2024-10-03 10:00:00"):
    s = PyteSession(args, when)
    s.wait_text("Orvanel (press F1 for menu)", row=0)
    return s


def with_session(args, body, when="2024-10-03 10:00:00"):
    s = session(args, when)
    try:
        body(s)
    finally:
        s.close()


def starts_on_the_faked_month():
    def body(s):
        s.wait_text("Oct", row=1)
        s.wait_text("2024", row=1)
        s.wait_text("Elul/Tishre", row=2)
        assert "Wednesday" in s.lines()[4], s.text()
    with_session(["-u"], body)


def starts_on_another_faked_month():
    def body(s):
        s.wait_text("1989", row=1)
        s.wait_text("March", row=1)
    with_session(["-u"], body, when="1989-03-15 12:00:00")


def introduction_waits_for_a_key():
    s = PyteSession([])
    try:
        s.wait_text("(press any key to continue)")
        s.wait_text("ORV  Version " + project_version())
        s.send(b"x")
        s.wait_text("Orvanel (press F1 for menu)", row=0)
        s.wait_gone("press any key")
    finally:
        s.close()


def menu_then_esc_changes_nothing():
    def body(s):
        s.wait_text("Oct", row=1)
        before = s.text()
        s.key("kf1")
        s.wait_text("(F10) EXIT")
        s.wait_text("Menu")
        s.send(b"\x1b")
        s.wait_gone("(F10) EXIT")
        assert s.text() == before, "screen changed after F1 Esc:\n" + s.text()
    with_session(["-u"], body)


def menu_enter_opens_the_civil_dialog_and_a_year_shows_its_january():
    def body(s):
        s.key("kf1")
        s.wait_text("(F2) Find Hebrew Date from Civil Date")
        s.send(b"\r")
        s.wait_text("Enter a civil year:")
        s.wait_text("Press ESC to exit this menu")
        # The cursor waits right after the prompt: row 17, column 42.
        s.lines()
        assert (s.screen.cursor.y, s.screen.cursor.x) == (17, 42), \
            "cursor at %r" % ((s.screen.cursor.y, s.screen.cursor.x),)
        s.send(b"1989")
        s.wait_gone("Enter a civil year:")
        s.wait_text("1989", row=1)
        s.wait_text("Jan", row=1)
    with_session(["-u"], body)


def notice_for_f7():
    def body(s):
        s.key("kf7")
        s.wait_text("This feature is not yet implemented.")
        s.send(b" ")
        s.wait_gone("not yet implemented")
    with_session(["-u"], body)


def refused_key_rings_the_bell():
    def body(s):
        s.wait_text("Oct", row=1)
        s.key("kf2")
        s.wait_text("Enter a civil year:")
        rung = s.raw.count(b"\a")
        # A letter is refused by the digit editor.
        s.send(b"q")
        poll(lambda: (s.pump(), s.raw.count(b"\a") > rung)[1], "the bell")
        assert "Enter a civil year:" in s.text()
    with_session(["-u"], body)


def arrow_at_the_last_month_rings_the_bell():
    def body(s):
        s.wait_text("Dec", row=1)
        s.key("kcuf1")
        s.wait_text("2206", row=1)
        s.wait_text("Jan", row=1)
        before = s.text()
        rung = s.raw.count(b"\a")
        s.key("kcuf1")
        poll(lambda: (s.pump(), s.raw.count(b"\a") > rung)[1], "the bell")
        assert s.text() == before
    with_session(["-u"], body, when="2205-12-10 10:00:00")


def hebrew_orientation_shows_letters_in_visual_order():
    def body(s):
        # Shabbat leftmost, stored reversed so that the screen reads right to
        # left: "שבת" appears as ת ב ש from the left, at column 6.
        s.wait_text("\u05ea\u05d1\u05e9", row=4)
        row = s.lines()[4]
        assert row.index("\u05ea\u05d1\u05e9") == 6, row
        # Sunday rightmost: "יום א'" as ' א space ם ו י.
        assert row.rstrip().rstrip("\u2551").rstrip().endswith("'\u05d0 \u05dd\u05d5\u05d9"), row
    with_session(["-u", "-lh"], body)


def f10_ends_with_status_one():
    s = session(["-u"])
    s.key("kf10")
    status = s.wait_exit()
    assert status == 1, "status %r" % status


def menu_exit_ends_with_status_one():
    s = session(["-u"])
    s.key("kf1")
    s.wait_text("(F10) EXIT")
    s.key("kcuu1")
    s.send(b"\r")
    status = s.wait_exit()
    assert status == 1, "status %r" % status


run_cases([
    ("starts on the faked month", starts_on_the_faked_month),
    ("starts on another faked month", starts_on_another_faked_month),
    ("introduction waits for a key", introduction_waits_for_a_key),
    ("F1 then Esc changes nothing", menu_then_esc_changes_nothing),
    ("F1 Enter opens the civil dialog; 1989 shows its January",
     menu_enter_opens_the_civil_dialog_and_a_year_shows_its_january),
    ("F7 notice", notice_for_f7),
    ("refused key rings the bell", refused_key_rings_the_bell),
    ("Right past January 2206 rings the bell", arrow_at_the_last_month_rings_the_bell),
    ("Hebrew orientation in visual order", hebrew_orientation_shows_letters_in_visual_order),
    ("F10 ends with status 1", f10_ends_with_status_one),
    ("menu EXIT ends with status 1", menu_exit_ends_with_status_one),
])
