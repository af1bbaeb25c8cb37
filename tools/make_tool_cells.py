#!/usr/bin/env python3
"""Draws the cells of the tool, frame and channel cabinets as PNG files under
resources/pictures/tools/, and writes editor/cabinets/toolcells.qrc.

  tool_<id>.png, tool_<id>_on.png   26 by 26: tools, selection kinds, brush
                                     kinds, zoom commands and fill kinds; the
                                     "_on" picture is shown while selected
  shape_<id>.png                     20 by 20: the four edge profiles and the
                                     twenty brush textures (drawn from the
                                     engine's own texture data)
  frame_<id>.png                     20 by 20 frame commands on pure red, the
                                     colour the cells take as transparent
  channel_eye.png, channel_brush.png 16 by 16 masks: opaque where the channel
                                     list paints its colour

Deterministic (PNG writer of make_pictures.py). Run from anywhere:
    python3 tools/make_tool_cells.py
"""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from make_pictures import Picture, write_qrc  # noqa: E402  (the shared PNG writer)

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")
SUBDIR = "tools"
TEXTURES = os.path.join(ROOT, "resources", "textures", "tip_textures.inc")

BLACK = (0, 0, 0)
WHITE = (255, 255, 255)
GREY = (128, 128, 128)
SILVER = (192, 192, 192)
DARK = (64, 64, 64)
RED = (255, 0, 0)
BROWN = (150, 90, 40)
BLUE = (40, 80, 200)
SKY = (110, 160, 230)
YELLOW = (240, 210, 40)
GREEN = (40, 160, 70)
PINK = (240, 160, 180)
SELECTED_BACK = (205, 222, 246)


