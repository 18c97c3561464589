#!/usr/bin/env python3
"""Writes a background, by default a 256 by 256 BMP that tiles (a playfield's texture wraps and
wobbles, so every tiling pattern has a whole number of periods across the image).

Without a style it writes bgl.bmp, the background of every stage: a dark pattern of soft waves.
With a style file (data/stage<N>/background.style) it writes that stage's own background: the
style names a pattern and its colours, one "key value..." line each ("#" starts a comment):

    pattern  swells | ripples | smoke | streaks | gears | rain | comb | horizon
    low      R G B    the colour where the pattern is at its lowest
    high     R G B    ... and at its highest
    accent   R G B    the colour of the pattern's lines or flecks
    size     W H      the image's size in pixels (optional; 256 256)

Every playfield background stays dark (channels below about 60) so that bullets keep their
contrast, and not black, so that the barrier's black reads as a shadow on it. The title's
(data/title.style) is the one picture that does not tile: a horizon, drawn once over the screen.
The build renders them into the game folder.
Usage: tools/make_background.py OUTPUT [STYLE]
"""
import math
import struct
import sys

SIZE = 256
TAU = 2 * math.pi


def design_pixel(x, y):
    u = TAU * x / SIZE
    v = TAU * y / SIZE
    waves = (math.sin(3 * u + 2 * math.sin(2 * v)) + math.sin(5 * v + math.sin(u))
             + 0.5 * math.sin(7 * (u + v)))
    level = (waves + 2.5) / 5  # 0 to 1
    grid = 6 if x % 32 == 0 or y % 32 == 0 else 0
    red = int(8 + 14 * level)
    green = int(10 + 18 * level) + grid
    blue = int(22 + 26 * level) + grid
    return red, green, blue


def lattice(i, j, period, seed):
    """A fixed pseudo-random value in [0, 1) for a point of a grid that wraps every period."""
    i %= period
    j %= period
    h = (i * 374761393 + j * 668265263 + seed * 2147483647) & 0xFFFFFFFF
    h = ((h ^ (h >> 13)) * 1274126177) & 0xFFFFFFFF
    return ((h ^ (h >> 16)) & 0xFFFF) / 65536


def noise(x, y, period, seed):
    """Smooth value noise over a grid of period cells across the image, tiling."""
    fx = x * period / SIZE
    fy = y * period / SIZE
    i, j = int(fx), int(fy)
    tx, ty = fx - i, fy - j
    tx, ty = tx * tx * (3 - 2 * tx), ty * ty * (3 - 2 * ty)
    top = lattice(i, j, period, seed) * (1 - tx) + lattice(i + 1, j, period, seed) * tx
    bottom = lattice(i, j + 1, period, seed) * (1 - tx) + lattice(i + 1, j + 1, period, seed) * tx
    return top * (1 - ty) + bottom * ty


def wrapped(d):
    """The distance d folded to the nearest tile, for patterns measured from a point."""
    return min(d % SIZE, SIZE - d % SIZE)


# Each pattern gives, for a pixel, its level (0 to 1, from the low colour to the high one) and
# how much of the accent colour lies over it (0 to 1).
def swells(x, y):
    u, v = TAU * x / SIZE, TAU * y / SIZE
    level = 0.5 + 0.3 * math.sin(2 * v + 0.6 * math.sin(u)) + 0.2 * math.sin(5 * v + 2 * u)
    crest = max(0.0, math.sin(4 * v + 0.8 * math.sin(2 * u))) ** 12
    return level, crest


def ripples(x, y):
    level = 0.0
    for cx, cy in ((64, 64), (192, 160), (100, 210)):
        d = math.hypot(wrapped(x - cx), wrapped(y - cy))
        level += math.cos(d * TAU / 32) / 3
    level = 0.5 + 0.5 * level
    return level, max(0.0, level - 0.8) * 4


def smoke(x, y):
    level = 0.6 * noise(x, y, 4, 1) + 0.3 * noise(x, y, 8, 2) + 0.1 * noise(x, y, 16, 3)
    fleck = noise(x, y, 32, 4)
    return level, max(0.0, fleck - 0.82) * 5


def streaks(x, y):
    u, v = TAU * x / SIZE, TAU * y / SIZE
    level = 0.5 + 0.35 * math.sin(3 * (u - v) + math.sin(2 * v)) + 0.15 * noise(x, y, 8, 5)
    edge = max(0.0, math.sin(6 * (u - v) + 1.5 * math.sin(u + v))) ** 16
    return level, edge


def gears(x, y):
    level = 0.3 + 0.4 * noise(x, y, 4, 6)
    accent = 0.0
    for cx, cy, r in ((64, 64, 44), (192, 192, 44), (192, 64, 28), (64, 192, 28)):
        dx, dy = wrapped(x - cx), wrapped(y - cy)
        d = math.hypot(dx, dy)
        teeth = r + 4 * (1 if math.sin(12 * math.atan2(y - cy, x - cx)) > 0 else 0)
        if abs(d - teeth) < 2 or abs(d - r * 0.45) < 1.5:
            accent = 1.0
        if d < teeth:
            level += 0.25
    return min(level, 1.0), accent


