"""orv-print's HTML pages as a real browser draws them: Debian's Chromium,
headless, in a 900 x 500 window, driven by its own command line.

For every window in both orientations (and one in black and white):
- the page's own element boxes: each character's box, measured with a DOM
  range, must lie at column x cell width and row x cell height from the
  screen's origin and be one cell wide and high, so the grid's vertical lines
  stand at the same x on every row; the cell is the PNG's 8 x 14 scaled alike
  in both directions, and the screen's box is 80 x 25 cells;
- the text the browser's selection of the whole screen gives equals
  `--format text` for the same screen;
- a screenshot of the page, cropped to the screen, equals the PNG format's
  image pixel for pixel, scaled to the cell size in device pixels (also on a
  display of twice the density); blinking is switched off in the
  screenshot's copy, as the PNG shows the visible phase; nothing is drawn
  outside the screen.

The measuring script and the blink switch are added to a copy of each page
just before </body>; the page's own markup is what is measured."""

import concurrent.futures
import json
import os
import re
import shutil
import struct
import subprocess
import sys
import tempfile
import zlib

BINARY = os.path.join(os.environ["ORV_BINARY_DIR"], "print", "orv-print")
DATE = "2024-10-03"
WINDOW = (900, 500)
PNG_CELL = (8, 14)

# (keys, orv's switches, device pixels per CSS pixel): every view and window
# of the gallery, and two of them on a display of twice the density.
SCREENS = ([(keys, switches, 1)
            for switches in ["", "-lh"]
            for keys in ["", "F3 5 7 8 5 Enter", "F1 Down Down", "F3 5 7 8", "F4",
                         "F3 5 7 8 5 Enter F4", "F5", "F6", "F7", "F2 1 9 4"]]
           + [("F6", "-lh -b", 1), ("F6", "-lh", 2), ("F2 1 9 4", "", 2)])

MEASURE = r"""
<script>
document.fonts.ready.then(() => {
  const pre = document.querySelector("pre");
  const origin = pre.getBoundingClientRect();
  const cells = [];
  let row = 0, col = 0;
  const walker = document.createTreeWalker(pre, NodeFilter.SHOW_TEXT);
  const range = document.createRange();
  for (let node = walker.nextNode(); node; node = walker.nextNode()) {
    for (let i = 0; i < node.data.length; ++i) {
      if (node.data[i] === "\n") { ++row; col = 0; continue; }
      range.setStart(node, i);
      range.setEnd(node, i + 1);
      const r = range.getBoundingClientRect();
      cells.push([row, col, r.left - origin.left, r.top - origin.top, r.width, r.height]);
      ++col;
    }
  }
  const selection = window.getSelection();
  const all = document.createRange();
  all.selectNodeContents(pre);
  selection.removeAllRanges();
  selection.addRange(all);
  const faces = [...document.fonts].map(f => f.family + ":" + f.status);
  const out = document.createElement("script");
  out.type = "application/json";
  out.id = "orv-measured";
  out.textContent = JSON.stringify({cells, copied: selection.toString(), faces,
                                    origin: [origin.left, origin.top],
                                    box: [origin.width, origin.height]});
  document.body.appendChild(out);
});
</script>
"""
NO_BLINK = "<style>.blink{animation:none!important}</style>\n"

failures = []


def check(ok, what):
    if not ok:
        failures.append(what)
        print("FAIL:", what)


