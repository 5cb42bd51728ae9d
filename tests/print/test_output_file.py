"""orv-print --output against the files a user points it at: descriptors named
by path, links, protected files, other users' files, hard links, a signal
between the temporary and the rename, names of the full 255 bytes. The table
runs as root and as the unprivileged user nobody (as nobody only when not root);
each row states what a careful write gives for that user.

ORV_BINARY_DIR picks the build whose orv-print is tried."""

import os
import resource
import shutil
import signal
import stat
import subprocess
import sys
import tempfile

BINARY = os.path.join(os.environ["ORV_BINARY_DIR"], "print", "orv-print")
NOBODY_UID, NOBODY_GID = 65534, 65534
IS_ROOT = os.geteuid() == 0
ARGS = ["--date", "2024-10-03", "--keys", "F6", "--format", "text", "--", "-lh"]

failures = []


def check(ok, what):
    if not ok:
        failures.append(what)
        print("FAIL:", what)


SCREEN = subprocess.run([BINARY] + ARGS, capture_output=True, timeout=30).stdout
if len(SCREEN) < 2000:
    sys.exit(f"{BINARY} does not print the screen")

# An interposed fchmod raises a signal: orv-print calls it on its temporary,
# after creating and writing it and before the rename.
SHIM_SOURCE = r"""
#define _GNU_SOURCE
#include <dlfcn.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/stat.h>
int fchmod(int fd, mode_t mode) {
    int (*real)(int, mode_t) = (int (*)(int, mode_t))dlsym(RTLD_NEXT, "fchmod");
    const char *s = getenv("ORV_TEST_RAISE");
    if (s) raise(atoi(s));
    return real(fd, mode);
}
"""


def build_shim(base):
    src = os.path.join(base, "raise_in_fchmod.c")
    lib = os.path.join(base, "raise_in_fchmod.so")
    with open(src, "w") as f:
        f.write(SHIM_SOURCE)
    subprocess.run(["cc", "-shared", "-fPIC", "-o", lib, src, "-ldl"], check=True)
    os.chmod(lib, 0o755)
    return lib


def write(path, data=b"old\n", mode=0o644, owner=None):
    with open(path, "wb") as f:
        f.write(data)
    os.chmod(path, mode)
    if owner is not None and owner != os.geteuid():
        os.chown(path, owner, owner)


def read(path):
    with open(path, "rb") as f:
        return f.read()


class Run:
    """One orv-print run as `user` in directory `d`: stdin/stdout/stderr or an
    extra descriptor may be redirected; returns status and standard error."""

    def __init__(self, user, d, shim):
        self.user, self.d, self.shim = user, d, shim

    def __call__(self, output, stdout=subprocess.PIPE, stderr=subprocess.PIPE, pass_fds=(),
                 env=None, limit_size=False):
        command = [BINARY, "--output", output] + ARGS
        if self.user == "nobody":
            command = ["setpriv", f"--reuid={NOBODY_UID}", f"--regid={NOBODY_GID}",
                       "--clear-groups"] + command

        def limits():
            if limit_size:
                signal.signal(signal.SIGXFSZ, signal.SIG_IGN)
                resource.setrlimit(resource.RLIMIT_FSIZE, (1000, 1000))

        r = subprocess.run(command, stdout=stdout, stderr=stderr, pass_fds=pass_fds, cwd=self.d,
                           env=dict(os.environ, **(env or {})), preexec_fn=limits, timeout=30)
        return r.returncode, (r.stderr or b"").decode("utf-8", "replace")


def own_uid(user):
    return {"root": 0, "nobody": NOBODY_UID}.get(user, os.geteuid())


def other_uid(user):
    return NOBODY_UID if user == "root" else 0


# Each case: (name, function(run, d, user) -> list of problems). A case that
# does not apply to a user returns None.

