#!/usr/bin/env python3
"""Writes the six 8 by 8 thumbs of the levels dialog's multi-thumb slider as
XPM files under resources/pictures/: a triangle that fills the cell, its base
on the bottom row (horizontal track) or on the left column (vertical track),
the rest of the cell white.  The low thumb is solid black, the middle thumb
a black outline filled with grey 0x808080, the high thumb a black outline
filled with white; the base of the outlined thumbs is black.

Deterministic.  Run from anywhere:
    python3 tools/make_slider_thumbs.py
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from make_pictures import write_xpm  # noqa: E402

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "resources", "pictures")

WHITE, BLACK, GREY = ".", "#", "+"


def horizontal(fill):
    """Rows top to bottom; the apex in columns 3 and 4 of row 0."""
    rows = []
    for r in range(8):
        left, right = 3 - r // 2, 4 + r // 2
        row = []
        for c in range(8):
            if c < left or c > right:
                row.append(WHITE)
            elif fill == BLACK or r == 7 or c in (left, right):
                row.append(BLACK)
            else:
                row.append(fill)
        rows.append(row)
    return rows


def vertical(fill):
    """The horizontal thumb turned to point right: base on column 0."""
    h = horizontal(fill)
    return [[h[7 - x][y] for x in range(8)] for y in range(8)]


def save(name, rows):
    write_xpm(os.path.join(OUT, name), name.replace(".xpm", ""), 8,
              [(WHITE, "#FFFFFF"), (BLACK, "#000000"), (GREY, "#808080")], ["".join(row) for row in rows])


for kind, fill in (("low", BLACK), ("middle", GREY), ("high", WHITE)):
    save("thumb_h_%s.xpm" % kind, horizontal(fill))
    save("thumb_v_%s.xpm" % kind, vertical(fill))
