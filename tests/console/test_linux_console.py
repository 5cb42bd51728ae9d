"""The program on the Linux console itself: Debian's kernel booted in QEMU on
the 80 x 25 VGA text console, with an initramfs made here (a static busybox,
orv with the libraries and loader it links, the terminfo entry `linux`, the
C.UTF-8 locale and a reader of the console's font).

The guest's init runs an interactive shell on tty1 and a command loop on the
serial port. Keys reach orv as real key presses (QEMU's send-key into the
PS/2 keyboard); the screen is read back from /dev/vcsa1 over the serial port
and, for the pictures, by QEMU's screendump (saved as PNG under
tests/console/screens in the build tree).

Checked: the month screen and the -lh screen cell for cell against the
headless program on the same day; the Hebrew letters, which the console's
font lacks, drawn in the screendump with the program's own glyphs; the
console's font and Unicode map back as before after F10, Ctrl-Z, SIGTERM,
Ctrl-C, SIGHUP and a fatal signal (SIGUSR1); the console's screen from
before the run back after F10 and Ctrl-Z, and the calendar redrawn after fg;
where the console may not be changed, the letters' Latin stand-ins and the
word of it on leaving.
"""
import base64
import glob
import json
import os
import shutil
import socket
import stat
import struct
import subprocess
import sys
import tempfile
import threading
import time
import zlib

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "e2e"))
from e2e_support import binary, run_cases, skip  # noqa: E402

DAY = "2024-10-03"
BOOT_TIMEOUT = 120.0
KVM_BOOT_TIMEOUT = 15.0
STEP_TIMEOUT = 20.0
COLS, ROWS = 80, 25
BUILD = os.environ.get("ORV_BINARY_DIR", "build")
SCREENS_DIR = os.path.join(BUILD, "tests", "console", "screens")
CAPTURES = []


def kernel_image():
    images = sorted(glob.glob("/boot/vmlinuz-*"))
    return images[-1] if images else None


def tool(name):
    path = os.path.join(BUILD, "tests", name)
    if not os.access(path, os.X_OK):
        sys.exit("no program at " + path)
    return path


# ---------------------------------------------------------------- initramfs

class Cpio:
    """A newc archive, the format the kernel unpacks as its initramfs."""

    def __init__(self):
        self.data = bytearray()
        self.inode = 1
        self.names = set()

    def _entry(self, name, mode, body=b"", rdev=(0, 0)):
        if name in self.names:
            return
        self.names.add(name)
        encoded = name.encode() + b"\0"
        fields = [self.inode, mode, 0, 0, 1, 0, len(body), 0, 0, rdev[0], rdev[1],
                  len(encoded), 0]
        self.inode += 1
        self.data += b"070701" + b"".join(b"%08X" % f for f in fields) + encoded
        self.data += b"\0" * (-len(self.data) % 4)
        self.data += body
        self.data += b"\0" * (-len(self.data) % 4)

    def directory(self, name):
        parts = name.strip("/").split("/")
        for i in range(1, len(parts) + 1):
            self._entry("/".join(parts[:i]), stat.S_IFDIR | 0o755)

    def file(self, name, body, mode=0o755):
        name = name.strip("/")
        if "/" in name:
            self.directory(os.path.dirname(name))
        self._entry(name, stat.S_IFREG | mode, body)

    def copy(self, host_path, name=None):
        with open(host_path, "rb") as f:
            self.file(name or host_path, f.read(), os.stat(host_path).st_mode & 0o777)

    def symlink(self, name, target):
        self._entry(name.strip("/"), stat.S_IFLNK | 0o777, target.encode())

    def device(self, name, major, minor):
        self._entry(name.strip("/"), stat.S_IFCHR | 0o600, rdev=(major, minor))

    def finish(self):
        self._entry("TRAILER!!!", 0)
        return bytes(self.data)


INIT = r"""#!/bin/sh
/bin/busybox --install -s /bin
mount -t proc proc /proc
mount -t sysfs sysfs /sys
mount -t devtmpfs devtmpfs /dev
date -s '%(day)s 10:00:00' >/dev/null
export PATH=/bin TERM=linux LANG=C.UTF-8 HOME=/ ENV=/etc/profile
stty -F /dev/ttyS0 raw -echo
setsid -c sh -i </dev/tty1 >/dev/tty1 2>&1 &
exec </dev/ttyS0 >/dev/ttyS0 2>&1
echo @@READY
while read -r line; do eval "$line"; printf '\n@@ %%d\n' $?; done
"""