def descriptor_case(name, output, via):
    def case(run, d, user):
        log = os.path.join(d, "log.txt")
        write(log, owner=own_uid(user))
        before = os.stat(log).st_ino
        with open(log, "ab") as f:
            kwargs = {"stdout": f} if via == 1 else {"stderr": f} if via == 2 else \
                {"pass_fds": (f.fileno(),)}
            path = output.replace("N", str(f.fileno()))
            status, err = run(path, **kwargs)
            f.write(b"after\n")  # the shell's next >> line
        got = read(log)
        return [p for p in [
            status != 0 and f"status {status} {err!r}",
            got != b"old\n" + SCREEN + b"after\n" and
            f"log holds {len(got)} bytes, starts {got[:12]!r}: not old + screen + after",
            os.stat(log).st_ino != before and "the log was replaced by another file",
        ] if p]
    return (name, case)


def read_only_file(run, d, user):
    f = os.path.join(d, "protected.txt")
    write(f, mode=0o444, owner=own_uid(user))
    status, err = run(f)
    st = os.stat(f)
    if user != "root":  # the shell would refuse `> protected.txt`
        return [p for p in [
            status != 2 and f"status {status}, not refused",
            "Permission denied" not in err and f"error {err!r}",
            read(f) != b"old\n" and "the protected file changed",
        ] if p]
    # Root may write any file, as a plain write would.
    return [p for p in [
        status != 0 and f"status {status} {err!r}",
        read(f) != SCREEN and "not written",
        stat.S_IMODE(st.st_mode) != 0o444 and f"mode now {oct(st.st_mode)}",
    ] if p]


def link_to_nothing(target):
    def case(run, d, user):
        link = os.path.join(d, "screen.txt")
        os.symlink(target, link)
        status, err = run(link)
        expected = "does not exist" if target != "screen.txt" else "Too many levels"
        return [p for p in [
            status != 2 and f"status {status}, not an error",
            expected not in err and f"error {err!r}",
            not os.path.islink(link) and "the link was replaced by a file",
            sorted(os.listdir(d)) != ["screen.txt"] and f"directory holds {os.listdir(d)}",
        ] if p]
    return case


def others_file(run, d, user):
    # Root writes nobody's 0640 file; nobody writes root's 0666 file.
    if user == "self":
        return None
    f = os.path.join(d, "theirs.txt")
    mode = 0o640 if user == "root" else 0o666
    write(f, mode=mode, owner=other_uid(user))
    status, err = run(f)
    st = os.stat(f)
    return [p for p in [
        status != 0 and f"status {status} {err!r}",
        read(f) != SCREEN and "not written",
        (st.st_uid, st.st_gid) != (other_uid(user), other_uid(user)) and
        f"owner now {st.st_uid}:{st.st_gid}",
        stat.S_IMODE(st.st_mode) != mode and f"mode now {oct(st.st_mode)}",
        sorted(os.listdir(d)) != ["theirs.txt"] and f"directory holds {os.listdir(d)}",
    ] if p]


def others_protected_file(run, d, user):
    if user != "nobody":
        return None
    f = os.path.join(d, "roots.txt")
    write(f, mode=0o644, owner=0)
    status, err = run(f)
    return [p for p in [
        status != 2 and f"status {status}, not refused",
        "Permission denied" not in err and f"error {err!r}",
        read(f) != b"old\n" and "root's file changed",
        os.stat(f).st_uid != 0 and "root's file changed owner",
    ] if p]


def hard_links(run, d, user):
    a, b = os.path.join(d, "a.txt"), os.path.join(d, "b.txt")
    write(a, owner=own_uid(user))
    os.link(a, b)
    status, err = run(a)
    return [p for p in [
        status != 0 and f"status {status} {err!r}",
        read(a) != SCREEN and "a.txt not written",
        read(b) != SCREEN and "the other link b.txt kept the old contents",
        os.stat(a).st_ino != os.stat(b).st_ino and "the links were split",
    ] if p]


def hard_links_failing(run, d, user):
    # The file size limit stops a rewrite in place: the old contents stay whole.
    a, b = os.path.join(d, "a.txt"), os.path.join(d, "b.txt")
    write(a, owner=own_uid(user))
    os.link(a, b)
    status, err = run(a, limit_size=True)
    return [p for p in [
        status != 2 and f"status {status}",
        "File too large" not in err and f"error {err!r}",
        read(a) != b"old\n" and f"a.txt now holds {read(a)[:20]!r}",
        os.stat(a).st_ino != os.stat(b).st_ino and "the links were split",
    ] if p]


