"""Shared pieces of the end-to-end runs: where the binary is, a faked today,
a pyte screen fed through pexpect, and a private tmux server.

Every wait polls the screen until a condition holds or a deadline passes;
nothing sleeps a fixed time.
"""
import os
import shutil
import subprocess
import sys
import time

FAKETIME_LIB = "/usr/lib/x86_64-linux-gnu/faketime/libfaketime.so.1"
TIMEOUT = 10.0


def binary():
    build = os.environ.get("ORV_BINARY_DIR")
    if not build:
        sys.exit("ORV_BINARY_DIR is not set")
    path = os.path.join(build, "orv")
    if not os.access(path, os.X_OK):
        sys.exit("no program at " + path)
    return path


def project_version():
    """The version the build was configured with (ctest passes it on)."""
    version = os.environ.get("ORV_VERSION")
    if not version:
        sys.exit("ORV_VERSION is not set")
    return version


def skip(why):
    print("SKIP: " + why)
    sys.exit(0)


def require(*tools):
    for tool in tools:
        if tool.startswith("/"):
            if not os.path.exists(tool):
                skip(tool + " is missing")
        elif shutil.which(tool) is None:
            skip(tool + " is not installed")


# The variables by which the program tells terminals apart; a run sets the
# ones it means and inherits none.
TERMINAL_VARIABLES = ("COLORTERM", "VTE_VERSION", "KONSOLE_VERSION", "MLTERM", "XTERM_VERSION",
                      "TMUX", "STY", "TILIX_ID", "TERMINATOR_UUID", "GNOME_TERMINAL_SCREEN",
                      "KITTY_WINDOW_ID")


def faked_env(when, term, extra=None):
    """Environment for a run whose clock says `when` ("2024-10-03 10:00:00")."""
    env = {k: v for k, v in os.environ.items() if k not in TERMINAL_VARIABLES}
    env["TERM"] = term
    env["LD_PRELOAD"] = FAKETIME_LIB
    env["FAKETIME"] = "@" + when
    env["LANG"] = env["LC_ALL"] = "C.UTF-8"
    env["ASAN_OPTIONS"] = asan_options()
    env.update(extra or {})
    return env


def asan_options():
    """A sanitizer build must accept libfaketime preloaded ahead of it; the
    terminal library's own allocations are not the program's leaks."""
    extra = "verify_asan_link_order=0:detect_leaks=0"
    current = os.environ.get("ASAN_OPTIONS")
    return current + ":" + extra if current else extra


def poll(condition, what, timeout=TIMEOUT, step=0.02, on_timeout=None):
    """Calls condition() until it returns a true value, which is returned."""
    deadline = time.monotonic() + timeout
    while True:
        value = condition()
        if value:
            return value
        if time.monotonic() > deadline:
            detail = on_timeout() if on_timeout else ""
            raise AssertionError("timed out waiting for " + what + "\n" + detail)
        time.sleep(step)


def key_sequence(term, capability):
    """The bytes a terminal of type `term` sends for a terminfo key."""
    out = subprocess.run(["tput", "-T", term, capability], capture_output=True, check=True)
    return out.stdout


def default_signals():
    """A child's signals as a shell leaves them: this interpreter ignores
    SIGPIPE and SIGXFSZ, which a child would otherwise inherit."""
    import signal
    for sig in (signal.SIGPIPE, signal.SIGXFSZ):
        signal.signal(sig, signal.SIG_DFL)


class PyteSession:
    """The program in a pseudo-terminal, its output kept in a pyte screen."""

    def __init__(self, args, when="2024-10-03 10:00:00", term="xterm-256color", rows=25,
                 cols=80, extra_env=None, program=None):
        import pexpect
        import pyte
        self.term = term
        self.screen = pyte.Screen(cols, rows)
        self.stream = pyte.ByteStream(self.screen)
        self.raw = bytearray()
        self.child = pexpect.spawn(program or binary(), list(args),
                                   env=faked_env(when, term, extra_env),
                                   dimensions=(rows, cols), timeout=TIMEOUT,
                                   preexec_fn=default_signals)

    def pump(self):
        import pexpect
        while True:
            try:
                data = self.child.read_nonblocking(65536, timeout=0.02)
            except pexpect.TIMEOUT:
                return
            except pexpect.EOF:
                return
            self.raw.extend(data)
            self.stream.feed(data)

    def lines(self):
        self.pump()
        return list(self.screen.display)

    def text(self):
        return "\n".join(self.lines())

    def wait_text(self, needle, row=None, timeout=TIMEOUT):
        def found():
            lines = self.lines()
            hay = lines[row] if row is not None else "\n".join(lines)
            return needle in hay
        poll(found, repr(needle) + (" on row %d" % row if row is not None else ""),
             timeout, on_timeout=self.text)

    def wait_gone(self, needle, timeout=TIMEOUT):
        poll(lambda: needle not in self.text(), repr(needle) + " to go", timeout,
             on_timeout=self.text)

    def send(self, data):
        self.child.send(data)

    def key(self, capability):
        self.send(key_sequence(self.term, capability))

    def wait_exit(self, timeout=TIMEOUT):
        poll(lambda: (self.pump(), not self.child.isalive())[1], "the program to end",
             timeout, on_timeout=self.text)
        self.child.close()
        return self.child.exitstatus

    def close(self):
        if self.child.isalive():
            self.child.terminate(force=True)


