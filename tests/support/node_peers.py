"""The npm packages a peer check runs under node, installed into a directory
of the build tree once, under a lock, so that checks running at once never
install into one directory together."""

import contextlib
import fcntl
import os
import shutil
import subprocess
import tempfile


@contextlib.contextmanager
def _install_lock(node_dir):
    os.makedirs(node_dir, exist_ok=True)
    with open(os.path.join(node_dir, ".install-lock"), "w") as lock:
        fcntl.flock(lock, fcntl.LOCK_EX)
        yield


def install_node_packages(node_dir, packages):
    """Installs `packages` (npm names, with a version or not) into `node_dir`
    when they are missing. None when they are had, else the reason they
    cannot be; an install that fails while the registry answers is an
    error."""
    names = [p.rsplit("@", 1)[0] if p.count("@") > 1 else p for p in packages]
    with _install_lock(node_dir):
        if all(os.path.isdir(os.path.join(node_dir, "node_modules", *n.split("/")))
               for n in names):
            return None
        if not shutil.which("npm"):
            # Debian's nodejs comes without npm (other builds of nodejs carry
            # it and conflict with Debian's npm package, so it is not in
            # deps.sh).
            sudo = [] if os.geteuid() == 0 else ["sudo"]
            subprocess.run(sudo + ["apt-get", "install", "-y", "-qq", "--no-install-recommends",
                                   "npm"], capture_output=True)
        if not shutil.which("node") or not shutil.which("npm"):
            return "node and npm are not installed and could not be installed"
        # The registry is asked once, without npm's retries, before the
        # install: an install against a registry that does not answer
        # retries for more than a minute before it gives up.
        unreachable = "the npm registry cannot be reached to install %s" % " ".join(packages)
        try:
            ping = subprocess.run(["npm", "ping", "--fetch-retries=0", "--fetch-timeout=20000"],
                                  capture_output=True, text=True, timeout=60)
            if ping.returncode != 0:
                return unreachable
            run = subprocess.run(["npm", "install", "--no-audit", "--no-fund", "--prefix",
                                  node_dir, *packages], capture_output=True, text=True,
                                 timeout=300)
            if run.returncode == 0:
                return None
            ping = subprocess.run(["npm", "ping", "--fetch-retries=0", "--fetch-timeout=20000"],
                                  capture_output=True, text=True, timeout=60)
        except subprocess.TimeoutExpired:
            return "the npm registry did not answer in time to install %s" % " ".join(packages)
        if ping.returncode != 0:
            return unreachable
        raise SystemExit("npm install %s failed:\n%s" % (" ".join(packages), run.stderr))


def node_script(node_dir, source):
    """A copy of the script `source` in `node_dir`, beside the packages (an ES
    module finds its packages from where it lies); its path. The copy is
    written to a temporary file and renamed over the old one, so that a check
    running at once never starts node on a file half written."""
    os.makedirs(node_dir, exist_ok=True)
    target = os.path.join(node_dir, os.path.basename(source))
    with open(source, "rb") as f:
        text = f.read()
    try:
        with open(target, "rb") as f:
            if f.read() == text:
                return target
    except FileNotFoundError:
        pass
    fd, temporary = tempfile.mkstemp(dir=node_dir, prefix=".script-")
    with os.fdopen(fd, "wb") as f:
        f.write(text)
    os.replace(temporary, target)
    return target