# The command typed on the console: orv with its status kept for the host.
RUN_SCRIPT = """#!/bin/sh
rm -f /tmp/status
orv "$@"
echo $? > /tmp/status
"""
# The same for a key that signals the whole foreground job (Ctrl-C): the
# script outlives it by a trap (a handler, which orv does not inherit, unlike
# an ignored signal) and writes orv's status, so that no line need be typed
# to a shell that may not be reading the console yet.
RUN_SCRIPT_KEYED = """#!/bin/sh
trap true INT
rm -f /tmp/status
orv "$@"
echo $? > /tmp/status
"""


def terminfo_linux():
    for base in ("/etc/terminfo", "/lib/terminfo", "/usr/share/terminfo"):
        path = os.path.join(base, "l", "linux")
        if os.path.exists(path):
            return path
    return None


def shared_libraries(program):
    # A static program (the probe, normally) has none: ldd then says so and fails.
    out = subprocess.run(["ldd", program], capture_output=True, text=True).stdout
    paths = []
    for line in out.splitlines():
        for word in line.split():
            if word.startswith("/") and os.path.exists(word):
                paths.append(word)
    return paths


def build_initramfs(path):
    archive = Cpio()
    for d in ("dev", "proc", "sys", "tmp", "etc"):
        archive.directory(d)
    archive.device("dev/console", 5, 1)
    archive.copy("/bin/busybox", "bin/busybox")
    archive.symlink("bin/sh", "busybox")
    archive.file("init", (INIT % {"day": DAY}).encode())
    archive.file("etc/profile", b"PS1='$ '\n", 0o644)
    archive.file("bin/o", RUN_SCRIPT.encode())
    archive.file("bin/oi", RUN_SCRIPT_KEYED.encode())
    archive.copy(binary(), "bin/orv")
    archive.copy(tool("orv_console_probe"), "bin/probe")
    for lib in shared_libraries(binary()) + shared_libraries(tool("orv_console_probe")):
        real = os.path.realpath(lib)
        archive.copy(real, lib)
    archive.copy(terminfo_linux(), "usr/share/terminfo/l/linux")
    locale = "/usr/lib/locale/C.utf8"
    for name in sorted(os.listdir(locale)):
        full = os.path.join(locale, name)
        if os.path.isfile(full):
            archive.copy(full, os.path.join(locale, name))
    with open(path, "wb") as f:
        f.write(archive.finish())


# ---------------------------------------------------------------- the machine

