#!/usr/bin/env python3
"""Draws the installer's two pictures into this folder.

banner.jpg       - BannerPicture: on a flat blue field, a white disc cut into three
                   sectors by blue spokes, and the product name in white beside it.
                   Drawn by ImageMagick, then given its JFIF header and an Exif block.
window_icon.ico  - WindowIcon: a disc of red, yellow and green sectors on transparency,
                   one 128x128 32-bit DIB image, written by hand.

Running it again writes the same bytes.

Needs /usr/bin/convert (ImageMagick) and the WenQuanYi Micro Hei font.
"""
import math
import os
import struct
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
CONVERT = "/usr/bin/convert"  # explicit path: another "convert" may come first on PATH

BANNER_W, BANNER_H = 580, 260
BANNER_BLUE = "#1565D8"
BANNER_TEXT = "鹭汀浏览器"
BANNER_BYTES = 17985  # the banner file's exact size; the Exif description pads up to it
BANNER_DESCRIPTION = b"Installer banner: a white three-sector disc and the product name on blue"


def find_font():
    """Path of the proportional WenQuanYi Micro Hei face (index 0 of the .ttc)."""
    out = subprocess.run(
        ["fc-list", "--format", "%{file}|%{index}|%{family}\n"],
        check=True, capture_output=True, text=True).stdout
    for line in out.splitlines():
        path, index, family = line.split("|", 2)
        names = family.split(",")
        if "WenQuanYi Micro Hei" in names and index == "0":
            return path
    sys.exit("WenQuanYi Micro Hei not found; install fonts-wqy-microhei")


def exif_app1(description_bytes):
    """An Exif APP1 segment: little-endian TIFF header, IFD0 with an ImageDescription of
    exactly description_bytes bytes (the text, space-padded, NUL-ended) and Orientation = 1."""
    text = BANNER_DESCRIPTION.ljust(description_bytes - 1) + b"\x00"
    assert len(text) == description_bytes
    ifd_end = 8 + 2 + 2 * 12 + 4
    tiff = b"II*\x00" + struct.pack("<I", 8)
    tiff += struct.pack("<H", 2)                                 # two entries, by tag
    tiff += struct.pack("<HHII", 0x010E, 2, len(text), ifd_end)  # ImageDescription, ASCII
    tiff += struct.pack("<HHIHH", 0x0112, 3, 1, 1, 0)            # Orientation, SHORT, top-left
    tiff += struct.pack("<I", 0)                                 # no next IFD
    tiff += text
    body = b"Exif\x00\x00" + tiff
    return b"\xff\xe1" + struct.pack(">H", len(body) + 2) + body


EXIF_FIXED_BYTES = len(exif_app1(len(BANNER_DESCRIPTION) + 1)) - len(BANNER_DESCRIPTION) - 1


def fix_jpeg_headers(data):
    """Rewrite the JFIF APP0 as v1.01, 96x96 dpi, and drop any Exif the encoder wrote;
    returns the SOI and APP0, and the rest, between which the Exif block goes."""
    if data[:4] != b"\xff\xd8\xff\xe0":
        sys.exit("expected SOI followed by JFIF APP0")
    app0_len = struct.unpack(">H", data[4:6])[0]
    app0 = data[2:4 + app0_len]
    if app0[4:9] != b"JFIF\x00":
        sys.exit("APP0 is not JFIF")
    app0 = app0[:9] + bytes([1, 1, 1]) + struct.pack(">HH", 96, 96) + app0[16:]
    rest = data[4 + app0_len:]
    if rest[:2] == b"\xff\xe1":  # drop any Exif the encoder wrote itself
        rest = rest[2 + struct.unpack(">H", rest[2:4])[0]:]
    return b"\xff\xd8" + app0, rest


