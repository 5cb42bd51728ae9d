#!/usr/bin/python3
"""Whether two builds of orv send the same bytes for the same screens.

Each build is run in a pseudo-terminal of 80 x 25 in eight set-ups (TERM
and the variables that choose the colour encoding), and given the same keys:
14 months forward and 30 back in the civil-month view, then F3 and the year
5785, and 14 months forward and 14 back in the Hebrew-month view. What each
key brings (and the first frame) is compared chunk by chunk.

    /usr/bin/python3 bench/same_bytes.py OLD_ORV NEW_ORV

Prints one line per set-up and ends with status 1 when any differs.
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import compare  # noqa: E402

SETUPS = [
    {"TERM": "xterm-16color"},
    {"TERM": "xterm-256color"},
    {"TERM": "xterm-256color", "COLORTERM": "truecolor"},
    {"TERM": "xterm", "MLTERM": "3.9.0"},
    {"TERM": "xterm"},
    {"TERM": "linux"},
    {"TERM": "screen"},
    {"TERM": "vt100"},
]


def replies(orv, extra):
    """The bytes after start-up and after each key, in order."""
    c = compare.Child([orv, "-u"], extra)
    got = [c.drain(0.4)]

    def press(key, quiet=0.05):
        c.send(key)
        got.append(c.drain(quiet))

    for key in [compare.RIGHT] * 14 + [compare.LEFT] * 30:
        press(key)
    press(compare.F3, 0.1)
    press(b"5785", 0.3)
    for key in [compare.RIGHT] * 14 + [compare.LEFT] * 14:
        press(key)
    c.send(compare.ALT_0)
    c.wait()
    return got


def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    old, new = sys.argv[1], sys.argv[2]
    differ = 0
    for extra in SETUPS:
        a, b = replies(old, extra), replies(new, extra)
        same = a == b
        differ += not same
        first = next((i for i, (x, y) in enumerate(zip(a, b)) if x != y), None)
        print("%-50s %s  %d / %d bytes in %d replies%s" % (
            " ".join("%s=%s" % kv for kv in extra.items()), "identical" if same else "DIFFERENT",
            sum(map(len, a)), sum(map(len, b)), len(a),
            "" if first is None else ", first difference in reply %d" % first))
    return 1 if differ else 0


if __name__ == "__main__":
    sys.exit(main())