class Machine:
    def __init__(self, workdir, kernel, initrd, accel):
        self.qmp_path = os.path.join(workdir, "qmp.sock")
        self.accel = accel
        self.workdir = workdir
        cmd = ["qemu-system-x86_64", "-nodefaults", "-no-user-config", "-m", "256",
               "-accel", self.accel, "-vga", "std", "-display", "none",
               "-kernel", kernel, "-initrd", initrd,
               "-append", "rdinit=/init console=tty1 loglevel=1 i8042.noaux mitigations=off",
               "-serial", "stdio", "-monitor", "none",
               "-qmp", "unix:%s,server=on,wait=off" % self.qmp_path, "-no-reboot"]
        self.proc = subprocess.Popen(cmd, stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                                     stderr=subprocess.PIPE)
        self.serial = bytearray()
        self.lock = threading.Condition()
        threading.Thread(target=self._read_serial, daemon=True).start()
        self.qmp = None
        self.qmp_buffer = b""

    def _read_serial(self):
        while True:
            chunk = os.read(self.proc.stdout.fileno(), 65536)
            with self.lock:
                if not chunk:
                    self.serial += b"\n@@EOF\n"
                    self.lock.notify_all()
                    return
                self.serial += chunk
                self.lock.notify_all()

    def wait_serial(self, marker, start, timeout):
        deadline = time.monotonic() + timeout
        with self.lock:
            while True:
                at = self.serial.find(marker, start)
                if at >= 0:
                    return at
                if b"@@EOF" in self.serial[start:]:
                    raise AssertionError("the machine ended: %s" %
                                         self.proc.stderr.read().decode(errors="replace"))
                left = deadline - time.monotonic()
                if left <= 0:
                    raise AssertionError("no %r from the guest in %.0f s" % (marker, timeout))
                self.lock.wait(left)

    def boot(self, timeout):
        self.wait_serial(b"@@READY\n", 0, timeout)
        deadline = time.monotonic() + 10
        while self.qmp is None:
            try:
                s = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
                s.connect(self.qmp_path)
                self.qmp = s
            except OSError:
                if time.monotonic() > deadline:
                    raise
                time.sleep(0.05)
        self._qmp_reply()  # the greeting
        self.qmp_command("qmp_capabilities")

    def _qmp_reply(self):
        while True:
            while b"\n" not in self.qmp_buffer:
                chunk = self.qmp.recv(65536)
                if not chunk:
                    raise AssertionError("QEMU's monitor closed")
                self.qmp_buffer += chunk
            line, self.qmp_buffer = self.qmp_buffer.split(b"\n", 1)
            message = json.loads(line)
            if "event" in message:
                continue
            if "error" in message:
                raise AssertionError("QEMU refused: %r" % message["error"])
            return message

    def qmp_command(self, name, **arguments):
        self.qmp.sendall(json.dumps({"execute": name, "arguments": arguments}).encode() + b"\n")
        return self._qmp_reply()

    def shell(self, line, timeout=STEP_TIMEOUT):
        """Runs `line` in the guest's command loop: its output and status."""
        with self.lock:
            start = len(self.serial)
        self.proc.stdin.write(line.encode() + b"\n")
        self.proc.stdin.flush()
        head = self.wait_serial(b"\n@@ ", start, timeout)
        end = self.wait_serial(b"\n", head + 4, timeout)
        with self.lock:
            status = int(self.serial[head + 4:end])
            return bytes(self.serial[start:head]).strip(b"\n"), status

    def keys(self, *keys):
        """Presses each key (a QEMU key name, or a list of them held together)."""
        for k in keys:
            names = k if isinstance(k, list) else [k]
            self.qmp_command("send-key", keys=[{"type": "qcode", "data": n} for n in names])

    def type_text(self, text):
        names = {" ": "spc", "-": "minus", "\n": "ret", "/": "slash", ".": "dot",
                 ">": ["shift", "dot"], "$": ["shift", "4"], "?": ["shift", "slash"]}
        self.keys(*[names.get(c, c) for c in text])

    def screen(self, console=1):
        """/dev/vcsaN: (header of rows, columns, cursor column, cursor row; cells)."""
        out, status = self.shell("base64 /dev/vcsa%d" % console)
        assert status == 0, "vcsa1 cannot be read: %r" % out
        raw = base64.b64decode(b"".join(out.split()))
        return raw[:4], raw[4:]

    def font(self, console=1):
        out, status = self.shell("probe </dev/tty%d" % console)
        assert status == 0, "the font cannot be read: %r" % out
        return out.decode().strip()

    def screendump(self, name):
        ppm = os.path.join(self.workdir, name + ".ppm")
        self.qmp_command("screendump", filename=os.path.abspath(ppm))
        image = read_ppm(ppm)
        write_png(os.path.join(SCREENS_DIR, name + ".png"), image)
        os.remove(ppm)
        CAPTURES.append(os.path.join(SCREENS_DIR, name + ".png"))
        return image

    def stop(self):
        if self.qmp is None:
            self.proc.kill()
        else:
            try:
                self.qmp_command("quit")
            except (AssertionError, OSError):
                pass
        try:
            self.proc.wait(timeout=10)
        except subprocess.TimeoutExpired:
            self.proc.kill()
            self.proc.wait()


# ---------------------------------------------------------------- pictures

def read_ppm(path):
    with open(path, "rb") as f:
        data = f.read()
    fields = []
    pos = 0
    while len(fields) < 4:
        while data[pos:pos + 1].isspace():
            pos += 1
        end = pos
        while not data[end:end + 1].isspace():
            end += 1
        fields.append(data[pos:end])
        pos = end
    assert fields[0] == b"P6" and fields[3] == b"255", "not a PPM QEMU writes: %r" % fields
    width, height = int(fields[1]), int(fields[2])
    return width, height, data[pos + 1:pos + 1 + width * height * 3]


