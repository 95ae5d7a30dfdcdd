#!/usr/bin/env python3
"""A button's caption looks the same under code page 1252 as under 936: the welcome
page's Next button, pictured by the snapshot tool once in each locale.

The system's GUI font is a pixel smaller at 1252 (8 points, against 9 for the Chinese
code pages), so the pictures cannot be equal: what must agree is the caption's ink, the
pixels darker than the button's face inside its focus frame. Its box may differ by a
pixel in eight, and its shape, scaled to the same box, must correlate (0.94 here, 1.00
between 936 and 950). A character the font lacks is drawn as a hollow box narrower than
a CJK character: three of them cover 20 pixels' width instead of 31 to 34, and correlate
0.03.

Usage: button_caption_test.py WINE_RUN PREFIX SNAPSHOT_EXE FOLDER"""
import os
import struct
import subprocess
import sys

LOCALES = {"936": "zh_CN.UTF-8", "1252": "en_US.UTF-8"}
INSET = 5  # the button's frame and its focus rectangle, which do not follow the caption


def picture(path):
    """A 24-bit BMP as rows of grey levels, top row first."""
    with open(path, "rb") as f:
        data = f.read()
    offset, = struct.unpack_from("<I", data, 10)
    width, height, _, bits = struct.unpack_from("<iiHH", data, 18)
    assert bits == 24, f"{path}: {bits} bits per pixel"
    stride = (width * 3 + 3) & ~3
    rows = []
    for y in range(abs(height)):
        row = data[offset + y * stride:offset + y * stride + width * 3]
        rows.append([(row[3 * x] + row[3 * x + 1] + row[3 * x + 2]) // 3 for x in range(width)])
    return rows[::-1] if height > 0 else rows


def ink(rows):
    """How dark each pixel inside the frame is against the lightest one, 0 to 255."""
    inner = [row[INSET:-INSET] for row in rows[INSET:-INSET]]
    face = max(max(row) for row in inner)
    return [[max(0, face - v) for v in row] for row in inner]


def box(levels, threshold=40):
    points = [(x, y) for y, row in enumerate(levels) for x, v in enumerate(row) if v >= threshold]
    if not points:
        return None
    xs, ys = [p[0] for p in points], [p[1] for p in points]
    return min(xs), min(ys), max(xs) + 1, max(ys) + 1


def scaled(levels, area, width=12, height=4):
    """The ink of `area` averaged onto a grid of the same size for both pictures: four
    columns a character of the three, so that a pixel's shift between the sizes counts
    for little and a stroke against a box's outline for much."""
    left, top, right, bottom = area
    grid = []
    for gy in range(height):
        for gx in range(width):
            x0 = left + (right - left) * gx // width
            x1 = max(x0 + 1, left + (right - left) * (gx + 1) // width)
            y0 = top + (bottom - top) * gy // height
            y1 = max(y0 + 1, top + (bottom - top) * (gy + 1) // height)
            cell = [levels[y][x] for y in range(y0, y1) for x in range(x0, x1)]
            grid.append(sum(cell) / len(cell))
    return grid


def correlation(a, b):
    n = len(a)
    ma, mb = sum(a) / n, sum(b) / n
    cov = sum((x - ma) * (y - mb) for x, y in zip(a, b))
    va = sum((x - ma) ** 2 for x in a) ** 0.5
    vb = sum((y - mb) ** 2 for y in b) ** 0.5
    return cov / (va * vb) if va and vb else 0.0


def main():
    wine_run, prefix, snapshot, folder = sys.argv[1:5]
    os.makedirs(folder, exist_ok=True)
    levels, boxes = {}, {}
    for code_page, locale in LOCALES.items():
        env = dict(os.environ, WINE_RUN_LOCALE=locale, SCREENSHOT_DIR=folder)
        subprocess.run([wine_run, prefix, snapshot, f"caption_{code_page}"], env=env, check=True)
        levels[code_page] = ink(picture(os.path.join(folder, f"caption_{code_page}_next.bmp")))
        boxes[code_page] = box(levels[code_page])
        print(f"{code_page}: the caption's ink covers {boxes[code_page]}")
        if boxes[code_page] is None:
            print(f"FAILED: no caption under {code_page}")
            return 1
    sizes = {cp: (b[2] - b[0], b[3] - b[1]) for cp, b in boxes.items()}
    (w1, h1), (w2, h2) = sizes["936"], sizes["1252"]
    shape = correlation(scaled(levels["936"], boxes["936"]), scaled(levels["1252"], boxes["1252"]))
    print(f"box {w1}x{h1} under 936, {w2}x{h2} under 1252; shapes correlate {shape:.2f}")
    if abs(w1 - w2) * 8 > max(w1, w2) or abs(h1 - h2) > max(1, max(h1, h2) // 8):
        print("FAILED: the caption's ink covers another box under 1252")
        return 1
    if shape < 0.6:
        print("FAILED: the caption has another shape under 1252")
        return 1
    print("the caption looks the same")
    return 0


if __name__ == "__main__":
    sys.exit(main())
