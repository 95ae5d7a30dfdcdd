#!/usr/bin/env python3
"""The replaceable pictures: every picture the program cannot show is refused when a
build is configured, by option and reason; good replacements are taken and are what the
build then carries. Each refusal is checked as the configure step checks the options
(cmake/inputs.py), with the committed picture for the other option, which has to pass
for the refusal to name the right one, and is a subtest named by its row; the first is
also configured, to show the refusal as CMake gives it.

Usage: pictures_test.py SOURCE_DIR
"""
import concurrent.futures
import os
import struct
import subprocess
import sys
import tempfile
import unittest

from release_support import check_rows

sys.dont_write_bytecode = True  # nothing written beside the sources
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "cmake"))
import inputs  # noqa: E402

SOURCE = os.path.abspath(sys.argv[1])
BANNER = os.path.join(SOURCE, "assets", "banner.jpg")
ICON = os.path.join(SOURCE, "assets", "window_icon.ico")


def convert(*arguments, format=""):
    def make(path):
        subprocess.run(["convert", *arguments, format + path], check=True)
    return make


def patched(source, edit):
    def make(path):
        with open(source, "rb") as f:
            data = bytearray(f.read())
        edit(data)
        with open(path, "wb") as f:
            f.write(data)
    return make


def frame_marker(code):
    def edit(data):
        data[data.index(b"\xff\xc0") + 1] = code
    return edit


def one_component_scan(data):
    # The scan header's component count: the rest of the components would need scans of
    # their own, which the decoder is built without.
    data[data.index(b"\xff\xda") + 4] = 1


def icon_bits(bits):
    def edit(data):
        struct.pack_into("<H", data, 12, bits)       # directory entry
        struct.pack_into("<H", data, 22 + 14, bits)  # bitmap header
    return edit


def icon_kind(kind):
    def edit(data):
        struct.pack_into("<H", data, 2, kind)
    return edit


def icon_with_png_entry(path):
    png = subprocess.run(["convert", ICON, "png:-"], check=True, capture_output=True).stdout
    header = struct.pack("<HHHBBBBHHII", 0, 1, 1, 128, 128, 0, 0, 1, 32, len(png), 22)
    with open(path, "wb") as f:
        f.write(header + png)


def truncated(source, length):
    def make(path):
        with open(source, "rb") as f:
            data = f.read(length)
        with open(path, "wb") as f:
            f.write(data)
    return make


def missing(path):
    pass


# name, option, how the picture is made, what the refusal says
REFUSED = [
    ("progressive", "BannerPicture", convert(BANNER, "-interlace", "JPEG"), "it is progressive"),
    ("arithmetic", "BannerPicture", patched(BANNER, frame_marker(0xC9)), "it is arithmetic-coded"),
    ("extended", "BannerPicture", patched(BANNER, frame_marker(0xC1)), "it is extended sequential, not baseline"),
    ("multi-scan", "BannerPicture", patched(BANNER, one_component_scan), "its components are coded in more than one scan"),
    ("greyscale", "BannerPicture", convert(BANNER, "-colorspace", "Gray"), "it has 1 colour component(s)"),
    ("cmyk", "BannerPicture", convert(BANNER, "-colorspace", "CMYK"), "it has 4 colour component(s)"),
    ("png-banner", "BannerPicture", convert(BANNER, format="png:"), "it is not a JPEG file"),
    ("cut-short", "BannerPicture", truncated(BANNER, 3000), "it ends inside its image data"),
    ("no-banner", "BannerPicture", missing, "it cannot be read"),
    ("png-file", "WindowIcon", convert(ICON, format="png:"), "it is a PNG file, not an icon file"),
    ("png-entry", "WindowIcon", icon_with_png_entry, "its image is PNG-compressed"),
    ("two-images", "WindowIcon", convert(ICON, "(", ICON, "-resize", "64x64", ")"), "it holds 2 images"),
    ("64x64", "WindowIcon", convert(ICON, "-resize", "64x64"), "its image is 64 x 64, not 128 x 128"),
    ("24-bit", "WindowIcon", patched(ICON, icon_bits(24)), "its image has 24 bits per pixel"),
    ("cursor", "WindowIcon", patched(ICON, icon_kind(2)), "it is not an icon file"),
    ("jpeg-icon", "WindowIcon", convert(BANNER, format="jpg:"), "it is not an icon file"),
]


def configure(build, options):
    return subprocess.run(["cmake", "-S", SOURCE, "--preset", "win32", "-B", build, *options],
                          capture_output=True, text=True)


def refused_case(scratch, name, option, make, reason, configured=False):
    extension = ".jpg" if option == "BannerPicture" else ".ico"
    picture = os.path.join(scratch, name + extension)
    make(picture)
    wanted = f"{option} '{picture}' is refused: {reason}"
    if configured:
        result = configure(os.path.join(scratch, "build-" + name), [f"-D{option}={picture}"])
        if result.returncode == 0:
            return f"configured, but {option} should have been refused"
        if wanted not in " ".join(result.stderr.split()):
            return f"refused, but not for '{reason}':\n{result.stderr}"
        return None
    options = {option.name: option.default.format(source=SOURCE) for option in inputs.OPTIONS}
    options[option] = picture
    said = inputs.refusals(options, "host", SOURCE)
    if len(said) != 1 or not said[0].startswith(wanted):
        return f"not refused for '{reason}' alone: {said}"
    return None


def embedded(carrier, picture, skip=0):
    with open(carrier, "rb") as f:
        carried = f.read()
    with open(picture, "rb") as f:
        wanted = f.read()[skip:]
    return wanted in carried


class Pictures(unittest.TestCase):
    def test_pictures_the_program_cannot_show_are_refused_and_good_ones_taken(self):
        with tempfile.TemporaryDirectory(prefix="pictures-test.") as scratch:
            with concurrent.futures.ThreadPoolExecutor(max_workers=8) as pool:
                jobs = {case[0]: pool.submit(refused_case, scratch, *case) for case in REFUSED}
                name, *first = REFUSED[0]
                jobs["configured-" + name] = pool.submit(refused_case, scratch, "configured-" + name, *first,
                                                         configured=True)
                check_rows(self, jobs)

            # Good replacements: taken, and carried byte for byte (the icon's image without
            # the file's 22-byte directory, which the resource compiler rewrites). The objects
            # that carry them suffice: the link copies their sections as they are.
            banner = os.path.join(scratch, "good.jpg")
            icon = os.path.join(scratch, "good.ico")
            convert(BANNER, "-resize", "50%", "-quality", "90")(banner)
            convert(ICON, "-flop")(icon)
            build = os.path.join(scratch, "build-good")
            with self.subTest(row="good-replacements"):
                result = configure(build, [f"-DBannerPicture={banner}", f"-DWindowIcon={icon}"])
                self.assertEqual(result.returncode, 0, f"good replacements refused:\n{result.stderr}")
                records = "CMakeFiles/installer_payloads.dir/installer_payloads_records.S.obj"
                resources = "resources/installer.res"
                subprocess.run(["cmake", "--build", build, "--target", records, resources], check=True,
                               stdout=subprocess.DEVNULL)
                self.assertTrue(embedded(os.path.join(build, records), banner),
                                "the payload records do not carry the replacement banner")
                self.assertTrue(embedded(os.path.join(build, resources), icon, skip=22),
                                "the resources do not carry the replacement icon")


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1], verbosity=2)
