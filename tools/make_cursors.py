#!/usr/bin/env python3
"""Draws the 32 tool cursors as 32x32 monochrome XPM files.

Output: resources/cursors/cursorNN.xpm and foundation/core/cursors.qrc.
Each picture is black strokes on a white body, with a white halo so that it
shows on dark and light images alike. The hot spot of each picture is
written into its XPM header (x_hotspot y_hotspot) and must match the table
in foundation/core/cursors.cpp; a test checks that.

Deterministic: the same script writes the same bytes. Run from anywhere:
    python3 tools/make_cursors.py
"""

import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from make_pictures import write_xpm  # noqa: E402

SIZE = 32
CLEAR, WHITE, BLACK = " ", ".", "#"


class Picture:
    def __init__(self):
        self.px = [[CLEAR] * SIZE for _ in range(SIZE)]

    def set(self, x, y, c=BLACK):
        x, y = int(round(x)), int(round(y))
        if 0 <= x < SIZE and 0 <= y < SIZE:
            self.px[y][x] = c

    def get(self, x, y):
        return self.px[y][x] if 0 <= x < SIZE and 0 <= y < SIZE else None

    def line(self, x0, y0, x1, y1, c=BLACK):
        x0, y0, x1, y1 = (int(round(v)) for v in (x0, y0, x1, y1))
        dx, dy = abs(x1 - x0), -abs(y1 - y0)
        sx, sy = (1 if x0 < x1 else -1), (1 if y0 < y1 else -1)
        err = dx + dy
        while True:
            self.set(x0, y0, c)
            if x0 == x1 and y0 == y1:
                return
            e2 = 2 * err
            if e2 >= dy:
                err += dy
                x0 += sx
            if e2 <= dx:
                err += dx
                y0 += sy

    def fill_polygon(self, pts, c=WHITE):
        # Pixel-centre rule, even-odd.
        for y in range(SIZE):
            cy = y + 0.5
            xs = []
            for i in range(len(pts)):
                (ax, ay), (bx, by) = pts[i], pts[(i + 1) % len(pts)]
                if (ay <= cy < by) or (by <= cy < ay):
                    xs.append(ax + (cy - ay) * (bx - ax) / (by - ay))
            xs.sort()
            for a, b in zip(xs[0::2], xs[1::2]):
                for x in range(SIZE):
                    if a <= x + 0.5 < b:
                        self.set(x, y, c)

    def outline(self, pts, c=BLACK):
        for i in range(len(pts)):
            (ax, ay), (bx, by) = pts[i], pts[(i + 1) % len(pts)]
            self.line(ax, ay, bx, by, c)

    def shape(self, pts, body=WHITE):
        self.fill_polygon(pts, body)
        self.outline(pts)

    def rect(self, x0, y0, x1, y1, body=WHITE):
        """Inclusive corners: outline black, inside body."""
        for y in range(y0, y1 + 1):
            for x in range(x0, x1 + 1):
                edge = x in (x0, x1) or y in (y0, y1)
                self.set(x, y, BLACK if edge else body)

    def disc(self, cx, cy, r, c=BLACK):
        for y in range(SIZE):
            for x in range(SIZE):
                if (x - cx) ** 2 + (y - cy) ** 2 <= r * r + 0.5:
                    self.set(x, y, c)

    def circle(self, cx, cy, r, inside=None):
        for y in range(SIZE):
            for x in range(SIZE):
                d = math.hypot(x - cx, y - cy)
                if abs(d - r) < 0.5:
                    self.set(x, y, BLACK)
                elif inside and d < r:
                    self.set(x, y, inside)

    def arc(self, cx, cy, r, a0, a1, steps=90):
        """Screen angles in degrees, counter-clockwise, 0 to the right."""
        prev = None
        for i in range(steps + 1):
            a = math.radians(a0 + (a1 - a0) * i / steps)
            p = (cx + r * math.cos(a), cy - r * math.sin(a))
            if prev:
                self.line(prev[0], prev[1], p[0], p[1])
            prev = p

    def head(self, x, y, dx, dy, size=3):
        """A filled arrow head with its point at (x, y), pointing along (dx, dy)."""
        n = math.hypot(dx, dy)
        ux, uy = dx / n, dy / n
        bx, by = x - ux * size, y - uy * size
        tip = (x + 0.5 + ux * 0.5, y + 0.5 + uy * 0.5)
        self.fill_polygon([tip, (bx + 0.5 - uy * size, by + 0.5 + ux * size),
                           (bx + 0.5 + uy * size, by + 0.5 - ux * size)], BLACK)
        self.set(x, y)

    def arrow(self, x0, y0, x1, y1, both=True, size=3):
        self.line(x0, y0, x1, y1)
        self.head(x1, y1, x1 - x0, y1 - y0, size)
        if both:
            self.head(x0, y0, x0 - x1, y0 - y1, size)

    def plus(self, cx, cy, r=3):
        self.line(cx - r, cy, cx + r, cy)
        self.line(cx, cy - r, cx, cy + r)

    def minus(self, cx, cy, r=3):
        self.line(cx - r, cy, cx + r, cy)

    def star(self, cx, cy, r=3):
        self.plus(cx, cy, r)
        self.line(cx - r + 1, cy - r + 1, cx + r - 1, cy + r - 1)
        self.line(cx - r + 1, cy + r - 1, cx + r - 1, cy - r + 1)

    def halo(self):
        """White border around every black pixel that touches the clear area."""
        marks = []
        for y in range(SIZE):
            for x in range(SIZE):
                if self.px[y][x] != BLACK:
                    continue
                for dy in (-1, 0, 1):
                    for dx in (-1, 0, 1):
                        if self.get(x + dx, y + dy) == CLEAR:
                            marks.append((x + dx, y + dy))
        for x, y in marks:
            self.set(x, y, WHITE)