def read_only_directory(run, d, user):
    # The file may be written though no new name can be made beside it.
    sub = os.path.join(d, "fixed")
    os.mkdir(sub)
    f = os.path.join(sub, "screen.txt")
    write(f, mode=0o666, owner=own_uid(user))
    os.chmod(sub, 0o555)
    status, err = run(f)
    got = read(f)
    os.chmod(sub, 0o755)
    return [p for p in [
        status != 0 and f"status {status} {err!r}",
        got != SCREEN and "not written",
        os.listdir(sub) != ["screen.txt"] and f"directory holds {os.listdir(sub)}",
    ] if p]


def signal_before_rename(signum, existing):
    def case(run, d, user):
        f = os.path.join(d, "screen.txt")
        if existing:
            write(f, owner=own_uid(user))
        status, err = run(f, env={"LD_PRELOAD": run.shim, "ORV_TEST_RAISE": str(signum)})
        left = sorted(os.listdir(d))
        return [p for p in [
            status != -signum and f"status {status}, not ended by signal {signum}",
            left != (["screen.txt"] if existing else []) and f"directory holds {left}",
            existing and read(f) != b"old\n" and "the old file changed",
        ] if p]
    return case


def long_name(length, existing):
    def case(run, d, user):
        f = os.path.join(d, "s" * (length - 4) + ".txt")
        if existing:
            write(f, owner=own_uid(user))
        status, err = run(f)
        return [p for p in [
            status != 0 and f"status {status} {err!r}",
            os.path.exists(f) and read(f) != SCREEN and "not written",
            os.listdir(d) != [os.path.basename(f)] and f"directory holds {len(os.listdir(d))}",
        ] if p]
    return case


CASES = [
    descriptor_case("--output /dev/stdout >> log", "/dev/stdout", 1),
    descriptor_case("--output /dev/stderr 2>> log", "/dev/stderr", 2),
    descriptor_case("--output /proc/self/fd/N N>> log", "/proc/self/fd/N", 3),
    descriptor_case("--output /dev/fd/N N>> log", "/dev/fd/N", 3),
    ("0444 file", read_only_file),
    ("dangling symlink", link_to_nothing("missing.txt")),
    ("dangling symlink into a missing directory", link_to_nothing("gone/missing.txt")),
    ("symlink looping to itself", link_to_nothing("screen.txt")),
    ("another user's file keeps owner, group and mode", others_file),
    ("another user's 0644 file", others_protected_file),
    ("hard links kept", hard_links),
    ("hard links, rewrite stopped by the size limit", hard_links_failing),
    ("writable file in a read-only directory", read_only_directory),
    ("SIGINT between temporary and rename", signal_before_rename(signal.SIGINT, True)),
    ("SIGTERM between temporary and rename", signal_before_rename(signal.SIGTERM, True)),
    ("SIGTERM before a new file's rename", signal_before_rename(signal.SIGTERM, False)),
    ("new file, 249-byte name", long_name(249, False)),
    ("new file, 255-byte name", long_name(255, False)),
    ("existing file, 255-byte name", long_name(255, True)),
]


def main():
    users = ["root", "nobody"] if IS_ROOT else ["self"]
    if not IS_ROOT:
        print("not root: the table runs once as this user; the root rows are skipped")
    base = tempfile.mkdtemp(prefix="orv-print-files-")
    os.chmod(base, 0o755)
    try:
        shim = build_shim(base)
        for user in users:
            for i, (name, case) in enumerate(CASES):
                d = os.path.join(base, f"{user}-{i}")
                os.mkdir(d)
                os.chmod(d, 0o777)
                problems = case(Run(user, d, shim), d, user)
                if problems is None:
                    continue
                check(not problems, f"{name} (as {user}): " + "; ".join(problems))
                if not problems:
                    print(f"ok: {name} (as {user})")
    finally:
        for root, dirs, _ in os.walk(base):
            for x in dirs:
                os.chmod(os.path.join(root, x), 0o755)
        shutil.rmtree(base)
    print(f"{len(failures)} failure(s)")
    sys.exit(1 if failures else 0)


main()