def decode_png(data):
    """(width, height, rows of (r, g, b)) of a non-interlaced PNG: palette of
    1..8 bits, or 8-bit grey, RGB or RGBA."""
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise ValueError("not a PNG")
    pos, idat, palette = 8, b"", None
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        pos += 12 + length
        if kind == b"IHDR":
            width, height, depth, colour, _, _, interlace = struct.unpack(">IIBBBBB", body)
        elif kind == b"PLTE":
            palette = [tuple(body[i:i + 3]) for i in range(0, len(body), 3)]
        elif kind == b"IDAT":
            idat += body
    if interlace != 0 or colour not in (0, 2, 3, 6):
        raise ValueError(f"PNG colour type {colour}, interlace {interlace} not read here")
    channels = {0: 1, 2: 3, 3: 1, 6: 4}[colour]
    bits = depth * channels
    stride = (width * bits + 7) // 8
    step = max(1, bits // 8)
    raw = zlib.decompress(idat)
    rows, previous = [], bytearray(stride)
    for y in range(height):
        kind = raw[y * (stride + 1)]
        line = bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            a = line[i - step] if i >= step else 0
            b = previous[i]
            c = previous[i - step] if i >= step else 0
            if kind == 1:
                line[i] = (line[i] + a) & 255
            elif kind == 2:
                line[i] = (line[i] + b) & 255
            elif kind == 3:
                line[i] = (line[i] + (a + b) // 2) & 255
            elif kind == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        previous = line
        if colour == 3:
            per = 8 // depth
            mask = (1 << depth) - 1
            rows.append([palette[(line[x // per] >> (8 - depth * (x % per + 1))) & mask]
                         for x in range(width)])
        elif colour == 0:
            rows.append([(v, v, v) for v in line[:width]])
        else:
            rows.append([tuple(line[x * channels:x * channels + 3]) for x in range(width)])
    return width, height, rows


def chromium_command(work, action, url, density=1):
    browser = shutil.which("chromium")
    profile = tempfile.mkdtemp(prefix="profile-", dir=work)
    command = [browser, "--headless", "--disable-gpu", "--disable-quic", "--no-first-run",
               "--disable-background-networking", "--disable-component-update", "--disable-sync",
               f"--user-data-dir={profile}", f"--window-size={WINDOW[0]},{WINDOW[1]}",
               "--hide-scrollbars", "--virtual-time-budget=5000",
               f"--force-device-scale-factor={density}"]
    if os.geteuid() == 0:
        command.append("--no-sandbox")  # Chromium will not start as root without it
    return command + action + [url]


def orv_print(keys, switches, fmt):
    r = subprocess.run([BINARY, "--date", DATE, "--keys", keys, "--format", fmt, "--"]
                       + switches.split(), capture_output=True, timeout=30)
    if r.returncode != 0:
        raise RuntimeError(f"orv-print {fmt}: status {r.returncode} {r.stderr!r}")
    return r.stdout


def check_screen(work, index, keys, switches, density):
    name = f"keys \"{keys}\" switches \"{switches}\""
    if density > 1:
        name += f" at {density}x"
    page = orv_print(keys, switches, "html").decode("utf-8")
    text = orv_print(keys, switches, "text").decode("utf-8")
    png_w, png_h, png = decode_png(orv_print(keys, switches, "png"))
    if "</body>" not in page:
        return [f"{name}: no </body> in the page"]

    measured_page = os.path.join(work, f"measure-{index}.html")
    shot_page = os.path.join(work, f"shot-{index}.html")
    shot = os.path.join(work, f"shot-{index}.png")
    with open(measured_page, "w", encoding="utf-8") as f:
        f.write(page.replace("</body>", MEASURE + "</body>"))
    with open(shot_page, "w", encoding="utf-8") as f:
        f.write(page.replace("</body>", NO_BLINK + "</body>"))

    dom = subprocess.run(chromium_command(work, ["--dump-dom"], "file://" + measured_page),
                         capture_output=True, text=True, timeout=120).stdout
    subprocess.run(chromium_command(work, [f"--screenshot={shot}"], "file://" + shot_page,
                                    density), capture_output=True, timeout=120)
    m = re.search(r'<script type="application/json" id="orv-measured">(.*?)</script>', dom, re.S)
    if not m:
        return [f"{name}: the measuring script left no result"]
    data = json.loads(m.group(1))
    problems = []

    if not any(face.endswith(":loaded") for face in data["faces"]):
        problems.append(f"the page's font did not load: {data['faces']}")

    # Element boxes: one cell size, every cell on the grid.
    cells = data["cells"]
    if len(cells) != 25 * 80:
        problems.append(f"{len(cells)} character boxes, not 2000")
    cell_w, cell_h = cells[0][4], cells[0][5]
    if abs(cell_w / PNG_CELL[0] - cell_h / PNG_CELL[1]) > 1e-9:
        problems.append(f"cell {cell_w} x {cell_h} is not the PNG's 8 x 14 scaled alike")
    off_grid = [c for c in cells
                if abs(c[2] - c[1] * cell_w) > 0.01 or abs(c[3] - c[0] * cell_h) > 0.01
                or abs(c[4] - cell_w) > 0.01 or abs(c[5] - cell_h) > 0.01]
    if off_grid:
        problems.append(f"{len(off_grid)} cells off the grid, first (row, col, x, y, w, h) "
                        f"{off_grid[0]}")
    # The same question as the issue puts it: each column's left edge on every row.
    lines_x = {}
    for row, col, x, *_ in cells:
        lines_x.setdefault(col, set()).add(round(x, 2))
    jagged = [col for col, xs in lines_x.items() if len(xs) != 1]
    if jagged:
        problems.append(f"vertical lines at different x on different rows in columns "
                        f"{jagged[:10]}")
    if abs(data["box"][0] - 80 * cell_w) > 0.01 or abs(data["box"][1] - 25 * cell_h) > 0.01:
        problems.append(f"screen box {data['box']} is not 80 x 25 cells of {cell_w} x {cell_h}")

    if data["copied"] != text:
        copied = data["copied"]
        first = next((i for i in range(min(len(copied), len(text))) if copied[i] != text[i]),
                     min(len(copied), len(text)))
        problems.append(f"copied text differs from --format text at character {first}: "
                        f"{copied[first:first + 20]!r} for {text[first:first + 20]!r}")

    # The screenshot against the PNG, scaled to the page's cell size in device
    # pixels.
    if not os.path.exists(shot):
        problems.append("no screenshot")
        return [f"{name}: {p}" for p in problems]
    shot_w, shot_h, pixels = decode_png(open(shot, "rb").read())
    scale = cell_w / PNG_CELL[0] * density
    ox, oy = round(data["origin"][0] * density), round(data["origin"][1] * density)
    differing = []
    for y in range(round(png_h * scale)):
        for x in range(round(png_w * scale)):
            want = png[int(y / scale)][int(x / scale)]
            if oy + y >= shot_h or ox + x >= shot_w or pixels[oy + y][ox + x] != want:
                differing.append((x, y))
    if differing:
        problems.append(f"{len(differing)} screenshot pixels differ from the PNG, first at "
                        f"{differing[0]}")
    inside = range(ox, ox + round(png_w * scale)), range(oy, oy + round(png_h * scale))
    stray = sum(1 for y in range(shot_h) for x in range(shot_w)
                if not (x in inside[0] and y in inside[1]) and pixels[y][x] != (0, 0, 0))
    if stray:
        problems.append(f"{stray} pixels drawn outside the screen")
    print(f"{name}: cell {cell_w} x {cell_h}, {len(cells)} cells on the grid: "
          f"{'yes' if not off_grid else 'NO'}; copied text equal: "
          f"{'yes' if data['copied'] == text else 'NO'}; screenshot pixels differing from "
          f"the PNG: {len(differing)}")
    return [f"{name}: {p}" for p in problems]


def main():
    if shutil.which("chromium") is None:
        print("chromium not found: scripts/deps.sh test installs it")
        sys.exit(1)
    work = tempfile.mkdtemp(prefix="orv-browser-")
    try:
        with concurrent.futures.ThreadPoolExecutor(max_workers=4) as pool:
            results = list(pool.map(lambda s: check_screen(work, s[0], *s[1]),
                                    enumerate(SCREENS)))
    finally:
        shutil.rmtree(work, ignore_errors=True)
    for problems in results:
        for p in problems:
            check(False, p)
    print(f"{len(SCREENS)} screens, {len(failures)} failure(s)")
    sys.exit(1 if failures else 0)


main()
