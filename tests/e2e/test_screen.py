"""The real program inside GNU screen as Debian sets it up, without
altscreen: screen then keeps no saved screen to go back to, so after F10
and while suspended by Ctrl-Z the program must leave a cleared screen, not
its calendar under the shell's prompt. screen runs in a tmux pane, whose
text is read back; every wait polls."""
import os
import tempfile

from e2e_support import FAKETIME_LIB, Tmux, orv_command, poll, require, run_cases

require("tmux", "screen", FAKETIME_LIB)


def in_screen(tail):
    """A tmux pane running screen (no user settings, so no altscreen), whose
    window runs the program under job control and then `tail`."""
    script = tempfile.NamedTemporaryFile("w", suffix=".sh", delete=False)
    script.write("set -m\n%s\necho status=$?\n%s\nexec sleep 600\n" % (
        orv_command(["-u"], term="screen"), tail))
    script.close()
    t = Tmux("env -u STY -u TMUX screen -c /dev/null sh %s" % script.name)
    return t, script.name


def calendar_gone(t):
    """The pane holds none of the calendar's frame or names."""
    text = t.capture()
    return not any(mark in text for mark in ("Orvanel", "║", "Shabbat", "Tishre")), text


def cleared_after(keys, status):
    def case():
        t, path = in_screen("")
        try:
            t.wait_text("Orvanel (press F1 for menu)")
            t.keys(*keys)
            t.wait_text("status=%d" % status)
            gone, text = calendar_gone(t)
            assert gone, "the calendar is still on the screen:\n" + text
        finally:
            t.close()
            os.unlink(path)
    return case


run_cases([
    ("F10 leaves a clean screen in screen without altscreen", cleared_after(["F10"], 1)),
    ("Ctrl-Z leaves a clean screen in screen without altscreen", cleared_after(["C-z"], 148)),
])
