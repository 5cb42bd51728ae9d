"""orv-date without the library it opens only for one option (libgeonames
for --city), as on a system that left out the package's recommended
packages: the option ends with status 2 and one line on standard error that
names the Debian package to install, --output leaves no file, and everything
else still runs, the iCalendar (which orv-date writes itself) included.

A library is taken away by mounting /dev/null over it in a mount namespace
of this process's own (unshare -rm), which the loader then refuses; where
user namespaces are not allowed the check is a skip. (The library being
absent altogether is tried in the clean system of scripts/check-package.sh.)
"""
import os
import re
import shutil
import subprocess
import sys
import tempfile

BINARY = os.path.join(os.environ["ORV_BINARY_DIR"], "date", "orv-date")


def skip(why):
    print("SKIP: " + why)
    sys.exit(0)


def library_path(soname):
    """Where the loader finds `soname`, from its cache."""
    listing = subprocess.run(["/sbin/ldconfig", "-p"], capture_output=True, text=True).stdout
    for line in listing.splitlines():
        name, _, path = line.strip().partition(" => ")
        if name.split(" ")[0] == soname:
            return path
    return None


def without(library, *args, env):
    """orv-date ARGS run with `library` unloadable."""
    script = 'mount --bind /dev/null "$1" && shift && exec "$@"'
    return subprocess.run(["unshare", "-rm", "sh", "-c", script, "sh", library, BINARY, *args],
                          capture_output=True, text=True, env=env, timeout=30)


def main():
    if not shutil.which("unshare"):
        skip("unshare is not installed")
    with open(BINARY, "rb") as f:
        binary = f.read()
    work = tempfile.mkdtemp(prefix="orv-missing-")
    # A cache folder of its own: no city index made earlier answers --city.
    env = {"PATH": "/usr/bin:/bin:/usr/sbin:/sbin", "LANG": "C.UTF-8", "TZ": "UTC",
           "HOME": work, "XDG_CACHE_HOME": os.path.join(work, "cache")}
    probe = subprocess.run(["unshare", "-rm", "true"], capture_output=True)
    if probe.returncode != 0:
        skip("this system does not let a process make a mount namespace of its own")

    output = os.path.join(work, "out")
    cases = [  # the library's name, the package, a call that needs it
        ("libgeonames", "libgeonames", ["--times", "--city", "Jerusalem", "--output", output]),
    ]
    failures = []
    for name, package_stem, args in cases:
        found = re.search(rb"%s\.so\.(\d+)" % name.encode(), binary)
        path = found and library_path(found.group(0).decode())
        if not path:
            failures.append(f"{name}: orv-date names no {name}.so that the loader knows")
            continue
        package = package_stem + found.group(1).decode()
        run = without(path, *args, env=env)
        lines = run.stderr.splitlines()
        if run.returncode != 2 or len(lines) != 1 or \
                not lines[0].startswith("orv-date: ") or f"apt install {package}" not in lines[0]:
            failures.append(f"{' '.join(args)} without {name}: status {run.returncode}, "
                            f"stderr {run.stderr!r}")
        if os.path.exists(output):
            failures.append(f"{' '.join(args)} without {name}: --output wrote {output}")
            os.unlink(output)
        # What does not need the library runs as before.
        for other in (["--holidays", "2025", "--format", "json"],
                      ["--holidays", "2025", "--format", "ics"],
                      ["--times", "--lat", "31.778", "--lon", "35.235", "--tz", "Asia/Jerusalem",
                       "2025-03-14"]):
            run = without(path, *other, env=env)
            if run.returncode != 0 or not run.stdout:
                failures.append(f"{' '.join(other)} without {name}: status {run.returncode}, "
                                f"stderr {run.stderr!r}")
    shutil.rmtree(work, ignore_errors=True)
    for failure in failures:
        print("FAIL: " + failure)
    if failures:
        sys.exit(1)
    print("ok: --city names its package without its library; the rest runs")


if __name__ == "__main__":
    main()