def axis(tip, angle=45):
    """Maps (distance along, distance across) from the tip to picture coordinates."""
    tx, ty = tip
    a = math.radians(angle)
    dx, dy = math.cos(a), -math.sin(a)
    nx, ny = -dy, dx

    def at(t, s):
        return (tx + dx * t + nx * s, ty + dy * t + ny * s)

    return at


def tool(p, tip, length, half_width, cone, tip_fill=2, angle=45, stripes=(), flat_tip=0):
    """A pencil-like tool lying at `angle` (screen degrees) from its tip."""
    tx, ty = tip
    at = axis(tip, angle)
    tip_side = [at(0, flat_tip), at(0, -flat_tip)] if flat_tip else [at(0, 0)]
    p.shape(tip_side[-1:] + [at(cone, -half_width), at(length, -half_width), at(length, half_width),
                             at(cone, half_width)] + tip_side[:1])
    p.line(*at(cone, half_width), *at(cone, -half_width))
    for t in stripes:
        p.line(*at(t, half_width), *at(t, -half_width))
    if tip_fill:
        w = max(flat_tip, half_width * tip_fill / cone)
        p.fill_polygon([at(0, 0.01 + flat_tip), at(tip_fill, w), at(tip_fill, -w), at(0, -0.01 - flat_tip)], BLACK)
    p.set(tx, ty)
    return at


def crosshair(p, cx, cy, arm, gap=0, width=1):
    for off in range(width):
        o = off - (width - 1) // 2
        p.line(cx - arm, cy + o, cx - gap - 1, cy + o)
        p.line(cx + gap + 1, cy + o, cx + arm, cy + o)
        p.line(cx + o, cy - arm, cx + o, cy - gap - 1)
        p.line(cx + o, cy + gap + 1, cx + o, cy + arm)
    if gap == 0:
        p.set(cx, cy)


def four_way(p, cx, cy, r=7):
    p.arrow(cx - r, cy, cx + r, cy, size=3)
    p.arrow(cx, cy - r, cx, cy + r, size=3)


# Each entry: hot spot and a drawing function taking the picture and the hot spot.

def crayon(p, hx, hy):
    tool(p, (hx, hy), 17, 3, 4, tip_fill=3, stripes=(8, 14), flat_tip=1)


def pencil(p, hx, hy):
    at = tool(p, (hx, hy), 19, 2.5, 6, tip_fill=2)
    p.line(*at(7, 0), *at(18, 0))


def marker(p, hx, hy):
    tool(p, (hx, hy), 18, 4, 4, tip_fill=4, flat_tip=2, stripes=(11,))


def thin_pen(p, hx, hy):
    tool(p, (hx, hy), 20, 1.5, 5, tip_fill=2, stripes=(16,))


def paint_brush(p, hx, hy):
    at = axis((hx, hy))
    # Bristles: a black teardrop; ferrule; a slim handle.
    p.fill_polygon([at(0, 0), at(3, 2), at(7, 2.5), at(7, -2.5), at(3, -2)], BLACK)
    p.shape([at(7, 2.5), at(11, 2.5), at(11, -2.5), at(7, -2.5)])
    p.line(*at(9, 2.5), *at(9, -2.5))
    p.shape([at(11, 1.5), at(21, 1.5), at(22, 0), at(21, -1.5), at(11, -1.5)])
    p.set(hx, hy)