class Canvas(Picture):
    """A Picture with the few strokes the cells need."""

    def line(self, x0, y0, x1, y1, c, width=1):
        n = max(abs(x1 - x0), abs(y1 - y0), 1)
        for i in range(n + 1):
            x = x0 + (x1 - x0) * i / n
            y = y0 + (y1 - y0) * i / n
            for dy in range(width):
                for dx in range(width):
                    self.set(int(round(x)) + dx - width // 2, int(round(y)) + dy - width // 2, c)

    def polyline(self, pts, c, width=1):
        for a, b in zip(pts, pts[1:]):
            self.line(a[0], a[1], b[0], b[1], c, width)

    def dashed(self, pts, closed=True):
        """Black and white dashes along the path: a selection outline."""
        path = pts + [pts[0]] if closed else pts
        step = 0
        for (x0, y0), (x1, y1) in zip(path, path[1:]):
            n = max(abs(x1 - x0), abs(y1 - y0), 1)
            for i in range(n):
                x = int(round(x0 + (x1 - x0) * i / n))
                y = int(round(y0 + (y1 - y0) * i / n))
                self.set(x, y, BLACK if (step // 2) % 2 == 0 else WHITE)
                step += 1

    def disc(self, cx, cy, r, c):
        for y in range(self.h):
            for x in range(self.w):
                if (x - cx) ** 2 + (y - cy) ** 2 <= r * r:
                    self.set(x, y, c)

    def ring(self, cx, cy, r, c, width=1):
        for y in range(self.h):
            for x in range(self.w):
                d = math.sqrt((x - cx) ** 2 + (y - cy) ** 2)
                if r - width < d <= r:
                    self.set(x, y, c)

    def polygon(self, pts, c):
        for y in range(self.h):
            cy = y + 0.5
            xs = []
            for i in range(len(pts)):
                (ax, ay), (bx, by) = pts[i], pts[(i + 1) % len(pts)]
                if (ay <= cy < by) or (by <= cy < ay):
                    xs.append(ax + (cy - ay) * (bx - ax) / (by - ay))
            xs.sort()
            for a, b in zip(xs[0::2], xs[1::2]):
                for x in range(self.w):
                    if a <= x + 0.5 < b:
                        self.set(x, y, c)

    def glyphs(self, text, x, y, c, scale=1):
        for ch in text:
            for gy, row in enumerate(FONT[ch]):
                for gx, bit in enumerate(row):
                    if bit == "1":
                        self.rect(x + gx * scale, y + gy * scale, x + gx * scale + scale - 1,
                                  y + gy * scale + scale - 1, c)
            x += (len(FONT[ch][0]) + 1) * scale


FONT = {
    "A": ["01110", "10001", "10001", "11111", "10001", "10001", "10001"],
    "T": ["11111", "00100", "00100", "00100", "00100", "00100", "00100"],
    "1": ["010", "110", "010", "010", "010", "010", "111"],
    ":": ["0", "1", "0", "0", "0", "1", "0"],
    "+": ["000", "010", "111", "010", "000"],
    "-": ["000", "000", "111", "000", "000"],
}


def save(p, name):
    p.save(os.path.join(SUBDIR, name))
    return name


def cell_pair(ident, draw, names):
    """The normal picture on a clear ground, the selected one on a pale one."""
    for suffix, ground in (("", None), ("_on", SELECTED_BACK)):
        p = Canvas(26, 26)
        if ground:
            p.rect(1, 1, 24, 24, ground)
        draw(p)
        names.append(save(p, "tool_%d%s.png" % (ident, suffix)))


def magnifier(p, sign=None):
    p.ring(10, 10, 7, BLACK, 2)
    p.disc(10, 10, 5, (225, 240, 255))
    p.line(15, 15, 22, 22, BROWN, 3)
    if sign:
        p.glyphs(sign, 9, 8, BLACK)


# ---- tools 600..606, 834 ----

def tool_select(p):
    p.dashed([(4, 5), (21, 5), (21, 20), (4, 20)])


def tool_brush(p):
    p.line(21, 3, 12, 12, BROWN, 3)
    p.line(12, 12, 9, 15, SILVER, 3)
    p.polygon([(6, 14), (10, 18), (6, 22), (3, 23), (4, 19)], BLACK)


def tool_text(p):
    p.glyphs("A", 6, 5, BLACK, 3)


def tool_bucket(p):
    p.polygon([(5, 10), (14, 4), (21, 13), (12, 19)], SILVER)
    p.polyline([(5, 10), (14, 4), (21, 13), (12, 19), (5, 10)], BLACK)
    p.polygon([(5, 10), (12, 19), (8, 21), (3, 14)], BLUE)
    p.disc(4, 21, 2, BLUE)


def tool_hand(p):
    p.polygon([(7, 13), (7, 6), (9, 6), (9, 12), (10, 4), (12, 4), (12, 12), (13, 4), (15, 4), (15, 12),
               (16, 6), (18, 6), (18, 16), (21, 12), (22, 14), (17, 22), (9, 22), (5, 16)], (245, 215, 180))
    p.polyline([(7, 13), (7, 6), (9, 6), (9, 12), (10, 4), (12, 4), (12, 12), (13, 4), (15, 4), (15, 12),
                (16, 6), (18, 6), (18, 16), (21, 12), (22, 14), (17, 22), (9, 22), (5, 16), (7, 13)], BLACK)


def tool_spoid(p):
    p.line(20, 5, 16, 9, BLACK, 4)
    p.line(15, 10, 6, 19, GREY, 2)
    p.line(6, 19, 4, 21, BLUE, 2)


def tool_zoom(p):
    magnifier(p)


def tool_polyline(p):
    pts = [(3, 20), (9, 6), (15, 17), (22, 5)]
    p.polyline(pts, BLACK, 2)
    for x, y in pts:
        p.rect(x - 1, y - 1, x + 1, y + 1, RED)


# ---- selection kinds 650..655 ----

def sel_freehand(p):
    pts = [(5, 12), (8, 5), (14, 6), (20, 4), (21, 12), (17, 20), (9, 21), (4, 17)]
    p.dashed(pts)


def sel_ellipse(p):
    pts = [(int(round(13 + 9 * math.cos(a * math.pi / 16))), int(round(13 + 7 * math.sin(a * math.pi / 16))))
           for a in range(32)]
    p.dashed(pts)


def sel_wizard(p):
    p.line(4, 22, 16, 10, BLACK, 2)
    for a in range(8):
        r = 5 if a % 2 == 0 else 2
        p.line(19, 7, 19 + int(round(r * math.cos(a * math.pi / 4))), 7 + int(round(r * math.sin(a * math.pi / 4))),
               YELLOW)
    p.set(19, 7, RED)


def sel_polygon(p):
    p.dashed([(4, 20), (8, 5), (20, 8), (22, 19), (13, 14)])


def sel_lasso(p):
    pts = [(int(round(14 + 8 * math.cos(a * math.pi / 12))), int(round(9 + 5 * math.sin(a * math.pi / 12))))
           for a in range(24)]
    p.polyline(pts + [pts[0]], BROWN)
    p.polyline([(8, 13), (6, 17), (8, 20), (5, 23)], BROWN)


# ---- brush kinds 700..714: a sample of each brush's stroke ----

def wave(x):
    return 13 + int(round(5 * math.sin((x - 3) * math.pi / 10)))


def stroke(p, colour, width):
    for x in range(3, 23):
        p.line(x, wave(x), x + 1, wave(x + 1), colour, width)


def brush_pen(p):
    stroke(p, BLACK, 1)


def brush_eraser(p):
    p.polygon([(4, 16), (14, 6), (22, 12), (12, 22)], PINK)
    p.polyline([(4, 16), (14, 6), (22, 12), (12, 22), (4, 16)], BLACK)
    p.line(8, 12, 17, 19, BLACK)


def brush_brush(p):
    for x in range(3, 23):
        p.line(x, wave(x), x, wave(x), BLACK, 1 + (x - 3) * 4 // 20)


def brush_marker(p):
    stroke(p, YELLOW, 5)


def brush_pastel(p):
    stroke(p, (200, 90, 160), 4)
    for x in range(3, 23):
        if (x * 7) % 3 == 0:
            p.set(x, wave(x) - 1, WHITE)


def brush_crayon(p):
    stroke(p, (230, 110, 30), 4)
    for x in range(3, 23, 2):
        p.set(x, wave(x) + 1, WHITE)
        p.set(x + 1, wave(x + 1) - 1, WHITE)


def brush_spray(p):
    for i in range(60):
        a = (i * 137) % 360 * math.pi / 180
        r = (i * 53) % 9
        p.set(int(13 + r * math.cos(a)), int(13 + r * math.sin(a)), BLACK)


def brush_airbrush(p):
    for y in range(26):
        for x in range(26):
            d = math.sqrt((x - 13) ** 2 + (y - 13) ** 2)
            if d < 10:
                v = int(80 + 175 * d / 10)
                p.set(x, y, (v, v, 255))


def brush_blur(p):
    for y in range(6, 20):
        for x in range(3, 23):
            v = 255 - int(200 * max(0.0, 1 - abs(y - 13) / 7.0))
            p.set(x, y, (v, v, v))


def brush_burn(p):
    p.disc(13, 13, 9, (60, 40, 20))
    p.disc(10, 10, 3, (110, 80, 50))


def brush_dodge(p):
    p.disc(13, 10, 7, (250, 240, 200))
    p.ring(13, 10, 7, BLACK)
    p.line(13, 17, 13, 23, BLACK, 2)


def brush_saturate(p):
    for i, c in enumerate(((255, 0, 0), (0, 200, 0), (0, 0, 255))):
        p.rect(4 + 6 * i, 5, 9 + 6 * i, 21, c)


def brush_desaturate(p):
    for i, v in enumerate((90, 140, 190)):
        p.rect(4 + 6 * i, 5, 9 + 6 * i, 21, (v, v, v))


def brush_water(p):
    p.polygon([(13, 3), (19, 14), (18, 19), (13, 22), (8, 19), (7, 14)], SKY)
    p.polyline([(13, 3), (19, 14), (18, 19), (13, 22), (8, 19), (7, 14), (13, 3)], BLUE)


def brush_smudge(p):
    stroke(p, GREY, 4)
    p.polygon([(14, 4), (20, 10), (17, 13), (11, 7)], (245, 215, 180))
    p.polyline([(14, 4), (20, 10), (17, 13), (11, 7), (14, 4)], BLACK)


# ---- zoom commands 750..754 ----

def zoom_real(p):
    p.rect(6, 3, 19, 22, WHITE)
    p.frame(6, 3, 19, 22, BLACK)
    for y in (7, 10, 13, 16):
        p.line(9, y, 16, y, GREY)


def zoom_fit(p):
    p.frame(3, 3, 22, 22, BLACK)
    for (x0, y0, dx, dy) in ((5, 5, 1, 1), (20, 5, -1, 1), (5, 20, 1, -1), (20, 20, -1, -1)):
        p.line(x0, y0, x0 + 5 * dx, y0 + 5 * dy, BLUE, 2)


def zoom_real_size(p):
    p.glyphs("1", 5, 8, BLACK, 2)
    p.glyphs(":", 12, 8, BLACK, 2)
    p.glyphs("1", 16, 8, BLACK, 2)


# ---- fill kinds 800..805 ----

def gradient(p, shade):
    for y in range(4, 22):
        for x in range(4, 22):
            t = max(0.0, min(1.0, shade(x - 12.5, y - 12.5)))
            p.set(x, y, (int(40 + 200 * t), int(80 + 150 * t), int(200 + 50 * t)))
    p.frame(3, 3, 22, 22, BLACK)


def fill_solid(p):
    p.rect(4, 4, 21, 21, BLUE)
    p.frame(3, 3, 22, 22, BLACK)


def fill_spiral(p):
    def shade(dx, dy):
        a = math.atan2(dy, dx) / (2 * math.pi) + 0.5
        return (a + math.sqrt(dx * dx + dy * dy) / 6.0) % 1.0
    gradient(p, shade)


def fill_radial(p):
    gradient(p, lambda dx, dy: math.atan2(dy, dx) / (2 * math.pi) + 0.5)


# ---- brush shapes 890..913 ----

def shape_profile(kind):
    p = Canvas(20, 20, WHITE + (255,))
    for y in range(20):
        for x in range(20):
            d = math.sqrt((x - 9.5) ** 2 + (y - 9.5) ** 2) / 8.0
            if d >= 1:
                continue
            if kind == 0:
                ink = 1.0
            elif kind == 1:
                ink = 1 - d
            elif kind == 2:
                ink = math.sqrt(1 - d * d)
            else:
                ink = 0.5 + 0.5 * math.cos(d * math.pi)
            v = int(round(255 - 255 * ink))
            p.set(x, y, (v, v, v))
    return p


def read_textures():
    with open(TEXTURES) as f:
        text = "".join(line for line in f if not line.startswith("//"))
    values = [int(v) for v in text.replace("\n", "").split(",") if v.strip()]
    return [values[i * 3600:(i + 1) * 3600] for i in range(20)]


def shape_texture(data):
    """The 60 by 60 texture brought down to 20 by 20, three by three averaged."""
    p = Canvas(20, 20, WHITE + (255,))
    for y in range(20):
        for x in range(20):
            s = sum(data[(3 * y + j) * 60 + 3 * x + i] for j in range(3) for i in range(3))
            v = s // 9
            p.set(x, y, (v, v, v))
    return p


# ---- frame commands 960..964 on red, and the channel masks ----

def frame_strip(p, x0, x1):
    p.rect(x0, 5, x1, 14, WHITE)
    p.frame(x0, 5, x1, 14, BLACK)
    for x in range(x0 + 1, x1, 3):
        p.set(x, 6, BLACK)
        p.set(x, 13, BLACK)


def frame_add(p):
    frame_strip(p, 2, 13)
    p.rect(12, 9, 18, 11, GREEN)
    p.rect(14, 7, 16, 13, GREEN)


def frame_delete(p):
    frame_strip(p, 2, 13)
    p.line(12, 7, 18, 13, (200, 0, 0), 2)
    p.line(18, 7, 12, 13, (200, 0, 0), 2)


def frame_arrow(p, left):
    frame_strip(p, 3, 16)
    y = 10
    tip, tail = (2, 17) if left else (17, 2)
    p.line(tail, y, tip, y, BLUE, 2)
    d = 1 if left else -1
    for i in range(4):
        p.line(tip + d * i, y - i, tip + d * i, y + i, BLUE)


def frame_property(p):
    p.rect(4, 2, 15, 17, WHITE)
    p.frame(4, 2, 15, 17, BLACK)
    for y in (5, 8, 11, 14):
        p.line(6, y, 13, y, GREY)


def mask(rows, name):
    p = Canvas(16, 16)
    for y, row in enumerate(rows):
        for x, ch in enumerate(row):
            if ch == "#":
                p.set(x, y, BLACK)
    return save(p, name)


EYE = [
    "................",
    "................",
    "................",
    "................",
    ".....######.....",
    "...##......##...",
    "..#....##....#..",
    ".#....####....#.",
    ".#....####....#.",
    "..#....##....#..",
    "...##......##...",
    ".....######.....",
    "................",
    "................",
    "................",
    "................",
]

BRUSH = [
    "............##..",
    "...........###..",
    "..........###...",
    ".........###....",
    "........###.....",
    ".......###......",
    "......###.......",
    ".....##.........",
    "....####........",
    "...#####........",
    "...####.........",
    "..####..........",
    "..###...........",
    ".###............",
    ".##.............",
    "................",
]


def main():
    os.makedirs(os.path.join(ROOT, "resources", "pictures", SUBDIR), exist_ok=True)
    names = []
    cells = [
        (600, tool_select), (601, tool_brush), (602, tool_text), (603, tool_bucket), (604, tool_hand),
        (605, tool_spoid), (606, tool_zoom), (834, tool_polyline),
        (650, sel_freehand), (651, tool_select), (652, sel_ellipse), (653, sel_wizard), (654, sel_polygon),
        (655, sel_lasso),
        (700, brush_pen), (701, brush_eraser), (702, brush_brush), (703, brush_marker), (704, brush_pastel),
        (705, brush_crayon), (706, brush_spray), (707, brush_airbrush), (708, brush_blur), (709, brush_burn),
        (710, brush_dodge), (711, brush_saturate), (712, brush_desaturate), (713, brush_water),
        (714, brush_smudge),
        (800, fill_solid),
        (801, lambda p: gradient(p, lambda dx, dy: (dx + 9) / 18.0)),
        (802, lambda p: gradient(p, lambda dx, dy: 1 - max(abs(dx), abs(dy)) / 9.0)),
        (803, lambda p: gradient(p, lambda dx, dy: 1 - math.sqrt(dx * dx + dy * dy * 2) / 12.0)),
        (804, fill_radial), (805, fill_spiral),
    ]
    for ident, draw in cells:
        cell_pair(ident, draw, names)
    # The zoom cells are push cells: they are never shown selected.
    for ident, draw in ((750, zoom_real), (751, zoom_fit), (752, zoom_real_size),
                        (753, lambda p: magnifier(p, "+")), (754, lambda p: magnifier(p, "-"))):
        p = Canvas(26, 26)
        draw(p)
        names.append(save(p, "tool_%d.png" % ident))
    for kind in range(4):
        names.append(save(shape_profile(kind), "shape_%d.png" % (890 + kind)))
    for i, data in enumerate(read_textures()):
        names.append(save(shape_texture(data), "shape_%d.png" % (894 + i)))
    for ident, draw in ((960, frame_add), (961, frame_delete), (962, lambda p: frame_arrow(p, True)),
                        (963, lambda p: frame_arrow(p, False)), (964, frame_property)):
        p = Canvas(20, 20, RED + (255,))
        draw(p)
        names.append(save(p, "frame_%d.png" % ident))
    names.append(mask(EYE, "channel_eye.png"))
    names.append(mask(BRUSH, "channel_brush.png"))

    write_qrc(os.path.join(ROOT, "editor", "cabinets", "toolcells.qrc"), "make_tool_cells.py", "tools", SUBDIR, names)


if __name__ == "__main__":
    main()