def orv_command(args, when="2024-10-03 10:00:00", term="tmux-256color", program=None,
                extra_env=""):
    """A shell command that runs the program inside tmux with a faked clock;
    `extra_env` ("COLORTERM=truecolor") is set on top."""
    unset = " ".join("-u " + v for v in TERMINAL_VARIABLES)
    return ("env %s TERM=%s LANG=C.UTF-8 LC_ALL=C.UTF-8 ASAN_OPTIONS=%s LD_PRELOAD=%s "
            "FAKETIME=\"@%s\" %s %s %s") % (unset, term, asan_options(), FAKETIME_LIB, when,
                                             extra_env, program or binary(), " ".join(args))


class Tmux:
    """A private tmux server with one 80 x 25 pane running `command`."""

    servers = 0

    def __init__(self, command):
        Tmux.servers += 1
        self.socket = "orv-e2e-%d-%d" % (os.getpid(), Tmux.servers)
        # The server itself runs on the real clock; only the program's
        # command line carries the faked one (see orv_command).
        self.env = {k: v for k, v in os.environ.items() if k not in ("LD_PRELOAD", "FAKETIME")}
        # The pane keeps its content after the command ends.
        self.run("-f", "/dev/null", "new-session", "-d", "-x", "80", "-y", "25", "-s", "e2e",
                 command, ";", "set-option", "-g", "remain-on-exit", "on")

    def run(self, *args, check=True):
        return subprocess.run(["tmux", "-L", self.socket] + list(args), env=self.env,
                              capture_output=True, text=True, check=check).stdout

    def capture(self, colours=False):
        args = ["capture-pane", "-p", "-t", "e2e"] + (["-e"] if colours else [])
        return self.run(*args)

    def wait_text(self, needle, timeout=TIMEOUT):
        return poll(lambda: needle in self.capture(), repr(needle), timeout,
                    on_timeout=self.capture)

    def keys(self, *names):
        self.run("send-keys", "-t", "e2e", *names)

    def pane(self, fmt):
        return self.run("display-message", "-p", "-t", "e2e", fmt).strip()

    def close(self):
        self.run("kill-server", check=False)


def shell_child(tmux, name):
    """The pid of the process called `name` that the pane's shell runs, once
    there is one."""
    shell = int(tmux.pane("#{pane_pid}"))

    def find():
        with open("/proc/%d/task/%d/children" % (shell, shell)) as f:
            for pid in f.read().split():
                with open("/proc/%s/comm" % pid) as c:
                    if c.read().strip() == name:
                        return int(pid)
        return None
    return poll(find, "the process " + name)


class RawChild:
    """The program in a pseudo-terminal, its bytes kept raw (for sequences
    that pyte cannot take)."""

    def __init__(self, args, env):
        import pexpect
        self.child = pexpect.spawn(binary(), list(args), env=env, dimensions=(25, 80),
                                   timeout=TIMEOUT, preexec_fn=default_signals)
        self.raw = bytearray()

    def pump(self):
        import pexpect
        try:
            self.raw.extend(self.child.read_nonblocking(65536, 0.05))
        except (pexpect.TIMEOUT, pexpect.EOF):
            pass

    def alive(self):
        return self.child.isalive()

    def close(self):
        if self.child.isalive():
            self.child.terminate(force=True)


def run_cases(cases):
    """Runs each (name, function) pair; exits non-zero when any failed."""
    failed = 0
    for name, case in cases:
        try:
            case()
            print("PASS " + name)
        except Exception as e:  # a failing case names itself and goes on
            failed += 1
            print("FAIL %s: %s" % (name, e))
    print("%d of %d cases passed" % (len(cases) - failed, len(cases)))
    sys.exit(1 if failed else 0)