def eraser(p, hx, hy):
    # A block seen from above-front: top face, front face and a dark side.
    p.shape([(hx, hy), (hx + 12, hy), (hx + 16, hy + 4), (hx + 4, hy + 4)])
    p.shape([(hx, hy), (hx + 4, hy + 4), (hx + 4, hy + 12), (hx, hy + 8)], BLACK)
    p.shape([(hx + 4, hy + 4), (hx + 16, hy + 4), (hx + 16, hy + 12), (hx + 4, hy + 12)])
    p.set(hx, hy)


def thin_cross(p, hx, hy):
    crosshair(p, hx, hy, 8)


def stamp(p, hx, hy):
    p.rect(hx - 7, hy - 3, hx + 7, hy, WHITE)
    p.line(hx - 7, hy, hx + 7, hy)
    p.line(hx - 6, hy - 1, hx + 6, hy - 1)
    p.rect(hx - 2, hy - 9, hx + 2, hy - 3)
    p.circle(hx, hy - 13, 4, WHITE)


def bucket(p, hx, hy):
    # A tilted bucket pouring from its lip down to the drip at the hot spot.
    body = [(hx + 2, hy - 12), (hx + 12, hy - 20), (hx + 20, hy - 10), (hx + 10, hy - 2)]
    p.shape(body)
    p.line(hx + 7, hy - 16, hx + 15, hy - 6)
    p.arc(hx + 11, hy - 13, 9, 60, 150)  # handle
    p.line(hx + 2, hy - 12, hx, hy - 6)
    p.line(hx + 1, hy - 12, hx - 1, hy - 6)
    p.fill_polygon([(hx - 0.5, hy - 5), (hx + 1.5, hy - 2), (hx + 1.5, hy - 1), (hx + 0.5, hy + 0.9),
                    (hx - 0.5, hy + 0.9), (hx - 1.5, hy - 1), (hx - 1.5, hy - 2)], BLACK)
    p.set(hx, hy)


def eyedropper(p, hx, hy):
    at = axis((hx, hy))
    p.shape([at(0, 0.5), at(3, 1.5), at(13, 1.5), at(13, -1.5), at(3, -1.5), at(0, -0.5)])
    p.line(*at(0, 0), *at(6, 0))
    p.shape([at(13, 3), at(15, 3), at(15, -3), at(13, -3)], BLACK)
    cx, cy = at(19, 0)
    p.disc(cx, cy, 3.2)
    p.set(hx, hy)


def magnifier(p, hx, hy):
    p.circle(hx, hy, 5, WHITE)
    p.circle(hx, hy, 4)
    p.shape([(hx + 4, hy + 6), (hx + 6, hy + 4), (hx + 14, hy + 12), (hx + 12, hy + 14)], BLACK)
    p.set(hx, hy, WHITE)


def selection(arrow_kind, extra=None):
    def draw(p, hx, hy):
        crosshair(p, hx, hy, 5)
        # The selection blob: a dotted marquee.
        for x in range(hx + 6, hx + 17):
            if x % 2 == 0:
                p.set(x, hy + 6)
                p.set(x, hy + 14)
        for y in range(hy + 6, hy + 15):
            if y % 2 == 0:
                p.set(hx + 6, y)
                p.set(hx + 16, y)
        cx, cy = hx + 15, hy + 16
        if arrow_kind == "h":
            p.arrow(cx - 7, cy, cx + 7, cy)
        elif arrow_kind == "v":
            p.arrow(cx, cy - 7, cx, cy + 7)
        elif arrow_kind == "rise":
            p.arrow(cx - 5, cy + 5, cx + 5, cy - 5)
        elif arrow_kind == "fall":
            p.arrow(cx - 5, cy - 5, cx + 5, cy + 5)
        else:
            four_way(p, cx, cy)
        if extra:
            extra(p, hx - 4, hy + 16)
    return draw


def open_cross(extra=None):
    def draw(p, hx, hy):
        crosshair(p, hx, hy, 8, gap=2, width=1)
        p.set(hx, hy)
        if extra:
            extra(p, hx + 12, hy + 12)
    return draw


def four_way_arrow(with_plus):
    def draw(p, hx, hy):
        four_way(p, hx, hy, 8)
        if with_plus:
            p.plus(hx + 12, hy + 12)
    return draw


def finger(p, x, top, bottom, w=3):
    p.shape([(x, bottom), (x, top + 1), (x + 1, top), (x + w - 1, top), (x + w, top + 1), (x + w, bottom)])


