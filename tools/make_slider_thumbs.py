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
    var = name.replace(".xpm", "")
    lines = ["/* XPM */", "static const char *%s[] = {" % var, '"8 8 3 1",',
             '"%s c #FFFFFF",' % WHITE, '"%s c #000000",' % BLACK, '"%s c #808080",' % GREY]
    for i, row in enumerate(rows):
        lines.append('"%s"%s' % ("".join(row), "," if i < 7 else ""))
    lines.append("};")
    with open(os.path.join(OUT, name), "w", newline="\n") as f:
        f.write("\n".join(lines) + "\n")


for kind, fill in (("low", BLACK), ("middle", GREY), ("high", WHITE)):
    save("thumb_h_%s.xpm" % kind, horizontal(fill))
    save("thumb_v_%s.xpm" % kind, vertical(fill))
