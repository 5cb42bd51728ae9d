"""The installed tree: `cmake --install` into a temporary prefix, then

- every program runs from the prefix alone (PATH holds only its bin/);
- each manual page renders with `man -l` at 80 columns without a warning and
  tells the observance, the day boundary and the calendar;
- the tables of options (doc/man/PROGRAM.toml) that the pages and completions
  are made from name exactly the switches each program accepts (found by
  asking the installed program's own parser) and, for orv, its help text
  line for line;
- the bash and zsh completions offer exactly those switches;
- the desktop entry validates and its icons are the sizes their folders say.

Needs $ORV_BINARY_DIR (a built tree) and $ORV_SOURCE_DIR.
"""
import os
import re
import shlex
import shutil
import string
import struct
import subprocess
import sys
import tempfile
import tomllib
import unittest
from pathlib import Path

BINARY_DIR = Path(os.environ["ORV_BINARY_DIR"])
SOURCE_DIR = Path(os.environ["ORV_SOURCE_DIR"])
TABLES = SOURCE_DIR / "doc" / "man"
DATE = "2024-10-03"

PREFIX = None  # set by setUpModule
WORK = None


def setUpModule():
    global PREFIX, WORK
    WORK = Path(tempfile.mkdtemp(prefix="orv-install-"))
    PREFIX = WORK / "prefix"
    subprocess.run(["cmake", "--install", str(BINARY_DIR), "--prefix", str(PREFIX)],
                   check=True, stdout=subprocess.DEVNULL)


def tearDownModule():
    shutil.rmtree(WORK, ignore_errors=True)


def programs():
    """The programs this build made: orv and orv-print always, orv-date when
    the tree has it."""
    names = ["orv", "orv-print"]
    if (TABLES / "orv-date.toml").exists() and (PREFIX / "bin" / "orv-date").exists():
        names.append("orv-date")
    return names


def table(program):
    with (TABLES / f"{program}.toml").open("rb") as f:
        return tomllib.load(f)


def option_names(program):
    return [o["name"] for o in table(program)["option"]]


def run(program, *args):
    """Runs the installed program from the prefix with nothing of the build
    tree in reach: PATH is the prefix's bin/ and the system's, the working
    directory a scratch folder."""
    env = {"PATH": f"{PREFIX / 'bin'}:/usr/bin:/bin", "LANG": "C.UTF-8", "TZ": "UTC",
           "HOME": str(WORK)}
    return subprocess.run([program, *args], capture_output=True, env=env, cwd=WORK,
                          timeout=30)


# --- what each program's parser accepts ----------------------------------------


def orv_accepts(switch):
    """Whether orv's parser takes `switch`. The arguments are read from the
    last, so `orv -h SWITCH` reaches -h (and prints the help text) only when
    SWITCH was taken; a faulty one prints its message instead."""
    result = run("orv", "-h", switch)
    assert result.returncode == 1, (switch, result)
    return result.stdout.startswith(b"ORV  Version ")


def orv_switches_accepted():
    """The shortest lower-case form of every switch orv takes: each hyphen
    with one letter, and with two where one is not already a switch (the
    parser reads only three characters, in either case)."""
    letters = string.ascii_lowercase
    short = {f"-{a}" for a in letters if orv_accepts(f"-{a}")}
    long = {f"-{a}{b}" for a in letters for b in letters
            if f"-{a}" not in short and orv_accepts(f"-{a}{b}")}
    return short | long


# The two words every Linux program takes, which orv takes as whole words
# beside its switches.
LINUX_WORDS = {"--help", "--version"}


def print_help_options(program):
    """The long options that `PROGRAM --help` names."""
    result = run(program, "--help")
    assert result.returncode == 0, result
    return set(re.findall(r"(?<![\w-])--[a-z][a-z-]*", result.stdout.decode()))


