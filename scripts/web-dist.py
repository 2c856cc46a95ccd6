#!/usr/bin/env python3
"""Lays out the browser build's folder and draws the page's icons; standard library only.

  web-dist.py icons OUTDIR
      Draws the game's icon (a burger riding a belt loop) as icon.svg and as PNGs at 512, 192 and
      180 pixels (the last for iOS's home screen). The art is full-bleed with everything inside
      the middle 80 %, so one picture serves as a plain and as a maskable icon.

  web-dist.py dist --program BUILD/beltbistro --page web --icons ICONS --out DIST
      Copies the program (beltbistro.js, .wasm, .data), the page and the icons into DIST, fills in
      the page's placeholders (@BUILD_ID@, @WASM_BYTES@, @DATA_BYTES@, @CACHE_FILES@), writes
      DIST/bundle.json and prints what each part of the download weighs, raw and compressed with
      zlib at level 9 (what gzip -9 does), against the 500 KB budget (1 KB = 1000 bytes).
"""
import argparse
import gzip
import hashlib
import json
import math
import shutil
import struct
import sys
import zlib
from pathlib import Path

BUDGET_BYTES = 500 * 1000
PROGRAM_PARTS = ("beltbistro.js", "beltbistro.wasm", "beltbistro.data")
ICON_SIZES = (512, 192, 180)

# The icon, on a 512-unit square, y down: (shape, parameters, colour). Shapes: "rect" (x0, y0,
# x1, y1, corner radius), "circle" (cx, cy, r), "ring" (x0, y0, x1, y1, corner radius, width).
ICON = [
    ("rect", (0, 0, 512, 512, 0), "#f59e3b"),
    ("ring", (86, 262, 426, 432, 85, 40), "#3b3f4c"),
    ("ring", (106, 282, 406, 412, 65, 4), "#ffd34d"),
    ("rect", (160, 248, 352, 284, 18), "#d98a2b"),
    ("rect", (150, 226, 362, 252, 13), "#6b3a1e"),
    ("rect", (144, 212, 368, 232, 10), "#5cbf3f"),
    ("rect", (156, 118, 356, 222, 64), "#f4b04a"),
    ("circle", (206, 156, 9), "#fff2d2"),
    ("circle", (252, 140, 9), "#fff2d2"),
    ("circle", (300, 160, 9), "#fff2d2"),
    ("circle", (236, 184, 8), "#fff2d2"),
    ("circle", (282, 188, 8), "#fff2d2"),
]


def colour(hex_text):
    return tuple(int(hex_text[i:i + 2], 16) / 255.0 for i in (1, 3, 5))


def rounded_box_distance(px, py, x0, y0, x1, y1, radius):
    cx, cy = (x0 + x1) / 2, (y0 + y1) / 2
    hx, hy = (x1 - x0) / 2 - radius, (y1 - y0) / 2 - radius
    qx, qy = abs(px - cx) - hx, abs(py - cy) - hy
    outside = math.hypot(max(qx, 0.0), max(qy, 0.0))
    return outside + min(max(qx, qy), 0.0) - radius


def distance(shape, params, px, py):
    if shape == "circle":
        cx, cy, r = params
        return math.hypot(px - cx, py - cy) - r
    if shape == "rect":
        return rounded_box_distance(px, py, *params)
    x0, y0, x1, y1, radius, width = params
    return abs(rounded_box_distance(px, py, x0, y0, x1, y1, radius) + width / 2) - width / 2


def bounds(shape, params):
    if shape == "circle":
        cx, cy, r = params
        return cx - r, cy - r, cx + r, cy + r
    return params[0], params[1], params[2], params[3]


def draw_png(size):
    unit = 512.0 / size  # icon units per pixel
    pixels = [[(0.0, 0.0, 0.0)] * size for _ in range(size)]
    for shape, params, hex_colour in ICON:
        r, g, b = colour(hex_colour)
        x0, y0, x1, y1 = bounds(shape, params)
        for y in range(max(0, int(y0 / unit) - 1), min(size, int(y1 / unit) + 2)):
            row = pixels[y]
            py = (y + 0.5) * unit
            for x in range(max(0, int(x0 / unit) - 1), min(size, int(x1 / unit) + 2)):
                # Coverage over one pixel's width of the edge.
                d = distance(shape, params, (x + 0.5) * unit, py) / unit
                a = min(max(0.5 - d, 0.0), 1.0)
                if a > 0.0:
                    pr, pg, pb = row[x]
                    row[x] = (pr + (r - pr) * a, pg + (g - pg) * a, pb + (b - pb) * a)
    raw = bytearray()
    for row in pixels:
        raw.append(0)
        for r, g, b in row:
            raw.extend((round(r * 255), round(g * 255), round(b * 255)))

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", size, size, 8, 2, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) +
            chunk(b"IDAT", zlib.compress(bytes(raw), 9)) + chunk(b"IEND", b""))


