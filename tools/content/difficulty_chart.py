#!/usr/bin/env python3
"""Draws docs/difficulty.png: one bar per shipped level, its difficulty computed from its
solution, in a band per theme, so the curve across and within the themes can be seen.

    python3 tools/content/difficulty_chart.py            # docs/difficulty.png and a table
    python3 tools/content/difficulty_chart.py --out F.png

A level's difficulty is strokes x length x precision, all read from the designed strokes of its
level file (world units):
  strokes    the finger presses;
  length     the world units dragged in all;
  precision  1 + 0.25 a bend: every turn of more than 30 degrees is a point the finger must
             hit, and a stroke that winds between rock needs more care than a straight one.
Levels are read from whatever level files exist, so themes may land in any order; a missing
level leaves a gap. Pure Python: the PNG is written with zlib.
"""
import argparse
import json
import math
import os
import re
import struct
import sys
import zlib

ROOT = os.path.normpath(os.path.join(os.path.dirname(__file__), "..", ".."))
LEVELS_DIR = os.path.join(ROOT, "assets", "Levels")
BEND_DEGREES = 30.0
# Points closer than this are merged before bends are counted, so the finger's sampling jitter
# does not read as corners.
BEND_SPAN = 0.6
LEVELS_PER_THEME = 10
THEME_COUNT = 10

# One colour per theme, near the look of its band on the level map.
THEME_COLORS = [(95, 158, 74), (209, 138, 69), (125, 155, 196), (125, 111, 145), (47, 122, 79),
                (156, 74, 58), (63, 159, 184), (75, 86, 148), (109, 117, 128), (224, 106, 163)]


def read_strokes(path):
    """The designed strokes of a level file: lists of (x, y) in world units. A point that is not
    two numbers is named and left out."""
    try:
        with open(path) as f:
            level = json.load(f)
    except (OSError, ValueError) as e:
        print(f"{path}: not a level file, left out: {e}", file=sys.stderr)
        return []
    strokes = []
    for i, stroke in enumerate(level.get("solution", [])):
        points = []
        for p in stroke.get("path", []) if isinstance(stroke, dict) else []:
            if isinstance(p, list) and len(p) == 2 and all(
                    isinstance(v, (int, float)) and not isinstance(v, bool) for v in p):
                points.append((float(p[0]), float(p[1])))
            else:
                print(f"{path}: stroke {i + 1}: not a point, left out: {json.dumps(p)}",
                      file=sys.stderr)
        strokes.append(points)
    return strokes


def bends(points):
    """Turns sharper than BEND_DEGREES along a stroke, after merging points within BEND_SPAN."""
    kept = [points[0]]
    for p in points[1:]:
        if math.dist(p, kept[-1]) >= BEND_SPAN:
            kept.append(p)
    count = 0
    for a, b, c in zip(kept, kept[1:], kept[2:]):
        h1 = math.atan2(b[1] - a[1], b[0] - a[0])
        h2 = math.atan2(c[1] - b[1], c[0] - b[0])
        turn = abs((h2 - h1 + math.pi) % (2 * math.pi) - math.pi)
        if math.degrees(turn) > BEND_DEGREES:
            count += 1
    return count


def difficulty(path):
    """(strokes, length, precision, figure) of one level's solution."""
    strokes = [s for s in read_strokes(path) if s]
    length = sum(math.dist(a, b) for s in strokes for a, b in zip(s, s[1:]))
    precision = 1 + 0.25 * sum(bends(s) for s in strokes)
    return len(strokes), length, precision, len(strokes) * length * precision


def shipped(levels_dir):
    """Level number to its file's path, for every level there is."""
    out = {}
    for name in os.listdir(levels_dir):
        m = re.fullmatch(r"Level \((\d+)\)\.json", name)
        if m:
            out[int(m.group(1))] = os.path.join(levels_dir, name)
    return out


# ---- A tiny raster: a canvas of RGB rows, rectangles, a 3x5 digit font, a PNG writer ----

