"""Checks that a replacement picture is one the installer can show: reason_refused(kind,
data) says why the bytes of a banner or an icon will not do, or gives None.

The banner is decoded by a libjpeg built without progressive, multi-scan and arithmetic
decoding, into a three-channel bitmap. The icon goes into the executable's resources as
it is, for the window system to load: one 128 x 128 image at 32 bits per pixel, a DIB.
"""
import struct

ICON_SIZE = 128
ICON_BITS = 32

# Start-of-frame markers other than baseline (0xC0), with what they mean to a reader.
OTHER_FRAMES = {
    0xC1: "extended sequential, not baseline",
    0xC2: "progressive",
    0xC3: "lossless",
    0xC5: "hierarchical",
    0xC6: "hierarchical and progressive",
    0xC7: "hierarchical and lossless",
    0xC9: "arithmetic-coded",
    0xCA: "arithmetic-coded and progressive",
    0xCB: "arithmetic-coded and lossless",
    0xCD: "arithmetic-coded and hierarchical",
    0xCE: "arithmetic-coded, hierarchical and progressive",
    0xCF: "arithmetic-coded, hierarchical and lossless",
}
# Markers that stand alone, without a length: RST0-7, TEM, SOI, EOI.
BARE_MARKERS = set(range(0xD0, 0xD8)) | {0x01, 0xD8, 0xD9}


class Refused(Exception):
    pass


def skip_entropy_data(data, at):
    """The offset of the first marker after a scan's coded data."""
    while True:
        at = data.find(b"\xff", at)
        if at < 0 or at + 1 >= len(data):
            raise Refused("it ends inside its image data")
        follower = data[at + 1]
        if follower == 0x00 or 0xD0 <= follower <= 0xD7 or follower == 0xFF:
            at += 1 if follower == 0xFF else 2
            continue
        return at


def check_banner(data):
    if data[:2] != b"\xff\xd8":
        raise Refused("it is not a JPEG file")
    at, frame, scans = 2, None, 0
    while True:
        if at + 2 > len(data) or data[at] != 0xFF:
            raise Refused("it ends or breaks off before its end marker")
        while at + 1 < len(data) and data[at + 1] == 0xFF:  # fill bytes
            at += 1
        marker = data[at + 1]
        at += 2
        if marker == 0xD9:
            break
        if marker in BARE_MARKERS:
            continue
        if at + 2 > len(data):
            raise Refused("it ends inside a marker")
        (length,) = struct.unpack(">H", data[at:at + 2])
        body = data[at + 2:at + length]
        if length < 2 or len(body) != length - 2:
            raise Refused("it ends inside a marker")
        if marker in OTHER_FRAMES:
            raise Refused("it is " + OTHER_FRAMES[marker] + "; only baseline JPEG is decoded")
        if marker == 0xC0:
            if len(body) < 6:
                raise Refused("its frame header is cut short")
            precision, height, width, components = struct.unpack(">BHHB", body[:6])
            if precision != 8:
                raise Refused(f"its samples have {precision} bits, not 8")
            if width == 0 or height == 0:
                raise Refused("its frame gives no width or height")
            if components != 3:
                raise Refused(f"it has {components} colour component(s); three are needed")
            factors = [(body[7 + 3 * i] >> 4, body[7 + 3 * i] & 15) for i in range(components)]
            most = (max(h for h, _ in factors), max(v for _, v in factors))
            if any(not 1 <= h <= 4 or not 1 <= v <= 4 or most[0] % h or most[1] % v for h, v in factors):
                raise Refused("its sampling factors are not 1 to 4 in whole-number ratios")
            frame = components
        if marker == 0xDA:
            if frame is None:
                raise Refused("its image data comes before a baseline frame header")
            scans += 1
            if body[0] != frame or scans > 1:
                raise Refused("its components are coded in more than one scan")
            at = skip_entropy_data(data, at + length)
            continue
        at += length
    if scans == 0:
        raise Refused("it holds no image data")


def check_icon(data):
    if data[:8] == b"\x89PNG\r\n\x1a\n":
        raise Refused("it is a PNG file, not an icon file")
    if len(data) < 6:
        raise Refused("it is not an icon file")
    reserved, kind, count = struct.unpack("<HHH", data[:6])
    if reserved != 0 or kind != 1:
        raise Refused("it is not an icon file")
    if count != 1:
        raise Refused(f"it holds {count} images; exactly one is needed")
    if len(data) < 22:
        raise Refused("it ends inside its directory")
    width, height, _, _, _, _, size, offset = struct.unpack("<BBBBHHII", data[6:22])
    image = data[offset:offset + size]
    if len(image) != size:
        raise Refused("its image lies outside the file")
    if image[:8] == b"\x89PNG\r\n\x1a\n":
        raise Refused("its image is PNG-compressed; a DIB is needed")
    if len(image) < 40 or struct.unpack("<I", image[:4])[0] != 40:
        raise Refused("its image is not a DIB with a 40-byte header")
    dib_width, dib_height, planes, bits, compression = struct.unpack("<iiHHI", image[4:20])
    if (width, height, dib_width, dib_height) != (ICON_SIZE, ICON_SIZE, ICON_SIZE, 2 * ICON_SIZE):
        raise Refused(f"its image is {dib_width} x {dib_height // 2}, not {ICON_SIZE} x {ICON_SIZE}")
    if bits != ICON_BITS or planes != 1 or compression != 0:
        raise Refused(f"its image has {bits} bits per pixel, not {ICON_BITS} uncompressed")
    pixels = ICON_SIZE * ICON_SIZE * ICON_BITS // 8
    mask = ICON_SIZE * ((ICON_SIZE + 31) // 32 * 4)
    if size < 40 + pixels + mask:
        raise Refused("its image is shorter than its pixels and mask")


def reason_refused(kind, data):
    try:
        {"banner": check_banner, "icon": check_icon}[kind](data)
    except Refused as reason:
        return str(reason)
    except (IndexError, struct.error):
        return "a header in it is cut short"
    return None
