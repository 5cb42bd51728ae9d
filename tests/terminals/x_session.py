"""Real terminal emulators on a private X server: start Xvfb, a terminal
running a driver script, screenshots read as pixels, keys typed by xdotool.

The terminal and the test meet through files in a private folder: the driver
script touches `<step>.ready` when it has drawn a step and waits for
`<step>.go` before the next one. Every wait polls; nothing sleeps a fixed
time except the short pause between two polls.
"""
import os
import shutil
import signal
import struct
import subprocess
import tempfile
import time

TIMEOUT = 20.0


class Skip(Exception):
    """The environment cannot run this case at all."""


def poll(condition, what, timeout=TIMEOUT, step=0.05):
    deadline = time.monotonic() + timeout
    while True:
        value = condition()
        if value:
            return value
        if time.monotonic() > deadline:
            raise AssertionError("timed out waiting for " + what)
        time.sleep(step)


class Image:
    """A screenshot: width, height and 8-bit RGB pixels."""

    def __init__(self, width, height, rgb):
        self.width, self.height, self.rgb = width, height, rgb

    def pixel(self, x, y):
        i = 3 * (y * self.width + x)
        return self.rgb[i], self.rgb[i + 1], self.rgb[i + 2]

    def region(self, x, y, w, h):
        """The bytes of a rectangle, row after row (for equality tests)."""
        out = bytearray()
        for row in range(y, y + h):
            i = 3 * (row * self.width + x)
            out += self.rgb[i:i + 3 * w]
        return bytes(out)


def read_xwd(data):
    """Decodes the TrueColor 24/32-bit dump that `xwd -root` writes."""
    (header_size, _version, _fmt, depth, width, height, _xoff, byte_order, _unit,
     _bitorder, _pad, bits_per_pixel, bytes_per_line, _visual, red_mask, green_mask,
     blue_mask, _bits_rgb, _cmap_entries, ncolors) = struct.unpack(">20I", data[:80])
    if bits_per_pixel not in (24, 32) or depth != 24:
        raise AssertionError("unexpected screen depth %d/%d" % (depth, bits_per_pixel))
    step = bits_per_pixel // 8
    start = header_size + 12 * ncolors
    pixels = data[start:start + bytes_per_line * height]
    # Pixels are stored in the byte order the header names; for the usual
    # little-endian server with masks ff0000/ff00/ff they read B, G, R, pad.
    if (byte_order, red_mask, green_mask, blue_mask) != (0, 0xFF0000, 0xFF00, 0xFF):
        raise AssertionError("unexpected pixel layout in the screen dump")
    rgb = bytearray(3 * width * height)
    for row in range(height):
        line = pixels[row * bytes_per_line:row * bytes_per_line + step * width]
        out = rgb[3 * width * row:3 * width * (row + 1)]
        out[0::3] = line[2::step]
        out[1::3] = line[1::step]
        out[2::3] = line[0::step]
        rgb[3 * width * row:3 * width * (row + 1)] = out
    return Image(width, height, bytes(rgb))


