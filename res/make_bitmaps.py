#!/usr/bin/env python3
# res/make_bitmaps.py: draws the dialog's three bitmaps and writes them as BMP files beside itself.
#
# The output is committed; run this again only to change a picture:
#   python3 res/make_bitmaps.py
# Standard library only: the files are written byte by byte (file header, info header,
# palette, bottom-up rows padded to four bytes), so the output is the same on every machine.

import os
import struct

# The 16 colours of the standard Windows palette, in their usual order, as (r, g, b).
PALETTE = [
    (0, 0, 0), (128, 0, 0), (0, 128, 0), (128, 128, 0),
    (0, 0, 128), (128, 0, 128), (0, 128, 128), (192, 192, 192),
    (128, 128, 128), (255, 0, 0), (0, 255, 0), (255, 255, 0),
    (0, 0, 255), (255, 0, 255), (0, 255, 255), (255, 255, 255),
]
BLACK, LIGHT_GREY, GREY, BLUE, WHITE = 0, 7, 8, 12, 15

# The person every tree item and list row shows, facing left. White around the figure
# becomes transparent in the image list (white is its mask colour); the face is white too,
# so the black outline alone must carry the profile.
#   .  white   K  black   W  white (the face)   G  grey   B  blue
PERSON = [
    "................",
    "......KKKKK.....",
    "....KKKKKKKKK...",
    "...KKKKKKKKKKK..",
    "...KWWWKKKKKKK..",
    "..KWWWWWWKKKKK..",
    "..KWKWWWWGGWKK..",
    ".KWWWWWWWGWWKG..",
    "..KWWWWWWWWWK...",
    "..KKWWWWWWWGK...",
    "...KWWWWWWWK....",
    "....KKWWWWK.....",
    "......KWWWK.....",
    "...KKBBBBBBKK...",
    ".KBBBBBBBBBBBBK.",
    "KBBBBBBBBBBBBBBK",
]
PERSON_COLOURS = {".": WHITE, "K": BLACK, "W": WHITE, "G": GREY, "B": BLUE}


def blank(width, height):
    return [[WHITE] * width for _ in range(height)]


def dotted(x, y):
    # Grey on every other pixel, in a checkerboard over the whole picture, so that
    # two overlapping shapes keep one pattern.
    return LIGHT_GREY if (x + y) % 2 == 0 else WHITE


def box_outline(pixels, left, top, width=12, height=8, thickness=2):
    for y in range(top, top + height):
        for x in range(left, left + width):
            inner = (left + thickness <= x < left + width - thickness and
                     top + thickness <= y < top + height - thickness)
            if not inner:
                pixels[y][x] = dotted(x, y)


def clear(pixels, left, top, width=12, height=8):
    for y in range(top, top + height):
        for x in range(left, left + width):
            pixels[y][x] = WHITE


def bar(pixels, left, top):
    """A two-pixel dotted bar in rows top and top + 1, from left to the right border."""
    for y in (top, top + 1):
        for x in range(left, len(pixels[y])):
            pixels[y][x] = dotted(x, y)


def drag_one():
    pixels = blank(88, 16)
    box_outline(pixels, 0, 0)
    bar(pixels, 12, 3)
    return pixels


def drag_many():
    pixels = blank(89, 16)
    box_outline(pixels, 3, 3)
    # The front box is opaque: what of the back box lies inside it is hidden.
    clear(pixels, 0, 0)
    box_outline(pixels, 0, 0)
    bar(pixels, 15, 6)
    return pixels


def person():
    return [[PERSON_COLOURS[c] for c in row] for row in PERSON]


def bmp_bytes(pixels, bits):
    height, width = len(pixels), len(pixels[0])
    stride = ((width * bits + 31) // 32) * 4
    rows = []
    for row in reversed(pixels):
        if bits == 8:
            data = bytes(row)
        else:
            padded = row + [0] * (len(row) % 2)
            data = bytes((padded[i] << 4) | padded[i + 1] for i in range(0, len(padded), 2))
        rows.append(data + b"\0" * (stride - len(data)))
    image = b"".join(rows)
    palette = b"".join(struct.pack("<BBBB", b, g, r, 0) for r, g, b in PALETTE)
    info = struct.pack("<IiiHHIIiiII", 40, width, height, 1, bits, 0, len(image),
                       2835, 2835, len(PALETTE), 0)
    offset = 14 + len(info) + len(palette)
    header = struct.pack("<2sIHHI", b"BM", offset + len(image), 0, 0, offset)
    return header + info + palette + image


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    for name, pixels, bits in (("person.bmp", person(), 8),
                               ("drag_one.bmp", drag_one(), 4),
                               ("drag_many.bmp", drag_many(), 4)):
        with open(os.path.join(here, name), "wb") as f:
            f.write(bmp_bytes(pixels, bits))


if __name__ == "__main__":
    main()
