#!/usr/bin/env python3
"""Writes the authored icons of the thumbnail browser as XPM files under
resources/browser/: the two generic file icons of the grid (a dog-eared white
page with a red disc and a blue square, no transparent colour) and the four
16 x 16 icons of the directory tree (closed, open and locked folder, file).

Deterministic: integer arithmetic only, so the same script always gives the
same bytes.  Run from anywhere:
    python3 tools/make_browser_icons.py
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from make_pictures import write_xpm  # noqa: E402

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "resources", "browser")


class Icon:
    def __init__(self, w, h, colours, fill):
        """colours: list of (character, '#RRGGBB' or 'None')."""
        self.w, self.h = w, h
        self.colours = colours
        self.px = [[fill] * w for _ in range(h)]

    def set(self, x, y, c):
        if 0 <= x < self.w and 0 <= y < self.h:
            self.px[y][x] = c

    def rect(self, x0, y0, x1, y1, c):
        for y in range(y0, y1 + 1):
            for x in range(x0, x1 + 1):
                self.set(x, y, c)

    def hline(self, x0, x1, y, c):
        for x in range(x0, x1 + 1):
            self.set(x, y, c)

    def vline(self, x, y0, y1, c):
        for y in range(y0, y1 + 1):
            self.set(x, y, c)

    def disc(self, cx2, cy2, r2, c):
        """A disc whose centre and radius are given in half pixels."""
        for y in range(self.h):
            for x in range(self.w):
                dx, dy = 2 * x + 1 - cx2, 2 * y + 1 - cy2
                if dx * dx + dy * dy <= r2 * r2:
                    self.set(x, y, c)

    def save(self, name):
        write_xpm(os.path.join(OUT, name), name.replace(".xpm", "").replace("-", "_"), self.w, self.colours,
                  ["".join(row) for row in self.px])


def page(icon, x0, y0, x1, y1, ear):
    """A white page outlined in black whose top-right corner is folded."""
    icon.rect(x0, y0, x1, y1, " ")
    icon.hline(x0, x1 - ear, y0, "#")
    icon.vline(x0, y0, y1, "#")
    icon.hline(x0, x1, y1, "#")
    icon.vline(x1, y0 + ear, y1, "#")
    # The cut corner shows the background, the fold a grey triangle.
    for i in range(ear):
        for x in range(x1 - ear + 1 + i, x1 + 1):
            icon.set(x, y0 + i, ".")
        icon.set(x1 - ear + i, y0 + i, "#")
        icon.hline(x1 - ear, x1 - ear + i - 1, y0 + i, "g")
    icon.hline(x1 - ear, x1, y0 + ear, "#")
    icon.vline(x1 - ear, y0, y0 + ear, "#")


def generic32():
    icon = Icon(32, 32, [(".", "#C0C0C0"), ("#", "#000000"), (" ", "#FFFFFF"), ("g", "#808080"),
                         ("r", "#FF0000"), ("b", "#0000FF"), ("m", "#800000"), ("n", "#000080")], ".")
    page(icon, 5, 1, 26, 30, 7)
    icon.disc(27, 31, 11, "r")
    icon.rect(15, 17, 23, 25, "b")
    icon.hline(15, 23, 25, "n")
    icon.vline(23, 17, 25, "n")
    for y in range(icon.h):
        for x in range(icon.w):
            dx, dy = 2 * x + 1 - 27, 2 * y + 1 - 31
            if icon.px[y][x] == "r" and dx * dx + dy * dy > 9 * 9 and (dx > 0 or dy > 0):
                icon.set(x, y, "m")
    icon.save("generic32.xpm")


def generic16():
    icon = Icon(16, 16, [(".", "#C0C0C0"), ("#", "#000000"), (" ", "#FFFFFF"), ("g", "#808080"),
                         ("r", "#FF0000"), ("b", "#0000FF"), ("n", "#000080")], ".")
    page(icon, 2, 0, 13, 15, 4)
    icon.disc(13, 15, 5, "r")
    icon.rect(7, 8, 11, 12, "b")
    icon.hline(7, 11, 12, "n")
    icon.vline(11, 8, 12, "n")
    icon.save("generic16.xpm")


FOLDER = [(".", "None"), ("#", "#000000"), ("y", "#F0C850"), ("l", "#FFE690"), ("d", "#A07800")]


def folder_back(icon):
    icon.rect(1, 3, 6, 4, "y")
    icon.hline(1, 5, 2, "#")
    icon.set(6, 3, "#")
    icon.vline(0, 3, 13, "#")
    icon.hline(6, 14, 4, "#")
    icon.vline(15, 5, 13, "#")
    icon.hline(0, 15, 14, "#")


def closed_folder():
    icon = Icon(16, 16, FOLDER, ".")
    folder_back(icon)
    icon.rect(1, 5, 14, 13, "y")
    icon.hline(1, 14, 5, "l")
    icon.vline(1, 5, 13, "l")
    icon.hline(1, 14, 13, "d")
    return icon


def folder_closed():
    closed_folder().save("folder_closed.xpm")


def folder_open():
    icon = Icon(16, 16, FOLDER, ".")
    folder_back(icon)
    icon.rect(1, 5, 14, 13, "d")
    # The front flap lies open towards the viewer.
    for i, y in enumerate(range(8, 14)):
        icon.hline(2 + i // 2, 15 - (5 - i) // 3, y, "l" if y == 8 else "y")
    icon.hline(2, 15, 7, "#")
    icon.vline(15, 7, 13, "#")
    icon.hline(1, 15, 14, "#")
    icon.save("folder_open.xpm")


def folder_locked():
    icon = closed_folder()
    icon.colours = FOLDER + [("k", "#808080"), ("w", "#FFFFFF")]
    # A padlock in the lower right corner.
    icon.rect(8, 9, 14, 14, "k")
    icon.hline(8, 14, 9, "#")
    icon.hline(8, 14, 15, "#")
    icon.vline(8, 9, 15, "#")
    icon.vline(14, 9, 15, "#")
    icon.vline(9, 5, 8, "#")
    icon.vline(13, 5, 8, "#")
    icon.hline(10, 12, 5, "#")
    icon.set(11, 11, "w")
    icon.set(11, 12, "w")
    icon.save("folder_locked.xpm")


def file_icon():
    icon = Icon(16, 16, [(".", "None"), ("#", "#000000"), (" ", "#FFFFFF"), ("g", "#808080")], ".")
    page(icon, 3, 1, 12, 14, 3)
    for y in (6, 8, 10):
        icon.hline(5, 10, y, "g")
    icon.save("file.xpm")


if __name__ == "__main__":
    os.makedirs(OUT, exist_ok=True)
    generic32()
    generic16()
    folder_closed()
    folder_open()
    folder_locked()
    file_icon()