class XServer:
    """A private Xvfb on a display number it chooses itself, with its own
    session bus, so that nothing leaks into or out of the caller's desktop."""

    def __init__(self, width=1400, height=1000):
        if shutil.which("Xvfb") is None:
            raise Skip("Xvfb is not installed")
        self.width, self.height = width, height
        self.home = tempfile.mkdtemp(prefix="orv-x-")
        read_end, write_end = os.pipe()
        self.xvfb = subprocess.Popen(
            ["Xvfb", "-displayfd", str(write_end), "-screen", "0", "%dx%dx24" % (width, height),
             "-nolisten", "tcp", "-noreset"],
            pass_fds=(write_end,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
            start_new_session=True)
        os.close(write_end)
        number = b""
        with os.fdopen(read_end, "rb") as pipe:
            while not number.endswith(b"\n"):
                chunk = pipe.read(1)
                if not chunk:
                    break
                number += chunk
        if not number.strip():
            self.xvfb.wait(5)
            raise Skip("no X server could start (Xvfb exited with %s)" % self.xvfb.returncode)
        self.display = ":" + number.decode().strip()
        self.env = {
            "PATH": os.environ.get("PATH", "/usr/bin:/bin"),
            "HOME": self.home,
            "DISPLAY": self.display,
            "LANG": "C.UTF-8",
            "LC_ALL": "C.UTF-8",
            "XDG_RUNTIME_DIR": self.home,
            "XDG_CONFIG_HOME": os.path.join(self.home, ".config"),
            "XDG_DATA_HOME": os.path.join(self.home, ".local/share"),
            "XDG_CACHE_HOME": os.path.join(self.home, ".cache"),
            "NO_AT_BRIDGE": "1",
            "QT_ACCESSIBILITY": "0",
            "SHELL": "/bin/sh",
        }
        self.bus = None
        if shutil.which("dbus-daemon"):
            self.bus = subprocess.Popen(
                ["dbus-daemon", "--session", "--nofork", "--print-address=1"],
                stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, env=self.env,
                start_new_session=True)
            address = self.bus.stdout.readline().decode().strip()
            if address:
                self.env["DBUS_SESSION_BUS_ADDRESS"] = address

    def screenshot(self):
        out = subprocess.run(["xwd", "-root", "-silent"], env=self.env, capture_output=True,
                             check=True, timeout=10).stdout
        return read_xwd(out)

    def xdotool(self, *args):
        return subprocess.run(["xdotool"] + list(args), env=self.env, capture_output=True,
                              text=True, timeout=10).stdout

    def point_at(self, x, y):
        """Puts the pointer at (x, y): with no window manager the keyboard
        follows the pointer, so keys go to the window under it."""
        self.xdotool("mousemove", "--sync", str(x), str(y))

    def close(self):
        for proc in (self.bus, self.xvfb):
            if proc is not None and proc.poll() is None:
                try:
                    os.killpg(proc.pid, signal.SIGTERM)
                except ProcessLookupError:
                    pass
                try:
                    proc.wait(5)
                except subprocess.TimeoutExpired:
                    os.killpg(proc.pid, signal.SIGKILL)
                    proc.wait(5)
        shutil.rmtree(self.home, ignore_errors=True)


class Grid:
    """Where the terminal's character cells lie on the screen, found from two
    red cells the driver draws at the top-left and bottom-right corners of a
    `rows` x `columns` terminal."""

    def __init__(self, image, rows, columns):
        xs, ys = [], []
        for y in range(0, image.height):
            line = image.rgb[3 * image.width * y:3 * image.width * (y + 1)]
            for x in range(image.width):
                r, g, b = line[3 * x], line[3 * x + 1], line[3 * x + 2]
                if r > g + 60 and r > b + 60:
                    xs.append(x)
                    ys.append(y)
        if not xs:
            raise AssertionError("the corner cells are not on the screen")
        self.x0, self.y0 = min(xs), min(ys)
        self.cell_w = (max(xs) + 1 - self.x0) / columns
        self.cell_h = (max(ys) + 1 - self.y0) / rows
        self.rows, self.columns = rows, columns
        if self.cell_w < 4 or self.cell_h < 6:
            raise AssertionError("implausible cell size %.1f x %.1f" % (self.cell_w, self.cell_h))

    def box(self, row, col, count=1):
        """Pixel rectangle (x, y, w, h) of `count` cells from (row, col)."""
        x = round(self.x0 + col * self.cell_w)
        y = round(self.y0 + row * self.cell_h)
        w = round(self.x0 + (col + count) * self.cell_w) - x
        h = round(self.y0 + (row + 1) * self.cell_h) - y
        return x, y, w, h

    def centre(self, row, col):
        x, y, w, h = self.box(row, col)
        return x + w // 2, y + h // 2

    def background(self, image, row, col):
        """The most common colour of a cell."""
        x, y, w, h = self.box(row, col)
        counts = {}
        for yy in range(y, y + h):
            for xx in range(x, x + w):
                p = image.pixel(xx, yy)
                counts[p] = counts.get(p, 0) + 1
        return max(counts, key=counts.get)

    def ink(self, image, row, col):
        """The cell's glyph as a set of (dx, dy) pixels: those at least half
        as far from the cell's background colour as its strongest pixel, so
        that grey letters on blue and white ones on black give the same
        shape. A cell with no pixel clearly off its background is empty."""
        x, y, w, h = self.box(row, col)
        bg = self.background(image, row, col)
        distance = {}
        for yy in range(y, y + h):
            for xx in range(x, x + w):
                p = image.pixel(xx, yy)
                distance[(xx - x, yy - y)] = (abs(p[0] - bg[0]) + abs(p[1] - bg[1]) +
                                              abs(p[2] - bg[2]))
        strongest = max(distance.values())
        if strongest < 90:
            return frozenset()
        return frozenset(at for at, d in distance.items() if 2 * d >= strongest)


def glyph_distance(a, b):
    """How unlike two glyph masks are: the pixels in one and not the other,
    allowing each a shift of one pixel, as a fraction of their ink."""
    def unmatched(p, q):
        return sum(1 for (x, y) in p
                   if not any((x + dx, y + dy) in q for dx in (-1, 0, 1) for dy in (-1, 0, 1)))
    total = len(a) + len(b)
    if total == 0:
        return 0.0
    return (unmatched(a, b) + unmatched(b, a)) / total


# Terminal emulators as the tier starts them: 80 x 25 cells at the top-left
# corner, the given font where the terminal takes one on its command line,
# and otherwise their default settings.
def terminal_command(name, script, font="FreeMono", size=14):
    shell = ["/bin/sh", script]
    if name == "xterm":
        return ["xterm", "-geometry", "80x25+0+0", "-fa", font, "-fs", str(size), "-e"] + shell
    if name == "xfce4-terminal":
        return ["xfce4-terminal", "--disable-server", "--geometry", "80x25+0+0",
                "--hide-menubar", "--hide-toolbar", "--hide-scrollbar",
                "--font", "%s %d" % (font, size), "-x"] + shell
    if name == "gnome-terminal":
        # Its font comes from its profile (the desktop's monospace font).
        return ["gnome-terminal", "--wait", "--geometry=80x25+0+0", "--"] + shell
    if name == "konsole":
        return ["konsole", "--nofork", "--hide-menubar", "--hide-tabbar", "--separate",
                "-p", "TerminalColumns=80", "-p", "TerminalRows=25", "-p", "ShowTerminalSizeHint=false",
                "-p", "Font=%s,%d" % (font, size), "-e"] + shell
    if name == "mlterm":
        return ["mlterm", "-g", "80x25+0+0", "--deffont=" + font, "-w", str(size + 4),
                "-e"] + shell
    if name == "kitty":
        return ["kitty", "-o", "remember_window_size=no", "-o", "initial_window_width=80c",
                "-o", "initial_window_height=25c", "-o", "font_family=" + font,
                "-o", "font_size=%d" % size] + shell
    if name == "alacritty":
        return ["alacritty", "-o", "window.dimensions.columns=80", "-o",
                "window.dimensions.lines=25", "-o", "font.normal.family=" + font,
                "-o", "font.size=%d" % size, "-e"] + shell
    if name == "urxvt":
        return ["urxvt", "-geometry", "80x25+0+0", "-fn", "xft:%s:size=%d" % (font, size),
                "-e"] + shell
    if name == "st":
        return ["st", "-g", "80x25+0+0", "-f", "%s:size=%d" % (font, size), "-e"] + shell
    if name in ("qterminal", "qterminal-bidi-off"):
        # Its size and font come from its settings file (see terminal_settings).
        return ["qterminal", "-e", " ".join(shell)]
    if name == "tilix":
        return ["tilix", "--new-process", "--geometry=80x25+0+0", "-e", " ".join(shell)]
    if name == "terminator":
        # Its font comes from its configuration file (see terminal_settings);
        # its geometry is in pixels: enough for 80 x 25 cells and more.
        return ["terminator", "-u", "--no-dbus", "--geometry=1000x640+0+0", "-x"] + shell
    raise AssertionError("the tier cannot start a terminal named " + name)


def terminal_settings(name, home, font="FreeMono", size=14):
    """Writes the settings of a terminal that takes its font or size from a
    file only: qterminal (which opens at 58 x 15 and does not take a resize
    request) and Terminator. Their other settings stay the defaults."""
    config = os.path.join(home, ".config")
    if name in ("qterminal", "qterminal-bidi-off"):
        # qterminal-bidi-off: with the setting of its preferences that stops
        # it reordering right-to-left text (on by default).
        bidi = "enabledBidiSupport=false\n" if name.endswith("bidi-off") else ""
        os.makedirs(os.path.join(config, "qterminal.org"), exist_ok=True)
        with open(os.path.join(config, "qterminal.org", "qterminal.ini"), "w") as f:
            f.write("[General]\nfontFamily=%s\nfontSize=%d\nAskOnExit=false\n"
                    "MenuVisible=false\nHideTabBarWithOneTab=true\n%s"
                    "[MainWindow]\nsize=@Size(1000 640)\npos=@Point(0 0)\n" % (font, size, bidi))
    if name == "terminator":
        os.makedirs(os.path.join(config, "terminator"), exist_ok=True)
        with open(os.path.join(config, "terminator", "config"), "w") as f:
            f.write("[profiles]\n  [[default]]\n    use_system_font = False\n"
                    "    font = %s %d\n    show_titlebar = False\n" % (font, size))


class Terminal:
    """One terminal emulator running a driver script of steps. Each step is a
    piece of shell; after it the script reports `<n>.ready` and waits for the
    test's `<n>.go`."""

    def __init__(self, x, name, steps, font="FreeMono", size=14, geometry=None):
        self.x, self.name = x, name
        self.dir = tempfile.mkdtemp(prefix="orv-term-", dir=x.home)
        lines = ["#!/bin/sh", "d=%s" % self.dir,
                 "step() { touch \"$d/$1.ready\"; "
                 "while [ ! -e \"$d/$1.go\" ]; do sleep 0.05; done; }"]
        for n, body in enumerate(steps):
            lines += [body, "step %d" % n]
        lines.append("touch \"$d/end\"")
        self.script = os.path.join(self.dir, "driver.sh")
        with open(self.script, "w") as f:
            f.write("\n".join(lines) + "\n")
        self.log = open(os.path.join(self.dir, "terminal.log"), "w")
        terminal_settings(name, x.home, font, size)
        argv = terminal_command(name, self.script, font, size)
        if geometry:
            # Another size in cells, for the terminals that take an X
            # geometry on their command line.
            argv = [a.replace("80x25+0+0", geometry) for a in argv]
        if shutil.which(argv[0]) is None:
            raise AssertionError(argv[0] + " is not installed")
        self.proc = subprocess.Popen(argv, env=x.env, stdout=self.log, stderr=self.log,
                                     start_new_session=True, cwd=self.dir)
        self.step = 0

    def path(self, name):
        return os.path.join(self.dir, name)

    def wait_ready(self, n, timeout=TIMEOUT):
        def ready():
            if self.proc.poll() is not None:
                raise AssertionError("%s ended early (status %s): %s" % (
                    self.name, self.proc.returncode, self.log_text()))
            return os.path.exists(self.path("%d.ready" % n))
        poll(ready, "%s to reach step %d" % (self.name, n), timeout)

    def go(self, n):
        open(self.path("%d.go" % n), "w").close()

    def log_text(self):
        self.log.flush()
        with open(self.log.name) as f:
            return f.read()[-2000:]

    def stable_screenshot(self, region=None, timeout=TIMEOUT, condition=None):
        """A screenshot taken once two in a row agree (inside `region`, an
        (x, y, w, h) rectangle, if given) and `condition(image)` holds."""
        last = [None]

        def settled():
            image = self.x.screenshot()
            key = image.region(*region) if region else image.rgb
            same = key == last[0]
            last[0] = key
            if same and (condition is None or condition(image)):
                return image
            return None
        return poll(settled, "a settled screen in " + self.name, timeout, step=0.1)

    def close(self):
        if self.proc.poll() is None:
            try:
                os.killpg(self.proc.pid, signal.SIGTERM)
            except ProcessLookupError:
                pass
            try:
                self.proc.wait(5)
            except subprocess.TimeoutExpired:
                os.killpg(self.proc.pid, signal.SIGKILL)
                self.proc.wait(5)
        self.log.close()