def help_usage_lines(program):
    """The ways of calling the program that its --help lists first, each
    without the program's name: "Usage: PROGRAM ..." and the lines under it
    that begin with the name."""
    lines = run(program, "--help").stdout.decode().splitlines()
    usage = []
    for i, line in enumerate(lines):
        prefix = "Usage: " if i == 0 else ""
        words = line.strip().removeprefix(prefix).split(" ", 1)
        if (i == 0 and not line.startswith(prefix)) or words[0] != program:
            break
        usage.append(words[1])
    return usage


def example_args(option):
    """A command line that uses the option and must succeed: the table's
    example, or the option with its first choice or a file name."""
    if "example" in option:
        return option["example"]
    args = [option["name"]]
    if "choices" in option:
        args.append(option["choices"][0])
    elif "value" in option:
        assert option.get("complete") == "file", option["name"]
        args.append(str(WORK / "out.file"))
    return args


# --- completions -------------------------------------------------------------


def bash_complete(program, *words):
    """The words bash's completion of PROGRAM offers after `words`, the last
    one being completed."""
    script = PREFIX / "share" / "bash-completion" / "completions" / program
    line = " ".join([program, *[f"'{w}'" for w in words]])
    code = (f"source '{script}'\n"
            f"COMP_WORDS=({line}); COMP_CWORD={len(words)}; COMP_LINE=\"${{COMP_WORDS[*]}}\"\n"
            f"f=$(complete -p {program} | sed -E 's/.*-F ([^ ]+) .*/\\1/')\n"
            f"\"$f\" {program} '{words[-1]}' '{words[-2] if len(words) > 1 else program}'\n"
            "printf '%s\\n' \"${COMPREPLY[@]}\"\n")
    result = subprocess.run(["bash", "--norc", "--noprofile", "-c", code],
                            capture_output=True, text=True, timeout=30)
    assert result.returncode == 0, result.stderr
    return set(filter(None, result.stdout.split("\n")))


def zsh_complete(program, *words):
    """What zsh's completion function of PROGRAM hands to zsh's completion
    system after `words`: the option entries it gives _arguments (their option
    names) or the words it gives compadd."""
    function = PREFIX / "share" / "zsh" / "site-functions" / f"_{program}"
    quoted = " ".join(f"'{w}'" for w in [program, *words])
    code = ("_arguments() { for entry in \"$@\"; do print -r -- \"A ${entry}\"; done }\n"
            "compadd() { [[ $1 == -- ]] && shift; for w in \"$@\"; do print -r -- \"C $w\"; done }\n"
            f"words=({quoted}); CURRENT={len(words) + 1}\n"
            f"source '{function}'\n")
    result = subprocess.run(["zsh", "-f", "-c", code], capture_output=True, text=True,
                            timeout=30)
    assert result.returncode == 0, result.stderr
    offered = set()
    for line in result.stdout.splitlines():
        kind, _, text = line.partition(" ")
        if kind == "A":
            offered.add(re.match(r"[^\[=:]+", text).group(0))
        elif kind == "C":
            offered.add(text)
    return offered


