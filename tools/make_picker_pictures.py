#!/usr/bin/env python3
"""Writes the colour picker's swap picture under resources/pictures/.

The picture is drawn over the swatch column: black pixels draw, all others
are transparent.  Deterministic, like make_pictures.py whose PNG writer it
uses.  Run from anywhere:
    python3 tools/make_picker_pictures.py
"""
import os
import sys

sys.dont_write_bytecode = True
from make_pictures import OUT, Picture  # noqa: E402

BLACK = (0, 0, 0)

# A bent arrow with a head at each end: up towards the foreground swatch,
# right towards the background swatch.
SWAP = [
    ".#......",
    "###.....",
    ".#......",
    ".#......",
    ".#......",
    ".#....#.",
    ".#######",
    "......#.",
]


def swap():
    p = Picture(8, 8)
    for y, row in enumerate(SWAP):
        for x, cell in enumerate(row):
            if cell == "#":
                p.set(x, y, BLACK)
    p.save("picker_swap.png")


def main():
    os.makedirs(OUT, exist_ok=True)
    swap()


if __name__ == "__main__":
    main()