def draw_svg():
    parts = ['<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 512 512">']
    for shape, params, hex_colour in ICON:
        if shape == "circle":
            parts.append('<circle cx="%g" cy="%g" r="%g" fill="%s"/>' % (*params, hex_colour))
        elif shape == "rect":
            x0, y0, x1, y1, radius = params
            parts.append('<rect x="%g" y="%g" width="%g" height="%g" rx="%g" fill="%s"/>' %
                         (x0, y0, x1 - x0, y1 - y0, radius, hex_colour))
        else:
            x0, y0, x1, y1, radius, width = params
            h = width / 2
            parts.append(
                '<rect x="%g" y="%g" width="%g" height="%g" rx="%g" fill="none" stroke="%s" '
                'stroke-width="%g"/>' % (x0 + h, y0 + h, x1 - x0 - width, y1 - y0 - width,
                                         radius - h, hex_colour, width))
    parts.append("</svg>\n")
    return "".join(parts)


def icons(out):
    out.mkdir(parents=True, exist_ok=True)
    (out / "icon.svg").write_text(draw_svg())
    for size in ICON_SIZES:
        (out / ("icon-%d.png" % size)).write_bytes(draw_png(size))


def kilobytes(count):
    return "%.1f KB" % (count / 1000.0)


def dist(program, page, icon_folder, out):
    out.mkdir(parents=True, exist_ok=True)
    parts = {}
    build = hashlib.sha256()
    for name in PROGRAM_PARTS:
        source = program.parent / (program.name + name[len("beltbistro"):])
        data = source.read_bytes()
        (out / name).write_bytes(data)
        build.update(data)
        parts[name] = {"bytes": len(data), "gzip": len(gzip.compress(data, 9, mtime=0))}
    page_files = sorted(p for p in page.iterdir() if p.is_file())
    for path in page_files:
        build.update(path.name.encode() + path.read_bytes())
    build_id = build.hexdigest()[:16]

    copied = []
    for path in sorted(icon_folder.iterdir()):
        shutil.copyfile(path, out / path.name)
        copied.append(path.name)
    copied += [p.name for p in page_files]
    cache_files = ["./"] + sorted(set(copied) | set(PROGRAM_PARTS))
    substitutions = {
        "@BUILD_ID@": build_id,
        "@WASM_BYTES@": str(parts["beltbistro.wasm"]["bytes"]),
        "@DATA_BYTES@": str(parts["beltbistro.data"]["bytes"]),
        "@CACHE_FILES@": json.dumps(cache_files),
    }
    for path in page_files:
        if path.suffix in (".html", ".js", ".webmanifest", ".css"):
            text = path.read_text()
            for key, value in substitutions.items():
                text = text.replace(key, value)
            (out / path.name).write_text(text)
        else:
            shutil.copyfile(path, out / path.name)

    total = sum(part["gzip"] for part in parts.values())
    report = {"build": build_id, "parts": parts, "totalGzip": total, "budgetGzip": BUDGET_BYTES}
    (out / "bundle.json").write_text(json.dumps(report, indent=2) + "\n")
    print("web-dist: %s (build %s)" % (out, build_id))
    for name, part in sorted(parts.items(), key=lambda item: -item[1]["gzip"]):
        print("web-dist:   %-16s %10s raw %10s gzip -9 (%4.1f %%)" %
              (name, kilobytes(part["bytes"]), kilobytes(part["gzip"]), 100.0 * part["gzip"] / total))
    verdict = "within" if total <= BUDGET_BYTES else "OVER"
    print("web-dist: bundle %s gzip -9, %s the %s budget" %
          (kilobytes(total), verdict, kilobytes(BUDGET_BYTES)))
    return 0


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawTextHelpFormatter)
    commands = parser.add_subparsers(dest="command", required=True)
    icon_command = commands.add_parser("icons")
    icon_command.add_argument("out", type=Path)
    dist_command = commands.add_parser("dist")
    dist_command.add_argument("--program", type=Path, required=True)
    dist_command.add_argument("--page", type=Path, required=True)
    dist_command.add_argument("--icons", type=Path, required=True)
    dist_command.add_argument("--out", type=Path, required=True)
    args = parser.parse_args()
    if args.command == "icons":
        icons(args.out)
        return 0
    return dist(args.program, args.page, args.icons, args.out)


if __name__ == "__main__":
    sys.exit(main())