def rain(x, y):
    level = 0.65 * noise(x, y, 4, 7) + 0.35 * noise(x, y, 8, 8)
    # Slanted streaks: one step right every four rows, 16 streaks across.
    s = (x - y // 4) % 16
    drop = noise(x, y, 16, 9)
    return level, 1.0 if s == 0 and drop > 0.5 else 0.0


def comb(x, y):
    # Cells 32 across in rows 32 apart, every other row shifted by half a cell: 8 by 8 of them
    # tile the image; the nearest centres and the gap to the second nearest make the walls.
    best = second = 1e9
    for i in range(x // 32 - 1, x // 32 + 3):
        for j in range(y // 32 - 1, y // 32 + 3):
            cx = i * 32 + (16 if j % 2 else 0)
            cy = j * 32
            d = math.hypot(x - cx, (y - cy) * 1.1)
            if d < best:
                best, second = d, best
            elif d < second:
                second = d
    wall = second - best
    level = 0.35 + 0.5 * (1 - min(best / 18, 1)) + 0.15 * noise(x, y, 8, 10)
    return min(level, 1.0), 1.0 if wall < 2.5 else 0.0


def horizon(x, y, width, height):
    """A night sky over a glowing horizon at 60 % of the height, stars above and a grid of lines
    running to a vanishing point on the horizon below; it does not tile."""
    sky = 0.6 * height
    if y < sky:
        depth = y / sky  # 0 at the top, 1 at the horizon
        level = 0.15 + 0.85 * depth ** 3
        star = lattice(x, y, 1 << 20, 11)
        twinkle = 1.0 if star > 0.9985 else 0.0
        return level, twinkle * (1 - depth)
    ground = height - sky
    below = (y - sky) / ground  # 0 at the horizon, 1 at the bottom
    level = 0.85 * (1 - below) ** 2
    # Lines across the ground, closer together towards the horizon, and lines to the vanishing
    # point. Where lines would come closer than a few pixels they fade into the glow instead of
    # breaking up into noise.
    distance = 1 / (below + 0.05)
    spacing = (below + 0.05) ** 2 * ground / 4  # pixels between two lines across
    across = abs((distance * 4) % 1 - 0.5) < 1 / spacing
    slope = (x - width / 2) / (y - sky + 1)
    along = abs((slope * 3) % 1 - 0.5) < 0.04 * (1 + below)
    fade = min(1.0, max(0.0, (spacing - 3) / 6)) * min(1.0, below * 3)
    return level, (0.6 if across or along else 0.0) * fade


TILING = (swells, ripples, smoke, streaks, gears, rain, comb)
PATTERNS = {f.__name__: f for f in TILING + (horizon,)}


def read_style(path):
    style = {}
    with open(path) as f:
        for number, line in enumerate(f, 1):
            words = line.split("#", 1)[0].split()
            if not words:
                continue
            key, values = words[0], words[1:]
            if key == "pattern" and len(values) == 1 and values[0] in PATTERNS:
                style[key] = PATTERNS[values[0]]
            elif key in ("low", "high", "accent") and len(values) == 3:
                style[key] = tuple(int(v) for v in values)
            elif key == "size" and len(values) == 2 and all(v.isdigit() and int(v) > 0
                                                            for v in values):
                style[key] = tuple(int(v) for v in values)
            else:
                sys.exit(f"{path}:{number}: not a style line: {line.strip()}")
    missing = {"pattern", "low", "high", "accent"} - style.keys()
    if missing:
        sys.exit(f"{path}: missing {', '.join(sorted(missing))}")
    style.setdefault("size", (SIZE, SIZE))
    if style["pattern"] in TILING and style["size"] != (SIZE, SIZE):
        sys.exit(f"{path}: a tiling pattern is {SIZE} by {SIZE}")
    return style


def styled_pixel(style, x, y):
    if style["pattern"] in TILING:
        level, accent = style["pattern"](x, y)
    else:
        level, accent = style["pattern"](x, y, *style["size"])
    accent = min(max(accent, 0.0), 1.0)
    colour = []
    for c in range(3):
        base = style["low"][c] + (style["high"][c] - style["low"][c]) * level
        colour.append(int(base + (style["accent"][c] - base) * accent))
    return tuple(colour)


def bmp_bytes(pixel, width, height):
    padding = bytes(-(width * 3) % 4)  # rows are padded to a multiple of 4 bytes
    image = bytearray()
    for y in range(height - 1, -1, -1):  # bottom row first
        for x in range(width):
            red, green, blue = pixel(x, y)
            image += bytes((blue, green, red))  # BMP rows store blue, green, red
        image += padding
    header_size = 14 + 40
    file_header = struct.pack("<2sIHHI", b"BM", header_size + len(image), 0, 0, header_size)
    info_header = struct.pack("<IiiHHIIiiII", 40, width, height, 1, 24, 0, len(image),
                              2835, 2835, 0, 0)
    return file_header + info_header + bytes(image)


def main():
    if len(sys.argv) not in (2, 3):
        sys.exit("usage: make_background.py OUTPUT [STYLE]")
    pixel = design_pixel
    size = (SIZE, SIZE)
    if len(sys.argv) == 3:
        style = read_style(sys.argv[2])
        size = style["size"]
        pixel = lambda x, y: styled_pixel(style, x, y)  # noqa: E731
    with open(sys.argv[1], "wb") as f:
        f.write(bmp_bytes(pixel, *size))


if __name__ == "__main__":
    main()