class InstalledTree(unittest.TestCase):
    def test_files_in_place(self):
        share = PREFIX / "share"
        for program in programs():
            for path in (PREFIX / "bin" / program, share / "man" / "man1" / f"{program}.1",
                         share / "bash-completion" / "completions" / program,
                         share / "zsh" / "site-functions" / f"_{program}"):
                self.assertTrue(path.is_file(), path)
        doc = share / "doc" / "orvanel"
        self.assertIn("the Orvanel authors", (doc / "LICENSE").read_text())
        # The installed pages' links reach installed files.
        for page in (doc / "README.md", doc / "gallery.md", doc / "terminal.md"):
            for link in re.findall(r"\]\(([^)#:]+)\)", page.read_text()):
                self.assertTrue((page.parent / link).exists(), f"{page.name}: {link}")

    def test_programs_run_from_prefix(self):
        help_text = run("orv", "-h")
        self.assertEqual(help_text.returncode, 1)
        expected = ("ORV  Version " + os.environ["ORV_VERSION"] + "\n\n" +
                    "".join(line + "\n" for line in table("orv")["help_lines"]))
        self.assertEqual(help_text.stdout.decode(), expected)

        screen = run("orv-print", "--date", DATE, "--format", "text")
        self.assertEqual(screen.returncode, 0, screen.stderr)
        lines = screen.stdout.decode().splitlines()
        self.assertEqual(len(lines), 25)
        self.assertIn("Oct", lines[1])

        if "orv-date" in programs():
            day = run("orv-date", DATE)
            self.assertEqual(day.returncode, 0, day.stderr)
            self.assertIn(DATE, day.stdout.decode())

    def test_readme_is_the_users(self):
        """The installed README speaks of the installed programs: no path of
        the source tree, every program's manual page named, every example
        command of its shell blocks running from the prefix; the developers'
        documents are not installed."""
        doc = PREFIX / "share" / "doc" / "orvanel"
        text = (doc / "README.md").read_text()
        for source_path in ("scripts/", "build/", "tests/", "bench/"):
            self.assertNotIn(source_path, text)
        for program in programs():
            self.assertIn(f"man {program}", text)
        for developers in ("fuzzing.md", "measurements.md"):
            self.assertEqual(list(doc.rglob(developers)), [])
        examples = []
        for block in re.findall(r"```sh\n(.*?)```", text, re.S):
            for line in block.splitlines():
                words = shlex.split(line, comments=True)
                if words and words[0] in programs() and words[0] != "orv":
                    examples.append(words[:words.index(">")] if ">" in words else words)
        self.assertTrue(examples, "no example command found")
        for words in examples:
            result = run(*words)
            self.assertEqual(result.returncode, 0, (words, result.stderr))

    def test_desktop_entry_and_icons(self):
        share = PREFIX / "share"
        entry = share / "applications" / "orvanel.desktop"
        result = subprocess.run(["desktop-file-validate", str(entry)], capture_output=True,
                                text=True)
        self.assertEqual((result.returncode, result.stdout + result.stderr), (0, ""))
        fields = dict(line.split("=", 1) for line in entry.read_text().splitlines() if "=" in line)
        self.assertEqual(fields["Terminal"], "true")
        self.assertTrue((PREFIX / "bin" / fields["Exec"].split()[0]).is_file())
        icons = sorted((share / "icons" / "hicolor").glob(f"*/apps/{fields['Icon']}.png"))
        self.assertGreaterEqual(len(icons), 3)
        for icon in icons:
            data = icon.read_bytes()
            self.assertEqual(data[:8], b"\x89PNG\r\n\x1a\n", icon)
            width, height = struct.unpack(">II", data[16:24])
            self.assertEqual(f"{width}x{height}", icon.parent.parent.name)
        svg = share / "icons" / "hicolor" / "scalable" / "apps" / f"{fields['Icon']}.svg"
        self.assertIn("<svg", svg.read_text())


class ManualPages(unittest.TestCase):
    def test_pages_render_without_warnings(self):
        for program in programs():
            with self.subTest(program=program):
                page = PREFIX / "share" / "man" / "man1" / f"{program}.1"
                result = subprocess.run(["man", "--warnings", "-l", str(page)],
                                        capture_output=True, text=True, timeout=60,
                                        env={"MANWIDTH": "80", "LANG": "C.UTF-8",
                                             "PATH": "/usr/bin:/bin", "MAN_KEEP_FORMATTING": ""})
                self.assertEqual(result.returncode, 0, result.stderr)
                self.assertEqual(result.stderr, "")
                text = result.stdout
                for heading in ("NAME", "SYNOPSIS", "DESCRIPTION", "OPTIONS", "EXIT STATUS",
                                "EXAMPLES"):
                    self.assertRegex(text, rf"(?m)^{heading}$")
                self.assertTrue(all(len(line) <= 80 for line in text.splitlines()))
                flat = " ".join(text.split()).replace("\u2010 ", "").replace("\u2010", "-")
                for name in option_names(program):
                    self.assertIn(name, flat)
                for fact in ("diaspora", "midnight", "proleptic Gregorian"):
                    self.assertIn(fact, flat)
                if program == "orv":
                    self.assertIn("exit status 1 on every path", flat)
                    self.assertIn('--help and --version, print "Illegal switch."',
                                  flat.replace("\u201c", '"').replace("\u201d", '"'))