def open_hand(p, hx, hy):
    # Four fingers up, the thumb to the left, the palm below.
    tops = [hy - 6, hy - 8, hy - 7, hy - 4]
    palm = [(hx - 5, hy + 1), (hx + 11, hy + 1), (hx + 11, hy + 9), (hx + 8, hy + 14), (hx - 2, hy + 14),
            (hx - 5, hy + 9)]
    p.shape([(hx - 5, hy + 6), (hx - 9, hy + 1), (hx - 9, hy - 1), (hx - 7, hy - 1), (hx - 3, hy + 3)])
    for i, top in enumerate(tops):
        finger(p, hx - 5 + 4 * i, top, hy + 3)
    p.shape(palm)
    for i in range(1, 4):
        p.set(hx - 5 + 4 * i, hy + 1, WHITE)
        p.set(hx - 5 + 4 * i, hy + 2, BLACK)
    p.set(hx, hy, WHITE)


def gripping_hand(p, hx, hy):
    # A bar across, the fist closed round it from below.
    p.rect(hx - 10, hy - 2, hx + 13, hy + 2)
    p.shape([(hx - 5, hy + 1), (hx + 9, hy + 1), (hx + 10, hy + 10), (hx + 7, hy + 14), (hx - 3, hy + 14),
             (hx - 6, hy + 8)])
    for i in range(4):
        x = hx - 4 + 3 * i
        p.shape([(x, hy + 4), (x, hy - 3), (x + 1, hy - 4), (x + 2, hy - 3), (x + 3, hy - 3), (x + 3, hy + 4)])
    p.line(hx - 6, hy + 8, hx - 3, hy + 4)
    p.set(hx, hy, WHITE)


def curved_arrow(p, hx, hy):
    cx, cy, r = hx + 6, hy + 6, 8.5
    p.arc(cx, cy, r, 190, 0)  # from lower left, over the top, to the right
    p.arc(cx, cy, r - 1, 190, 0)
    p.head(cx + r, cy + 4, 0, 1, 4)
    p.set(hx, hy)


def split_bar(horizontal_arrow):
    def draw(p, hx, hy):
        if horizontal_arrow:
            p.rect(hx - 1, hy - 9, hx + 1, hy + 9)
            p.arrow(hx - 8, hy, hx + 8, hy, size=3)
        else:
            p.rect(hx - 9, hy - 1, hx + 9, hy + 1)
            p.arrow(hx, hy - 8, hx, hy + 8, size=3)
        p.set(hx, hy)
    return draw


CURSORS = [
    ((7, 17), crayon),
    ((6, 18), pencil),
    ((6, 18), marker),
    ((7, 18), thin_pen),
    ((2, 17), paint_brush),
    ((9, 6), eraser),
    ((8, 8), thin_cross),
    ((10, 18), stamp),
    ((8, 22), bucket),
    ((2, 16), eyedropper),
    ((5, 5), magnifier),
    ((8, 8), selection("h")),
    ((8, 8), selection("v")),
    ((8, 8), selection("rise")),
    ((8, 8), selection("fall")),
    ((8, 8), selection("four")),
    ((8, 8), selection("h", Picture.plus)),
    ((8, 8), selection("v", Picture.plus)),
    ((8, 8), selection("rise", Picture.plus)),
    ((8, 8), selection("fall", Picture.plus)),
    ((8, 8), selection("four", Picture.plus)),
    ((8, 8), open_cross()),
    ((8, 8), open_cross(Picture.plus)),
    ((8, 8), open_cross(Picture.minus)),
    ((8, 9), four_way_arrow(True)),
    ((10, 7), gripping_hand),
    ((9, 8), open_hand),
    ((8, 9), four_way_arrow(False)),
    ((8, 8), curved_arrow),
    ((8, 8), open_cross(Picture.star)),
    ((8, 8), split_bar(True)),
    ((8, 8), split_bar(False)),
]


def main():
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    out_dir = os.path.join(root, "resources", "cursors")
    os.makedirs(out_dir, exist_ok=True)
    names = []
    for i, (hot, draw) in enumerate(CURSORS):
        p = Picture()
        draw(p, *hot)
        p.halo()
        name = "cursor%02d" % i
        write_xpm(os.path.join(out_dir, name + ".xpm"), name, SIZE,
                  [(CLEAR, "None"), (WHITE, "#FFFFFF"), (BLACK, "#000000")], ["".join(row) for row in p.px], hot=hot)
        names.append(name + ".xpm")
    qrc = ["<!-- Written by tools/make_cursors.py -->", "<RCC>", '  <qresource prefix="/cursors">']
    qrc += ['    <file alias="%s">../../resources/cursors/%s</file>' % (n, n) for n in names]
    qrc += ["  </qresource>", "</RCC>"]
    with open(os.path.join(root, "foundation", "core", "cursors.qrc"), "w", newline="\n") as f:
        f.write("\n".join(qrc) + "\n")


if __name__ == "__main__":
    main()
