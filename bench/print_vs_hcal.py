"""Wall time of orv-print printing today's month beside hcal (Debian hdate)
printing its month: orv-print as text and as PNG, and optionally an earlier
orv-print's PNG ("before"), all alternated so that every command meets the
same machine state; the median of each and the ratios to hcal.

Usage: /usr/bin/python3 bench/print_vs_hcal.py [ORV_PRINT] [RUNS] [--before OLD_ORV_PRINT]
ORV_PRINT defaults to $ORV_BINARY_DIR/print/orv-print, RUNS to 50. Each run is
one process start to exit, output into a pipe that is read to the end. With
--before, the images of both builds are compared as well: their bytes, and
where those differ their pixels, decoded here. Where valgrind is installed,
the instructions of one run of each command are counted by callgrind.
"""

import os
import re
import struct
import tempfile
import zlib
import shutil
import statistics
import subprocess
import sys
import time

TARGET_MS = 5.0

# The screens whose pixels are compared with --before: each window, in both
# orientations and in black and white, on three dates.
SCREEN_DATES = ["2026-12-21", "5000-01-01", "0001-01-01"]
SCREENS = [[], ["--", "-lh"], ["--", "-b"], ["--keys", "Right Right F2"]] + [
    ["--keys", f"F{n}"] for n in range(1, 10)] + [["--keys", "F5", "--", "-lh"]]


def one_run(command):
    start = time.perf_counter()
    done = subprocess.run(command, stdout=subprocess.PIPE, stderr=subprocess.PIPE)
    elapsed = time.perf_counter() - start
    if done.returncode != 0 or not done.stdout:
        sys.exit(f"{command[0]} failed: status {done.returncode} {done.stderr!r}")
    return elapsed * 1000.0


def png_pixels(data):
    """(width, height, the RGB triples row by row) of a palette PNG, decoded
    here so that images written with other filters and compression compare
    by what they show."""
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        sys.exit("not a PNG")
    at, idat, palette = 8, b"", None
    while at < len(data):
        length, kind = struct.unpack(">I4s", data[at:at + 8])
        body = data[at + 8:at + 8 + length]
        if kind == b"IHDR":
            width, height, depth, colour, _, _, interlace = struct.unpack(">IIBBBBB", body)
            if colour != 3 or interlace:
                sys.exit("only non-interlaced palette images are decoded here")
        elif kind == b"PLTE":
            palette = [body[i:i + 3] for i in range(0, len(body), 3)]
        elif kind == b"IDAT":
            idat += body
        at += 12 + length
    raw = zlib.decompress(idat)
    stride = (width * depth + 7) // 8
    rows, previous, at = [], bytearray(stride), 0
    for _ in range(height):
        kind, line = raw[at], bytearray(raw[at + 1:at + 1 + stride])
        at += 1 + stride
        for i in range(stride):
            left = line[i - 1] if i else 0
            up, corner = previous[i], previous[i - 1] if i else 0
            if kind == 1:
                line[i] = (line[i] + left) & 0xFF
            elif kind == 2:
                line[i] = (line[i] + up) & 0xFF
            elif kind == 3:
                line[i] = (line[i] + (left + up) // 2) & 0xFF
            elif kind == 4:
                p = left + up - corner
                pa, pb, pc = abs(p - left), abs(p - up), abs(p - corner)
                guess = left if pa <= pb and pa <= pc else up if pb <= pc else corner
                line[i] = (line[i] + guess) & 0xFF
        rows.append(bytes(line))
        previous = line
    per_byte = 8 // depth
    pixels = bytearray()
    for line in rows:
        for x in range(width):
            byte = line[x // per_byte]
            shift = 8 - depth * (x % per_byte + 1)
            pixels += palette[(byte >> shift) & ((1 << depth) - 1)]
    return width, height, bytes(pixels)


def instructions(command):
    if not shutil.which("valgrind"):
        return None
    with tempfile.TemporaryDirectory() as out:
        run = subprocess.run(["valgrind", "--tool=callgrind",
                              "--callgrind-out-file=" + os.path.join(out, "cg"), *command],
                             stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
    m = re.search(r"Collected : (\d+)", run.stderr)
    return int(m[1]) if m else None


def main():
    args = sys.argv[1:]
    before = None
    if "--before" in args:
        at = args.index("--before")
        before = args[at + 1]
        del args[at:at + 2]
    binary = args[0] if args else os.path.join(
        os.environ.get("ORV_BINARY_DIR", "build"), "print", "orv-print")
    runs = int(args[1]) if len(args) > 1 else 50
    hcal = shutil.which("hcal") or sys.exit("hcal not found (apt-get install hdate)")

    commands = {
        "hcal (month)": [hcal],
        "orv-print (text)": [binary, "--format", "text"],
        "orv-print (png)": [binary, "--format", "png"],
    }
    if before:
        commands["orv-print before (png)"] = [before, "--format", "png"]
        new_png = subprocess.run(commands["orv-print (png)"], capture_output=True).stdout
        old_png = subprocess.run(commands["orv-print before (png)"], capture_output=True).stdout
        print(f"PNG bytes of both builds identical: {'yes' if new_png == old_png else 'no'} "
              f"({len(new_png)} and {len(old_png)} bytes)")
        if new_png != old_png:
            same = png_pixels(new_png) == png_pixels(old_png)
            print(f"PNG pixels of both builds identical: {'yes' if same else 'NO'}")
        differ = []
        for date in SCREEN_DATES:
            for screen in SCREENS:
                pngs = [subprocess.run([b, "--format", "png", "--date", date, *screen],
                                       capture_output=True).stdout for b in (binary, before)]
                if png_pixels(pngs[0]) != png_pixels(pngs[1]):
                    differ.append(f"{date} {' '.join(screen)}")
        print(f"pixels of {len(SCREEN_DATES) * len(SCREENS)} more screens of both builds: "
              + ("identical" if not differ else "DIFFERENT in " + ", ".join(differ)))

    # One of each first, so that none pays for a cold page cache.
    for command in commands.values():
        one_run(command)
    times = {name: [] for name in commands}
    for _ in range(runs):
        for name, command in commands.items():
            times[name].append(one_run(command))

    medians = {name: statistics.median(t) for name, t in times.items()}
    hcal_ms = medians["hcal (month)"]
    print(f"runs each: {runs}")
    for name, t in times.items():
        count = instructions(commands[name])
        print(f"{name + ':':25} median {medians[name]:6.2f} ms  (min {min(t):.2f}, "
              f"max {max(t):.2f})  ratio to hcal {medians[name] / hcal_ms:.2f}"
              + (f"  {count:,} instructions" if count else ""))
    text_ms = medians["orv-print (text)"]
    print(f"orv-print text under {TARGET_MS:.0f} ms: {'yes' if text_ms < TARGET_MS else 'NO'}")


if __name__ == "__main__":
    main()
