#!/usr/bin/env python3
"""Writes bgl.bmp, the playfield background: a dark, tileable pattern of soft waves.

The texture wraps and wobbles, so every wave has a whole number of periods across the image.
It stays dark (channels below about 50) so that bullets keep their contrast.
The build renders it into the game folder.
Usage: tools/make_background.py OUTPUT
"""
import math
import struct
import sys

SIZE = 256


def pixel(x, y):
    u = 2 * math.pi * x / SIZE
    v = 2 * math.pi * y / SIZE
    waves = (math.sin(3 * u + 2 * math.sin(2 * v)) + math.sin(5 * v + math.sin(u))
             + 0.5 * math.sin(7 * (u + v)))
    level = (waves + 2.5) / 5  # 0 to 1
    grid = 6 if x % 32 == 0 or y % 32 == 0 else 0
    red = int(8 + 14 * level)
    green = int(10 + 18 * level) + grid
    blue = int(22 + 26 * level) + grid
    return blue, green, red  # BMP rows store blue, green, red


def bmp_bytes():
    row_bytes = SIZE * 3  # 768, already a multiple of 4
    image = bytearray()
    for y in range(SIZE - 1, -1, -1):  # bottom row first
        for x in range(SIZE):
            image += bytes(pixel(x, y))
    header_size = 14 + 40
    file_header = struct.pack("<2sIHHI", b"BM", header_size + len(image), 0, 0, header_size)
    info_header = struct.pack("<IiiHHIIiiII", 40, SIZE, SIZE, 1, 24, 0, row_bytes * SIZE,
                              2835, 2835, 0, 0)
    return file_header + info_header + bytes(image)


def main():
    if len(sys.argv) != 2:
        sys.exit("usage: make_background.py OUTPUT")
    with open(sys.argv[1], "wb") as f:
        f.write(bmp_bytes())


if __name__ == "__main__":
    main()