DIGITS = {
    "0": "111101101101111", "1": "010110010010111", "2": "111001111100111",
    "3": "111001111001111", "4": "101101111001001", "5": "111100111001111",
    "6": "111100111101111", "7": "111001001010010", "8": "111101111101111",
    "9": "111101111001111",
}


class Canvas:
    def __init__(self, width, height, color):
        self.width, self.height = width, height
        self.rows = [bytearray(bytes(color) * width) for _ in range(height)]

    def rect(self, x0, y0, x1, y1, color):
        x0, x1 = max(0, int(x0)), min(self.width, int(x1))
        for y in range(max(0, int(y0)), min(self.height, int(y1))):
            if x1 > x0:
                self.rows[y][3 * x0:3 * x1] = bytes(color) * (x1 - x0)

    def text(self, x, y, digits, color, scale=2):
        for i, ch in enumerate(digits):
            glyph = DIGITS[ch]
            for k, bit in enumerate(glyph):
                if bit == "1":
                    gx, gy = x + (i * 4 + k % 3) * scale, y + (k // 3) * scale
                    self.rect(gx, gy, gx + scale, gy + scale, color)

    def png(self):
        raw = b"".join(b"\x00" + bytes(row) for row in self.rows)

        def chunk(kind, data):
            body = kind + data
            return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body))
        header = struct.pack(">IIBBBBB", self.width, self.height, 8, 2, 0, 0, 0)
        return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) +
                chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def draw(figures):
    """The chart: ten bands of ten levels, a bar per level on a log scale."""
    bar, gap, band_gap = 9, 3, 10
    left, right, top, bottom = 44, 14, 16, 34
    band_w = LEVELS_PER_THEME * (bar + gap)
    width = left + THEME_COUNT * band_w + (THEME_COUNT - 1) * band_gap + right
    height = 260
    plot_h = height - top - bottom
    c = Canvas(width, height, (250, 248, 244))
    # A log scale: the figure multiplies as strokes and length grow together, and the curve of
    # the first themes would vanish under the last ones on a linear one.
    decades = max(1, math.ceil(math.log10(max([10.0, *figures.values()]))))
    scale = lambda v: int(plot_h * math.log10(max(1.0, v)) / decades)
    for d in range(decades + 1):
        y = top + plot_h - scale(10 ** d)
        c.rect(left - 4, y, width - right, y + 1, (222, 218, 210))
        label = str(10 ** d)
        c.text(left - 8 - len(label) * 8, y - 5, label, (120, 116, 110))
    for theme in range(THEME_COUNT):
        x0 = left + theme * (band_w + band_gap)
        color = THEME_COLORS[theme]
        pale = tuple(255 - (255 - ch) // 6 for ch in color)
        c.rect(x0 - 2, top, x0 + band_w, top + plot_h, pale)
        for k in range(LEVELS_PER_THEME):
            number = theme * LEVELS_PER_THEME + k + 1
            if number not in figures:
                continue
            h = max(2, scale(figures[number]))
            bx = x0 + k * (bar + gap)
            c.rect(bx, top + plot_h - h, bx + bar, top + plot_h, color)
        label = str(theme * LEVELS_PER_THEME + 1)
        c.text(x0, top + plot_h + 6, label, (90, 86, 80))
        c.rect(x0, top + plot_h + 22, x0 + band_w - gap, top + plot_h + 26, color)
    c.rect(left - 4, top + plot_h, width - right, top + plot_h + 1, (90, 86, 80))
    return c.png()


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--levels", default=LEVELS_DIR, help="the folder of the level files")
    parser.add_argument("--out", default=os.path.join(ROOT, "docs", "difficulty.png"))
    args = parser.parse_args()
    figures = {}
    print("level  strokes  length  precision  difficulty")
    for number, path in sorted(shipped(args.levels).items()):
        n, length, precision, figure = difficulty(path)
        figures[number] = figure
        print(f"{number:5d}  {n:7d}  {length:6.1f}  {precision:9.2f}  {figure:10.1f}")
    os.makedirs(os.path.dirname(os.path.abspath(args.out)), exist_ok=True)
    with open(args.out, "wb") as f:
        f.write(draw(figures))
    print("wrote", args.out)


if __name__ == "__main__":
    main()
