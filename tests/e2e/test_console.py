"""The command line's printed outcomes, byte for byte, and the failure to take
a terminal; every one ends with status 1."""
import subprocess

from e2e_support import binary, project_version, run_cases

HELP = (b"ORV  Version " + project_version().encode() + b"\n\n"
        b"   -l defines the language orientation:\n"
        b"      -le (default) is for English.\n"
        b"      -lh is for Hebrew.\n"
        b"   -s defines how screen I/O is to be performed:\n"
        b"      -sd (default) is for direct screen I/O.\n"
        b"      -sb uses the system BIOS calls.\n"
        b"   -u skips the introductory output header.\n"
        b"   -b changes display to black/white for laptops.\n")

OUTCOMES = [
    (["-h"], HELP),
    (["-x", "-H"], HELP),
    (["-h", "-x"], b"Illegal switch.\n\n"),
    (["-"], b"Illegal switch.\n\n"),
    (["x"], b"Illegal option.\n"),
    (["-l"], b"Illegal option in l switch\n\n"),
    (["-lq"], b"Illegal option in l switch\n\n"),
    (["-s"], b"Illegal option in s switch\n\n"),
    (["-SX"], b"Illegal option in s switch\n\n"),
]


def printed(args):
    def case():
        out = subprocess.run([binary()] + args, stdin=subprocess.DEVNULL, capture_output=True,
                             timeout=10)
        assert out.returncode == 1, "status %d" % out.returncode
        want = [o for a, o in OUTCOMES if a == args][0]
        assert out.stdout == want, "stdout %r, expected %r" % (out.stdout, want)
        assert out.stderr == b"", "stderr %r" % out.stderr
    return case


def no_terminal():
    # Standard input and output are pipes: the window layer cannot start.
    out = subprocess.run([binary(), "-u"], stdin=subprocess.DEVNULL, capture_output=True,
                         timeout=10)
    assert out.returncode == 1, "status %d" % out.returncode
    assert out.stdout == b"", "stdout %r" % out.stdout
    lines = out.stderr.decode().splitlines()
    assert len(lines) == 1 and "terminal" in lines[0], "stderr %r" % out.stderr


run_cases([(" ".join(a) or "(none)", printed(a)) for a, _ in OUTCOMES] +
          [("no terminal", no_terminal)])
