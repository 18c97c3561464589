#!/usr/bin/env python3
"""Writes the game's desktop icon, a PNG: a ship at the bottom of a dark field under a fan of
bullets, the field's corners rounded and see-through.

Every pixel is the mean of 4 x 4 samples, so that edges stay smooth at this small size.
The build renders it; the install puts it among the desktop's icons.
Usage: tools/make_icon.py OUTPUT [SIZE]   (SIZE in pixels, default 64)
"""
import math
import struct
import sys
import zlib

SAMPLES = 4
FIELD = (14, 18, 44)
SHIP = (120, 230, 255)
BULLET_RIM = (255, 90, 150)
BULLET_CORE = (255, 235, 245)


def inside_ship(x, y):
    # A dart pointing up: a triangle with a notch cut out of its base.
    if not 0.55 <= y <= 0.88:
        return False
    half = 0.16 * (y - 0.55) / 0.33
    notch = 0.07 * (y - 0.80) / 0.08 if y > 0.80 else -1
    return abs(x - 0.5) <= half and abs(x - 0.5) >= notch


def bullet_at(x, y):
    # Two rings of a fan fired from the top centre, the outer one bigger.
    for ring, radius, size in ((0.22, 0.045, 7), (0.40, 0.05, 9)):
        for i in range(size):
            heading = math.pi * (0.15 + 0.7 * i / (size - 1))
            cx = 0.5 + ring * math.cos(heading)
            cy = 0.08 + ring * math.sin(heading)
            d = math.hypot(x - cx, y - cy) / radius
            if d <= 1:
                return BULLET_CORE if d < 0.5 else BULLET_RIM
    return None


def sample(x, y):
    """The colour and opacity at (x, y), both coordinates from 0 to 1."""
    corner = 0.18
    dx = max(corner - x, x - (1 - corner), 0)
    dy = max(corner - y, y - (1 - corner), 0)
    if math.hypot(dx, dy) > corner:
        return (0, 0, 0), 0
    if inside_ship(x, y):
        return SHIP, 1
    bullet = bullet_at(x, y)
    if bullet:
        return bullet, 1
    glow = max(0, 1 - math.hypot(x - 0.5, y - 0.75) / 0.5)
    return tuple(int(c + 30 * glow) for c in FIELD), 1


def pixel(px, py, size):
    red = green = blue = alpha = 0.0
    for sy in range(SAMPLES):
        for sx in range(SAMPLES):
            colour, opacity = sample((px + (sx + 0.5) / SAMPLES) / size,
                                     (py + (sy + 0.5) / SAMPLES) / size)
            red += colour[0] * opacity
            green += colour[1] * opacity
            blue += colour[2] * opacity
            alpha += opacity
    if alpha == 0:
        return bytes(4)
    # The colour is the covered samples' mean, the opacity their share.
    return bytes((round(red / alpha), round(green / alpha), round(blue / alpha),
                  round(255 * alpha / SAMPLES ** 2)))


def chunk(kind, data):
    return (struct.pack(">I", len(data)) + kind + data
            + struct.pack(">I", zlib.crc32(kind + data) & 0xffffffff))


def png_bytes(size):
    rows = bytearray()
    for py in range(size):
        rows.append(0)  # no filter
        for px in range(size):
            rows += pixel(px, py, size)
    header = struct.pack(">IIBBBBB", size, size, 8, 6, 0, 0, 0)  # 8-bit RGBA
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header)
            + chunk(b"IDAT", zlib.compress(bytes(rows), 9)) + chunk(b"IEND", b""))


def main():
    if len(sys.argv) not in (2, 3):
        sys.exit("usage: make_icon.py OUTPUT [SIZE]")
    size = int(sys.argv[2]) if len(sys.argv) == 3 else 64
    with open(sys.argv[1], "wb") as f:
        f.write(png_bytes(size))


if __name__ == "__main__":
    main()