def draw_banner(path):
    font = find_font()
    cx, cy, r = 100, BANNER_H // 2, 78
    # Three spokes 120 degrees apart: up, down-right, down-left (screen y grows down).
    spokes = []
    for deg in (-90, 30, 150):
        a = math.radians(deg)
        spokes.append("line %d,%d %.1f,%.1f" % (cx, cy, cx + r * math.cos(a), cy + r * math.sin(a)))
    draw = ["-fill", "white", "-stroke", "none", "-draw", "circle %d,%d %d,%d" % (cx, cy, cx + r, cy),
            "-stroke", BANNER_BLUE, "-strokewidth", "4", "-draw", " ".join(spokes)]
    text = ["-stroke", "none", "-fill", "white", "-font", font, "-pointsize", "58",
            "-gravity", "West", "-annotate", "+205+0", BANNER_TEXT]
    with tempfile.TemporaryDirectory() as tmp:
        best = None
        # The highest quality that leaves room for the Exif block with the whole description;
        # the description's padding then makes up the exact size.
        for quality in range(50, 101):
            out = os.path.join(tmp, "q%d.jpg" % quality)
            subprocess.run(
                [CONVERT, "-size", "%dx%d" % (BANNER_W, BANNER_H), "xc:" + BANNER_BLUE]
                + draw + text
                + ["-strip", "-colorspace", "sRGB", "-type", "TrueColor",
                   "-sampling-factor", "2x2,1x1,1x1", "-interlace", "none",
                   "-units", "PixelsPerInch", "-density", "96",
                   "-quality", str(quality), "jpeg:" + out],
                check=True)
            with open(out, "rb") as f:
                head, rest = fix_jpeg_headers(f.read())
            room = BANNER_BYTES - len(head) - len(rest) - EXIF_FIXED_BYTES
            if room > len(BANNER_DESCRIPTION):
                best = head + exif_app1(room) + rest
    if best is None:
        sys.exit("no quality leaves room for the Exif block within %d bytes" % BANNER_BYTES)
    with open(path, "wb") as f:
        f.write(best)
    return len(best)


# Icon sectors in degrees, counter-clockwise from the positive x axis (y up):
# red over the top half, yellow at the lower right, green at the lower left.
ICON_SIZE = 128
ICON_RADIUS = 60.0
ICON_SECTORS = [
    (0.0, 180.0, (0xE5, 0x39, 0x35)),     # red
    (-115.0, 0.0, (0xFD, 0xC4, 0x1A)),    # yellow
    (-180.0, -115.0, (0x2E, 0xA0, 0x45)),  # green
]
ICON_SUPERSAMPLE = 4  # 4x4 samples per pixel for the antialiased rim and sector edges


def sector_colour(x, y):
    ang = math.degrees(math.atan2(y, x))
    for lo, hi, rgb in ICON_SECTORS:
        if lo <= ang < hi:
            return rgb
    return ICON_SECTORS[0][2]  # ang == 180 exactly


def icon_pixels():
    """Rows top-down of (r, g, b, a) with straight (not premultiplied) alpha."""
    n = ICON_SUPERSAMPLE
    c = ICON_SIZE / 2.0
    rows = []
    for py in range(ICON_SIZE):
        row = []
        for px in range(ICON_SIZE):
            acc = [0, 0, 0]
            hits = 0
            for sy in range(n):
                for sx in range(n):
                    x = px + (sx + 0.5) / n - c
                    y = c - (py + (sy + 0.5) / n)
                    if x * x + y * y <= ICON_RADIUS * ICON_RADIUS:
                        rgb = sector_colour(x, y)
                        hits += 1
                        for i in range(3):
                            acc[i] += rgb[i]
            if hits:
                row.append(tuple(round(v / hits) for v in acc) + (round(255 * hits / (n * n)),))
            else:
                row.append((0, 0, 0, 0))
        rows.append(row)
    return rows


def write_icon(path):
    size = ICON_SIZE
    rows = icon_pixels()
    xor = bytearray()
    mask = bytearray()
    mask_row_bytes = ((size + 31) // 32) * 4
    for row in reversed(rows):  # DIBs are stored bottom-up
        bits = bytearray(mask_row_bytes)
        for x, (r, g, b, a) in enumerate(row):
            xor += bytes((b, g, r, a))
            if a == 0:  # AND mask: set = transparent, for readers that ignore alpha
                bits[x >> 3] |= 0x80 >> (x & 7)
        mask += bits
    header = struct.pack("<IiiHHIIiiII", 40, size, size * 2, 1, 32, 0, len(xor), 0, 0, 0, 0)
    image = header + bytes(xor) + bytes(mask)
    icondir = struct.pack("<HHH", 0, 1, 1)
    entry = struct.pack("<BBBBHHII", size, size, 0, 0, 1, 32, len(image), 6 + 16)
    data = icondir + entry + image
    with open(path, "wb") as f:
        f.write(data)
    return len(data)


def main():
    n = draw_banner(os.path.join(HERE, "banner.jpg"))
    print("banner.jpg: %d bytes" % n)
    n = write_icon(os.path.join(HERE, "window_icon.ico"))
    print("window_icon.ico: %d bytes" % n)


if __name__ == "__main__":
    main()
