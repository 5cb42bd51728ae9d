"""Long runs: a million random key words through the program headless
(tools/orv_soak) with its memory sampled as it goes; a shorter soak of the
sanitizer build when ORV_ASAN_BINARY_DIR names one (LeakSanitizer reports
what was never freed); and 20,000 keys typed through tmux into the real
binary, its resident memory taken at the start and at the end."""
import os
import random
import subprocess
import time

from e2e_support import Tmux, binary, orv_command, poll, require, run_cases

require("tmux")

HEADLESS_KEYS = 1000000
SANITIZED_KEYS = 200000
TYPED_KEYS = 20000
# Growth of resident memory allowed over a run once it is under way.
FLAT_KB = 512
TITLE = "Orvanel (press F1 for menu)"


def soak_tool(build):
    path = os.path.join(build, "tools", "orv_soak")
    assert os.access(path, os.X_OK), "no soak tool at " + path
    return path


def run_soak(build, keys, env=None, timeout=300):
    """Runs the soak tool; returns its report as a dict and its rss samples."""
    began = time.monotonic()
    r = subprocess.run([soak_tool(build), str(keys), "7"], capture_output=True, text=True,
                       env=env, timeout=timeout)
    report = {"stdout": r.stdout, "stderr": r.stderr, "status": r.returncode,
              "wall": time.monotonic() - began, "samples": []}
    for line in r.stdout.splitlines():
        words = line.split()
        if words[:1] == ["rss"]:
            report["samples"].append((int(words[1]), int(words[2])))
        elif words[:1] == ["keys"]:
            report["keys"] = int(words[1])
            report["seconds"] = float(words[5])
        elif words[:1] == ["failures"]:
            report["failures"] = int(words[1])
    return report


def check_flat(samples, what):
    # The first sample is taken after the first run, before every screen and
    # window has been met; growth is counted from the second.
    assert len(samples) >= 3, "%s: too few memory samples: %r" % (what, samples)
    base = samples[1][1]
    top = max(kb for _, kb in samples[1:])
    assert top - base <= FLAT_KB, "%s: resident memory grew from %d kB to %d kB: %r" % (
        what, base, top, samples)


def headless_million():
    r = run_soak(os.environ["ORV_BINARY_DIR"], HEADLESS_KEYS)
    assert r["status"] == 0 and r.get("failures") == 0, "soak failed:\n" + r["stdout"][-2000:]
    assert r.get("keys", 0) >= HEADLESS_KEYS, "only %r keys run" % r.get("keys")
    check_flat(r["samples"], "headless")
    print("  %d keys in %.2f s, resident %d..%d kB" % (
        r["keys"], r["seconds"], min(kb for _, kb in r["samples"]),
        max(kb for _, kb in r["samples"])))


def sanitized_soak():
    build = os.environ.get("ORV_ASAN_BINARY_DIR")
    if not build:
        print("  skipped: ORV_ASAN_BINARY_DIR is not set")
        return
    env = dict(os.environ, ASAN_OPTIONS="detect_leaks=1:halt_on_error=1:abort_on_error=0",
               UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1")
    r = run_soak(build, SANITIZED_KEYS, env=env)
    assert "Sanitizer" not in r["stderr"] and "runtime error" not in r["stderr"], \
        "sanitizer report:\n" + r["stderr"][-3000:]
    assert r["status"] == 0 and r.get("failures") == 0, \
        "sanitized soak failed (status %d):\n%s" % (r["status"], r["stdout"][-2000:])
    assert r.get("keys", 0) >= SANITIZED_KEYS, "only %r keys run" % r.get("keys")
    print("  %d keys under the sanitizers in %.2f s" % (r["keys"], r["seconds"]))


def vm_kb(pid, name):
    with open("/proc/%d/status" % pid) as f:
        for line in f:
            if line.startswith(name + ":"):
                return int(line.split()[1])
    raise AssertionError("no %s for process %d" % (name, pid))


# Keys of tmux's send-keys that cannot end the program: no F1 (the menu's
# EXIT) and no F10; an Escape is never followed by a digit, which would be
# Alt+digit, that is F1..F10.
TYPED = ["Left", "Right", "Left", "Right", "Left", "Right", "F2", "F3", "F4", "F5", "F6", "F7",
         "Escape", "Up", "Down", "Enter", "BSpace", "1", "8", "5", "9", "2", "0", "7", "x"]


def least_bytes(key):
    """Fewest bytes tmux sends for a key: 3 for a function or cursor key."""
    return 1 if len(key) == 1 or key in ("Escape", "Enter", "BSpace") else 3


def read_bytes(pid):
    with open("/proc/%d/io" % pid) as f:
        for line in f:
            if line.startswith("rchar:"):
                return int(line.split()[1])
    raise AssertionError("no rchar for process %d" % pid)


def typed_script(rng, count):
    keys = []
    while len(keys) < count:
        key = rng.choice(TYPED)
        if keys and keys[-1] == "Escape" and key.isdigit():
            continue
        keys.append(key)
    return keys


def typed_through_tmux():
    t = Tmux("%s; echo status=$?; exec sleep 600" % orv_command(["-u"]))
    try:
        t.wait_text(TITLE)
        shell = int(t.pane("#{pane_pid}"))
        with open("/proc/%d/task/%d/children" % (shell, shell)) as f:
            pid = int(f.read().split()[0])
        start_kb = vm_kb(pid, "VmRSS")
        start_read = read_bytes(pid)
        rng = random.Random(11)
        keys = typed_script(rng, TYPED_KEYS)
        began = time.monotonic()
        for i in range(0, len(keys), 500):
            t.keys(*keys[i:i + 500])
        # Whatever the keys left open, two Escapes close it; then F2 and a
        # year show that year's January once every key before has been taken.
        t.keys("Escape")
        t.keys("Escape")
        t.keys("F2")
        t.wait_text("Enter a civil year:", timeout=120)
        t.keys("1", "9", "6", "7")
        poll(lambda: (lambda row: "1967" in row and "Jan" in row)(t.capture().split("\n")[1]),
             "January 1967 after the typed keys", timeout=60, on_timeout=t.capture)
        seconds = time.monotonic() - began
        end_kb = vm_kb(pid, "VmRSS")
        # The program reads its keys a byte at a time: every key typed has
        # been read, none lost on the way.
        read = read_bytes(pid) - start_read
        assert read >= sum(least_bytes(k) for k in keys), "only %d bytes read" % read
        hwm_kb = vm_kb(pid, "VmHWM")
        assert end_kb - start_kb <= FLAT_KB, "resident memory %d kB at the start, %d at the end" % (
            start_kb, end_kb)
        t.keys("F10")
        t.wait_text("status=1")
        print("  %d keys typed (%d bytes read) in %.1f s; VmRSS %d kB at the start, %d kB at the end, VmHWM %d kB"
              % (len(keys), read, seconds, start_kb, end_kb, hwm_kb))
    finally:
        t.close()


binary()
run_cases([
    ("a million keys headless, memory flat", headless_million),
    ("soak of the sanitizer build", sanitized_soak),
    ("20,000 keys typed through tmux, memory flat", typed_through_tmux),
])
