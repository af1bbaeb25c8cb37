#!/usr/bin/env python3
"""Draws the small pictures of the mini slider and the icon list as PNG files
under resources/pictures/controls/, and writes controls/controls.qrc.

The toolkit of old drew these with AND and OR raster operations; here each is
composed already: the pixels that would draw are opaque, the rest transparent,
so they look the same on any background.

Deterministic (PNG writer of make_pictures.py). Run from anywhere:
    python3 tools/make_controls.py
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from make_pictures import Picture, write_qrc  # noqa: E402  (the shared PNG writer)

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")
SUBDIR = "controls"

COLOURS = {
    "#": (0, 0, 0),
    "W": (255, 255, 255),
    "S": (192, 192, 192),
    "G": (128, 128, 128),
}


def from_rows(rows, name):
    p = Picture(len(rows[0]), len(rows))
    for y, row in enumerate(rows):
        for x, ch in enumerate(row):
            if ch in COLOURS:
                p.set(x, y, COLOURS[ch])
    p.save(os.path.join(SUBDIR, name))
    return name


def mirrored(rows):
    return [row[::-1] for row in rows]


# 5 by 5 arrows of the slider's step buttons.
SLIDER_LEFT = [
    "...#.",
    "..##.",
    ".###.",
    "..##.",
    "...#.",
]

# The 6 by 6 thumb: a five-pixel-wide marker pointing up, outlined in black
# and shaded white, silver and grey inside.
SLIDER_THUMB = [
    "..#...",
    ".#W#..",
    "#WWS#.",
    "#WSG#.",
    "#####.",
    "......",
]

# 5 by 5 arrows of the icon list's scroll bar.
LIST_UP = [
    ".....",
    "..#..",
    ".###.",
    "#####",
    ".....",
]


def main():
    os.makedirs(os.path.join(ROOT, "resources", "pictures", SUBDIR), exist_ok=True)
    names = [
        from_rows(SLIDER_LEFT, "slider_left.png"),
        from_rows(mirrored(SLIDER_LEFT), "slider_right.png"),
        from_rows(SLIDER_THUMB, "slider_thumb.png"),
        from_rows(LIST_UP, "list_up.png"),
        from_rows(LIST_UP[::-1], "list_down.png"),
    ]
    write_qrc(os.path.join(ROOT, "controls", "controls.qrc"), "make_controls.py", "controls", SUBDIR, names)


if __name__ == "__main__":
    main()
