#!/usr/bin/env python3
"""Writes the tool-bar pictures of the image window (20 by 19 pixels) as PNG
files under resources/pictures/view/.

Deterministic, like make_pictures.py, whose Picture class it draws with.
Run from anywhere:
    python3 tools/make_view_pictures.py
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import make_pictures  # noqa: E402
from make_pictures import Picture  # noqa: E402

make_pictures.OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "resources", "pictures", "view")

INK = (0, 0, 0)
WHITE = (255, 255, 255)
PAPER = (250, 250, 240)
BLUE = (60, 110, 200)
RED = (200, 50, 50)
GREEN = (50, 150, 80)
GOLD = (230, 180, 40)
GREY = (150, 150, 150)


def line(p, x0, y0, x1, y1, c):
    """A straight line between two points, inclusive (integer steps)."""
    n = max(abs(x1 - x0), abs(y1 - y0), 1)
    for i in range(n + 1):
        p.set(x0 + (x1 - x0) * i // n, y0 + (y1 - y0) * i // n, c)


def arrow(p, x0, y0, x1, y1, c):
    """A line with a three-pixel head at its end."""
    line(p, x0, y0, x1, y1, c)
    dx = (x1 > x0) - (x1 < x0)
    dy = (y1 > y0) - (y1 < y0)
    for i in range(1, 4):
        if dx:
            p.set(x1 - dx * i, y1 - i, c)
            p.set(x1 - dx * i, y1 + i, c)
        else:
            p.set(x1 - i, y1 - dy * i, c)
            p.set(x1 + i, y1 - dy * i, c)


def dotted_frame(p, x0, y0, x1, y1, c):
    for x in range(x0, x1 + 1):
        if (x - x0) % 2 == 0:
            p.set(x, y0, c)
            p.set(x, y1, c)
    for y in range(y0, y1 + 1):
        if (y - y0) % 2 == 0:
            p.set(x0, y, c)
            p.set(x1, y, c)


def page(p):
    p.rect(4, 1, 15, 17, PAPER)
    p.frame(4, 1, 15, 17, INK)


def triangle_shape(p, left, colour):
    """The half-picture the flips and turns move: a triangle on a base line."""
    for i in range(7):
        if left:
            line(p, 3, 15 - i, 3 + i, 15 - i, colour)
        else:
            line(p, 16 - i, 15 - i, 16, 15 - i, colour)


def draw_all():
    pictures = {}

    def add(name):
        p = Picture(20, 19)
        pictures[name] = p
        return p

    p = add("select_all")
    dotted_frame(p, 2, 2, 17, 16, INK)
    p.rect(5, 5, 14, 13, BLUE)
    p = add("select_reverse")
    p.rect(2, 2, 17, 16, BLUE)
    p.rect(6, 6, 13, 12, WHITE)
    dotted_frame(p, 6, 6, 13, 12, INK)
    p = add("select_free")
    dotted_frame(p, 2, 2, 17, 16, GREY)
    line(p, 4, 4, 15, 14, RED)
    line(p, 4, 14, 15, 4, RED)
    p = add("image_hflip")
    triangle_shape(p, True, BLUE)
    triangle_shape(p, False, GREY)
    line(p, 9, 1, 9, 17, INK)
    p = add("image_vflip")
    for i in range(6):
        line(p, 4 + i, 2 + i, 15 - i, 2 + i, GREY)
        line(p, 4 + i, 16 - i, 15 - i, 16 - i, BLUE)
    line(p, 2, 9, 17, 9, INK)
    p = add("image_rotate90")
    p.rect(3, 8, 11, 16, BLUE)
    arrow(p, 7, 5, 14, 5, INK)
    line(p, 14, 5, 14, 10, INK)
    p = add("image_rotate90c")
    p.rect(8, 8, 16, 16, BLUE)
    arrow(p, 12, 5, 5, 5, INK)
    line(p, 5, 5, 5, 10, INK)
    p = add("image_mirror")
    triangle_shape(p, True, BLUE)
    for i in range(7):
        line(p, 16 - i, 3 + i, 16, 3 + i, GREY)
    p = add("file_new")
    page(p)
    p.rect(12, 1, 15, 4, (0, 0, 0, 0))
    line(p, 12, 1, 15, 4, INK)
    p = add("file_open")
    p.rect(2, 5, 17, 16, GOLD)
    p.frame(2, 5, 17, 16, INK)
    p.rect(2, 3, 8, 5, GOLD)
    p.frame(2, 3, 8, 5, INK)
    p = add("file_save")
    p.rect(2, 1, 17, 17, BLUE)
    p.frame(2, 1, 17, 17, INK)
    p.rect(5, 2, 14, 7, WHITE)
    p.rect(5, 11, 14, 16, (200, 200, 200))
    p = add("edit_copy")
    for ox, oy in ((7, 1), (2, 5)):
        p.rect(ox, oy, ox + 10, oy + 12, PAPER)
        p.frame(ox, oy, ox + 10, oy + 12, INK)
    p = add("edit_paste")
    p.rect(3, 3, 14, 17, GOLD)
    p.frame(3, 3, 14, 17, INK)
    p.rect(8, 7, 17, 17, PAPER)
    p.frame(8, 7, 17, 17, INK)
    p.rect(6, 1, 11, 4, GREY)
    p = add("edit_delete")
    line(p, 4, 3, 15, 15, RED)
    line(p, 5, 3, 16, 15, RED)
    line(p, 15, 3, 4, 15, RED)
    line(p, 16, 3, 5, 15, RED)
    p = add("edit_undo")
    arrow(p, 15, 8, 4, 8, INK)
    line(p, 15, 8, 15, 14, INK)
    line(p, 15, 14, 9, 14, INK)
    p = add("file_print_preview")
    page(p)
    p.frame(8, 8, 14, 14, BLUE)
    line(p, 14, 14, 18, 18, BLUE)
    p = add("file_print")
    p.rect(5, 1, 14, 7, PAPER)
    p.frame(5, 1, 14, 7, INK)
    p.rect(2, 7, 17, 14, GREY)
    p.frame(2, 7, 17, 14, INK)
    p.rect(5, 12, 14, 17, PAPER)
    p.frame(5, 12, 14, 17, INK)
    p = add("app_help")
    for y, row in enumerate(["01110", "10001", "00001", "00010", "00100", "00100", "00000", "00100"]):
        for x, bit in enumerate(row):
            if bit == "1":
                p.rect(5 + 2 * x, 1 + 2 * y, 6 + 2 * x, 2 + 2 * y, BLUE)
    p = add("frame_before")
    arrow(p, 15, 9, 3, 9, INK)
    p = add("frame_next")
    arrow(p, 3, 9, 15, 9, INK)
    p = add("frame_add")
    p.rect(2, 4, 11, 15, PAPER)
    p.frame(2, 4, 11, 15, INK)
    line(p, 15, 5, 15, 13, GREEN)
    line(p, 11, 9, 19, 9, GREEN)
    p = add("frame_delete")
    p.rect(2, 4, 11, 15, PAPER)
    p.frame(2, 4, 11, 15, INK)
    line(p, 12, 9, 19, 9, RED)
    p = add("frame_movebwd")
    p.rect(9, 4, 17, 15, PAPER)
    p.frame(9, 4, 17, 15, INK)
    arrow(p, 8, 9, 1, 9, BLUE)
    p = add("frame_movefwd")
    p.rect(2, 4, 10, 15, PAPER)
    p.frame(2, 4, 10, 15, INK)
    arrow(p, 11, 9, 18, 9, BLUE)
    p = add("frame_property")
    p.rect(2, 2, 17, 16, PAPER)
    p.frame(2, 2, 17, 16, INK)
    for y in (6, 9, 12):
        line(p, 5, y, 14, y, GREY)
    return pictures


def main():
    os.makedirs(make_pictures.OUT, exist_ok=True)
    for name, picture in sorted(draw_all().items()):
        picture.save(name + ".png")


if __name__ == "__main__":
    main()
