#!/usr/bin/env python3
"""Draws the two brush textures of the pastel and crayon kinds as XPM files.

Output: resources/textures/texture1.xpm (pastel, 100 x 90, 6 greys) and
resources/textures/texture2.xpm (crayon, 50 x 50, 197 greys). The XPM files
are also valid C: engine/texturemap.cpp includes them, so the pictures are
compiled into the program. Only darkness matters (the texture map reads
(r + g + b) / 7.68 of each pixel), so both are grey.

Both pictures tile without seams: the noise is built on lattices that wrap
around the picture's edges.

Deterministic: the same script writes the same bytes (its own generator,
no library randomness). Run from anywhere:
    python3 tools/make_textures.py
"""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import make_pictures  # noqa: E402

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
OUT = os.path.join(ROOT, "resources", "textures")

# Characters for pixel codes, in XPM order (no quote or backslash).
CODE_CHARS = (".#+@$%&*=-;>,')!~{]^/(_:<[}|1234567890abcdefghijklmnopqrstuvwxyz"
              "ABCDEFGHIJKLMNOPQRSTUVWXYZ`")


class Lcg:
    """A 32-bit linear congruential generator; floats in [0, 1)."""

    def __init__(self, seed):
        self.state = seed & 0xFFFFFFFF

    def next(self):
        self.state = (self.state * 1664525 + 1013904223) & 0xFFFFFFFF
        return (self.state >> 8) / float(1 << 24)


def lattice_noise(width, height, cells_x, cells_y, rng):
    """Smooth value noise that wraps: a cells_x x cells_y lattice of random
    values, interpolated with a smoothstep."""
    lattice = [[rng.next() for _ in range(cells_x)] for _ in range(cells_y)]
    out = []
    for y in range(height):
        fy = y * cells_y / height
        y0 = int(fy)
        ty = fy - y0
        ty = ty * ty * (3 - 2 * ty)
        row = []
        for x in range(width):
            fx = x * cells_x / width
            x0 = int(fx)
            tx = fx - x0
            tx = tx * tx * (3 - 2 * tx)
            a = lattice[y0 % cells_y][x0 % cells_x]
            b = lattice[y0 % cells_y][(x0 + 1) % cells_x]
            c = lattice[(y0 + 1) % cells_y][x0 % cells_x]
            d = lattice[(y0 + 1) % cells_y][(x0 + 1) % cells_x]
            top = a + (b - a) * tx
            bottom = c + (d - c) * tx
            row.append(top + (bottom - top) * ty)
        out.append(row)
    return out


def combine(layers, weights):
    height, width = len(layers[0]), len(layers[0][0])
    total = sum(weights)
    return [[sum(w * layer[y][x] for layer, w in zip(layers, weights)) / total
             for x in range(width)] for y in range(height)]


def normalise(field):
    low = min(min(row) for row in field)
    high = max(max(row) for row in field)
    span = (high - low) or 1.0
    return [[(v - low) / span for v in row] for row in field]


def pastel():
    """Paper grain: soft fibres across, fine dots, six grey levels."""
    width, height = 100, 90
    rng = Lcg(0x5A57E1)
    fibres = lattice_noise(width, height, 25, 6, rng)
    blotches = lattice_noise(width, height, 10, 9, rng)
    dots = lattice_noise(width, height, 50, 45, rng)
    field = normalise(combine([fibres, blotches, dots], [3, 2, 4]))
    levels = [255, 232, 208, 182, 152, 118]
    pixels = [[min(int(v * len(levels)), len(levels) - 1) for v in row] for row in field]
    return width, height, levels, pixels


def crayon():
    """Wax on rough paper: dark strokes broken by the paper's tooth, 197 greys."""
    width, height = 50, 50
    rng = Lcg(0xC4A7011)
    grain = lattice_noise(width, height, 25, 25, rng)
    strokes = lattice_noise(width, height, 5, 25, rng)
    tooth = lattice_noise(width, height, 10, 10, rng)
    field = normalise(combine([grain, strokes, tooth], [5, 3, 2]))
    count = 197
    # One grey per level, from 40 (heavy wax) to 236 (bare paper); levels
    # go by rank so that every one of them is used.
    levels = [40 + i for i in range(count)]
    order = sorted((v, y, x) for y, row in enumerate(field) for x, v in enumerate(row))
    pixels = [[0] * width for _ in range(height)]
    for rank, (_, y, x) in enumerate(order):
        pixels[y][x] = rank * count // (width * height)
    return width, height, levels, pixels


def code_for(index, chars_per_pixel):
    if chars_per_pixel == 1:
        return CODE_CHARS[index]
    base = len(CODE_CHARS)
    return CODE_CHARS[index // base] + CODE_CHARS[index % base]


def write_xpm(name, width, height, levels, pixels):
    used = sorted({p for row in pixels for p in row})
    remap = {old: new for new, old in enumerate(used)}
    chars = 1 if len(used) <= len(CODE_CHARS) else 2
    colours = [(code_for(remap[old], chars), "#%02X%02X%02X" % ((levels[old],) * 3)) for old in used]
    rows = ["".join(code_for(remap[p], chars) for p in row) for row in pixels]
    make_pictures.write_xpm(os.path.join(OUT, name + ".xpm"), name, width, colours, rows, chars)
    return len(used)


def main():
    os.makedirs(OUT, exist_ok=True)
    for name, make in (("texture1", pastel), ("texture2", crayon)):
        colours = write_xpm(name, *make())
        print("%s: %d colours" % (name, colours))


if __name__ == "__main__":
    main()