class Switches(unittest.TestCase):
    """The tables against the programs, and the completions against both."""

    def test_orv(self):
        accepted = orv_switches_accepted() | LINUX_WORDS
        self.assertEqual(set(option_names("orv")), accepted)
        self.assertEqual(bash_complete("orv", ""), accepted)
        self.assertEqual(bash_complete("orv", "-l"), {"-le", "-lh"})
        self.assertEqual(zsh_complete("orv", ""), accepted)
        design_help = run("orv", "-h")
        self.assertEqual(design_help.returncode, 1)
        self.assertEqual((run("orv", "--help").returncode, run("orv", "--help").stdout),
                         (0, design_help.stdout))
        version = run("orv", "--version")
        self.assertEqual(version.returncode, 0)
        self.assertRegex(version.stdout.decode(), r"^orv \d+\.\d+\n$")
        for word in ("--HELP", "--versio", "--help=x"):
            result = run("orv", word)
            self.assertEqual((result.returncode, result.stdout), (1, b"Illegal switch.\n\n"))

    def check_long_options(self, program):
        """The long options the help text names, the table's and the
        completions' are one set, and each of them the parser takes."""
        options = table(program)["option"]
        names = {o["name"] for o in options}
        self.assertEqual(print_help_options(program), names)
        if "usage" in table(program):
            self.assertEqual(help_usage_lines(program), table(program)["usage"])
        self.assertEqual(run(program, "--no-such-option").returncode, 2)
        for option in options:
            with self.subTest(program=program, option=option["name"]):
                result = run(program, *example_args(option))
                self.assertEqual(result.returncode, 0, result.stderr)
                # Every word the table offers is taken and named in the help
                # text; a word it does not offer is refused.
                help_words = set(re.findall(r"[a-z]+", run(program, "--help").stdout.decode()))
                for choice in option.get("choices", []):
                    chosen = run(program, option["name"], choice, "--output", str(WORK / "c"))
                    self.assertEqual(chosen.returncode, 0, (choice, chosen.stderr))
                    self.assertIn(choice, help_words)
                if "choices" in option:
                    self.assertEqual(run(program, option["name"], "bogus").returncode, 2)
        offered = names | ({"--"} if "passes_switches_of" in table(program) else set())
        self.assertEqual(bash_complete(program, ""), offered)
        self.assertEqual(zsh_complete(program, ""), offered)
        for option in options:
            if "choices" in option:
                self.assertEqual(bash_complete(program, option["name"], ""),
                                 set(option["choices"]))
                self.assertEqual(bash_complete(program, option["name"], "=", ""),
                                 set(option["choices"]))

    def test_orv_print(self):
        self.check_long_options("orv-print")
        # After "--": orv's switches, those that print a screen.
        passed = {s for s in orv_switches_accepted()
                  if run("orv-print", "--date", DATE, "--", s).returncode == 0}
        self.assertEqual(passed, set(option_names("orv")) - set(table("orv-print")["passes_except"]))
        self.assertEqual(bash_complete("orv-print", "--", ""), passed)
        self.assertEqual(zsh_complete("orv-print", "--", ""), passed)

    def test_orv_date(self):
        if "orv-date" not in programs():
            self.skipTest("this build has no orv-date")
        self.check_long_options("orv-date")


if __name__ == "__main__":
    result = unittest.main(exit=False, verbosity=2).result
    sys.exit(0 if result.wasSuccessful() else 1)