def write_png(path, image):
    width, height, rgb = image
    rows = b"".join(b"\0" + rgb[y * width * 3:(y + 1) * width * 3] for y in range(height))

    def chunk(kind, body):
        return (struct.pack(">I", len(body)) + kind + body +
                struct.pack(">I", zlib.crc32(kind + body) & 0xFFFFFFFF))
    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2,
                                                                    0, 0, 0)) +
                chunk(b"IDAT", zlib.compress(rows, 9)) + chunk(b"IEND", b""))


def hebrew_glyphs():
    """The program's Hebrew letters 0x80..0x9A as rows of 'X' and '.', from
    the font sheet the program's font is printed by."""
    out = subprocess.run([os.path.join(BUILD, "tools", "orv_font_sheet"), "hebrew", "80", "9A"],
                         capture_output=True, text=True, check=True).stdout.splitlines()
    glyphs = {}
    i = 0
    while i < len(out):
        codes = out[i].split()
        if not codes:
            i += 1
            continue
        rows = [line.split() for line in out[i + 1:i + 15]]
        for n, code in enumerate(codes):
            glyphs[int(code, 16)] = [r[n] for r in rows]
        i += 15
    return glyphs


def check_glyph_pixels(image, expected_cells):
    """Every cell of `expected_cells` holding a Hebrew letter is drawn in the
    screendump with the program's glyph: its lit pixels in one colour, the
    rest of the cell's 8 columns in another."""
    width, height, rgb = image
    cell_w, cell_h = width // COLS, height // ROWS
    glyphs = hebrew_glyphs()
    top = (cell_h - 14) // 2
    checked = 0
    for index in range(COLS * ROWS):
        code = expected_cells[2 * index]
        if code not in glyphs:
            continue
        row, col = divmod(index, COLS)
        lit, dark = set(), set()
        for y in range(cell_h):
            for x in range(8):
                at = ((row * cell_h + y) * width + col * cell_w + x) * 3
                pixel = rgb[at:at + 3]
                art = glyphs[code][y - top][x] if 0 <= y - top < 14 else "."
                (lit if art == "X" else dark).add(pixel)
        assert len(lit) == 1 and len(dark) == 1 and lit != dark, \
            "cell at row %d, column %d (0x%02X) is not the program's glyph: lit %r, dark %r" % (
                row, col, code, lit, dark)
        checked += 1
    assert checked > 0, "the -lh screen holds no Hebrew letter to look at"
    return checked


# ---------------------------------------------------------------- checks

def expected_screen(*switches):
    return subprocess.run([tool("orv_console_screen"), DAY] + list(switches), capture_output=True,
                          check=True).stdout


def first_difference(got, want):
    for i in range(0, min(len(got), len(want)), 2):
        if got[i:i + 2] != want[i:i + 2]:
            row, col = divmod(i // 2, COLS)
            return "row %d, column %d: console %s, program %s" % (
                row, col, got[i:i + 2].hex(), want[i:i + 2].hex())
    return "lengths %d and %d" % (len(got), len(want))


def poll(condition, what, timeout=STEP_TIMEOUT):
    deadline = time.monotonic() + timeout
    last = None
    while time.monotonic() < deadline:
        ok, last = condition()
        if ok:
            return last
        time.sleep(0.05)
    raise AssertionError("%s: %s" % (what, last))


def wait_for_cells(m, want, what):
    def shown():
        _, cells = m.screen()
        return cells == want, first_difference(cells, want)
    poll(shown, what)


def row_text(cells, row):
    return bytes(cells[2 * (row * COLS + c)] for c in range(COLS)).decode("latin-1").rstrip()


def prepare_shell_screen(m, switches, program="o"):
    """Clears the console, writes a coloured line on it and types the command
    without its Enter; returns the screen as it then stands, which the
    program must put back."""
    m.shell("printf '\\033[H\\033[2J\\033[1;33;44mthe shell screen before the run\\033[0m\\n' "
            ">/dev/tty1")
    # A case that failed may have left a program running.
    m.shell("kill -9 $(pidof orv) 2>/dev/null; true")
    m.shell("rm -f /tmp/status")
    command = program + " " + " ".join(switches)
    m.type_text(command)

    def typed():
        header, cells = m.screen()
        return any(row_text(cells, r).endswith(command) for r in range(ROWS)), (header, cells)
    return poll(typed, "the typed command does not show")


def check_restored(m, before, what, shell_rows=1):
    """The screen from before the run is back: every row but the
    `shell_rows` below the command, where the shell then writes (its prompt,
    after a stop the job's line first)."""
    header, cells = before
    shell_written = range(header[3] + 1, header[3] + 1 + shell_rows)

    def restored():
        _, now = m.screen()
        for r in range(ROWS):
            if r in shell_written:
                continue
            got, want = now[2 * r * COLS:2 * (r + 1) * COLS], cells[2 * r * COLS:2 * (r + 1) * COLS]
            if got != want:
                return False, "row %d is %r, was %r" % (r, row_text(now, r), row_text(cells, r))
        return True, None
    poll(restored, what)


def wait_status(m, want):
    def ended():
        out, status = m.shell("cat /tmp/status 2>/dev/null")
        return status == 0 and out.strip() == str(want).encode(), out
    poll(ended, "orv did not end with status %d" % want)


def font_has_hebrew(font):
    pairs = font.split(":")[2]
    mapped = {int(pairs[i:i + 4], 16) for i in range(0, len(pairs), 7)}
    return all(0x05D0 + k in mapped for k in range(27))


def main():
    kernel = kernel_image()
    if shutil.which("qemu-system-x86_64") is None:
        skip("qemu-system-x86_64 is not installed (package qemu-system-x86)")
    if kernel is None or not os.access(kernel, os.R_OK):
        skip("no readable kernel image in /boot (package linux-image-amd64)")
    if not os.path.exists("/bin/busybox") or \
            "statically linked" not in subprocess.run(["file", "-L", "/bin/busybox"],
                                                      capture_output=True, text=True).stdout:
        skip("no static busybox at /bin/busybox (package busybox-static)")
    if terminfo_linux() is None:
        skip("the terminfo entry linux is missing (package ncurses-base)")
    if not os.path.isdir("/usr/lib/locale/C.utf8"):
        skip("the C.UTF-8 locale is missing (package libc-bin)")

    os.makedirs(SCREENS_DIR, exist_ok=True)
    latin = expected_screen("-u")
    hebrew = expected_screen("-u", "-lh")
    workdir = tempfile.mkdtemp(prefix="orv-console-")
    started = time.monotonic()
    initrd = os.path.join(workdir, "initrd.cpio")
    build_initramfs(initrd)
    # Where KVM is offered but does not run this kernel (a nested machine can
    # hang in early boot), the run goes on under TCG.
    # ORV_QEMU_ACCEL=tcg (or kvm) chooses one without trying.
    accels = ["kvm", "tcg"] if os.access("/dev/kvm", os.R_OK | os.W_OK) else ["tcg"]
    if os.environ.get("ORV_QEMU_ACCEL"):
        accels = [os.environ["ORV_QEMU_ACCEL"]]
    for accel in accels:
        m = Machine(workdir, kernel, initrd, accel)
        try:
            m.boot(KVM_BOOT_TIMEOUT if accel == "kvm" else BOOT_TIMEOUT)
            break
        except AssertionError as e:
            m.stop()
            if accel == accels[-1]:
                raise
            print("%s: %s; trying TCG" % (accel, e))
    state = {}
    try:
        print("booted (%s) in %.1f s; initramfs %d KB" % (
            m.accel, time.monotonic() - started, os.path.getsize(initrd) // 1024))
        state["font"] = m.font()
        assert not font_has_hebrew(state["font"]), "the console's own font has Hebrew already"

        def month_and_f10():
            before = prepare_shell_screen(m, ["-u"])
            m.type_text("\n")
            wait_for_cells(m, latin, "the month on the console is not the program's")
            m.screendump("month")
            m.keys("f10")
            wait_status(m, 1)
            check_restored(m, before, "F10 left the console's screen changed")
            assert m.font() == state["font"], "a Latin run changed the console's font"

        def hebrew_suspend_resume():
            # orv itself is the shell's job here: the job is stopped once orv
            # has given the console back and stopped itself.
            before = prepare_shell_screen(m, ["-u", "-lh"], program="orv")
            m.type_text("\n")
            wait_for_cells(m, hebrew, "the -lh screen on the console is not the program's")
            loaded = m.font()
            assert font_has_hebrew(loaded), "the Hebrew letters are not in the console's map"
            cells = check_glyph_pixels(m.screendump("month-lh"), hebrew)
            print("  %d Hebrew cells drawn with the program's glyphs" % cells)
            m.keys(["ctrl", "z"])
            check_restored(m, before, "Ctrl-Z left the console's screen changed", shell_rows=2)
            assert m.font() == state["font"], "Ctrl-Z left the program's letters in the font"
            m.screendump("suspended")
            m.type_text("fg\n")
            wait_for_cells(m, hebrew, "fg did not bring the -lh screen back")
            assert m.font() == loaded, "after fg the letters are not loaded again"
            check_glyph_pixels(m.screendump("resumed-lh"), hebrew)
            m.keys("f10")
            m.type_text("echo $? >/tmp/status\n")
            wait_status(m, 1)
            assert m.font() == state["font"], "F10 left the program's letters in the font"

        def ended_by(signal, status, key=None):
            """SIG`signal` from outside, or `key` typed on the console (orv
            then under a script that outlives the key's signal)."""
            def case():
                prepare_shell_screen(m, ["-u", "-lh"], program="oi" if key else "o")
                m.type_text("\n")
                wait_for_cells(m, hebrew, "the -lh screen on the console is not the program's")
                if key:
                    m.keys(key)
                else:
                    out, st = m.shell("kill -%s $(pidof orv)" % signal)
                    assert st == 0, out
                wait_status(m, status)
                assert m.font() == state["font"], "SIG%s left the program's letters in the font" % (
                    signal)
                _, cells = m.screen()
                shown = [row_text(cells, r) for r in range(ROWS)]
                assert not any("Orvanel" in r for r in shown), \
                    "SIG%s left the calendar on the screen: %r" % (signal, shown)
            return case

        def refused_font():
            # Run on tty2 (brought to the front, so that its map may be read),
            # which is not its controlling terminal, without the capability
            # to configure terminals, the program may not change that
            # console's font: it keeps it and shows the letters' Latin
            # stand-ins, and says so on leaving.
            # The console's memory device appears once the console is made.
            out, st = m.shell("chvt 2 && for i in $(seq 100); do [ -e /dev/vcsa2 ] && break; "
                              "sleep 0.1; done && [ -e /dev/vcsa2 ]")
            assert st == 0, "tty2 has no /dev/vcsa2: %r" % out
            out, st = m.shell("probe -n orv -u -lh </dev/tty2 >/dev/tty2 2>/tmp/err &")
            assert st == 0, out

            def latin_stand_ins():
                _, cells = m.screen(2)
                for i in range(0, len(hebrew), 2):
                    if 0x80 <= hebrew[i] <= 0x9A:
                        if not 0x20 < cells[i] < 0x7F or cells[i + 1] != hebrew[i + 1]:
                            return False, "row %d, column %d: console %s for letter %s" % (
                                i // 2 // COLS, i // 2 % COLS, cells[i:i + 2].hex(),
                                hebrew[i:i + 2].hex())
                    elif cells[i:i + 2] != hebrew[i:i + 2]:
                        return False, first_difference(cells, hebrew)
                return True, None
            poll(latin_stand_ins, "the refused font's screen is not the Latin one")
            m.screendump("month-lh-latin")
            assert m.font(2) == state["font"], "the font was changed without permission"
            out, st = m.shell("kill -TERM $(pidof orv); sleep 0.5; chvt 1; cat /tmp/err")
            assert b"refused the program's own" in out, "no word of the Latin letters: %r" % out

        run_cases([("month and F10", month_and_f10),
                   ("-lh, Ctrl-Z, fg, F10", hebrew_suspend_resume),
                   ("-lh ended by SIGTERM", ended_by("TERM", 1)),
                   ("-lh ended by Ctrl-C", ended_by("INT", 1, key=["ctrl", "c"])),
                   ("-lh ended by SIGHUP", ended_by("HUP", 1)),
                   ("-lh ended by SIGUSR1", ended_by("USR1", 128 + 10)),
                   ("the font may not be changed", refused_font)])
    finally:
        m.stop()
        shutil.rmtree(workdir, ignore_errors=True)
        print("whole run %.1f s; screens: %s" % (time.monotonic() - started, ", ".join(CAPTURES)))


main()
