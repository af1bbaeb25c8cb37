#!/usr/bin/env python3
"""Writes the authored pictures of the application window, the cabinet
captions and the about box as PNG files under resources/pictures/.

Deterministic: only integer arithmetic and a fixed zlib level, so the same
script always gives the same bytes.  Run from anywhere:
    python3 tools/make_pictures.py
"""
import os
import struct
import zlib

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "resources", "pictures")


class Picture:
    def __init__(self, w, h, fill=(0, 0, 0, 0)):
        self.w, self.h = w, h
        self.px = [list(fill) for _ in range(w * h)]

    def set(self, x, y, c):
        if 0 <= x < self.w and 0 <= y < self.h:
            self.px[y * self.w + x] = list(c) if len(c) == 4 else list(c) + [255]

    def get(self, x, y):
        return self.px[y * self.w + x]

    def rect(self, x0, y0, x1, y1, c):
        """Fills the inclusive rectangle."""
        for y in range(y0, y1 + 1):
            for x in range(x0, x1 + 1):
                self.set(x, y, c)

    def frame(self, x0, y0, x1, y1, c):
        for x in range(x0, x1 + 1):
            self.set(x, y0, c)
            self.set(x, y1, c)
        for y in range(y0, y1 + 1):
            self.set(x0, y, c)
            self.set(x1, y, c)

    def save(self, name, opaque=False):
        """Opaque pictures are written without alpha: Qt then reads them
        in the pixel format it draws directly."""
        raw = bytearray()
        for y in range(self.h):
            raw.append(0)
            for x in range(self.w):
                raw.extend(self.get(x, y)[:3] if opaque else self.get(x, y))
        def chunk(tag, data):
            body = tag + data
            return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)
        png = b"\x89PNG\r\n\x1a\n"
        png += chunk(b"IHDR", struct.pack(">IIBBBBB", self.w, self.h, 8, 2 if opaque else 6, 0, 0, 0))
        png += chunk(b"IDAT", zlib.compress(bytes(raw), 9))
        png += chunk(b"IEND", b"")
        with open(os.path.join(OUT, name), "wb") as f:
            f.write(png)


def write_qrc(path, script, prefix, subdir, names):
    """A Qt resource file listing resources/pictures/<subdir>/<name> under /<prefix>."""
    pictures = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "resources", "pictures", subdir)
    where = os.path.relpath(pictures, os.path.dirname(os.path.abspath(path)))
    lines = ["<!-- Written by tools/%s -->" % script, "<RCC>", '  <qresource prefix="/%s">' % prefix]
    for n in names:
        lines.append('    <file alias="%s">%s/%s</file>' % (n, where, n))
    lines += ["  </qresource>", "</RCC>", ""]
    with open(path, "w") as f:
        f.write("\n".join(lines))


def write_xpm(path, var, width, colours, rows, chars=1, hot=None):
    """An XPM file: colours as (code, value) pairs, rows as strings of codes
    of `chars` characters a pixel, and the hot spot of a cursor if any."""
    header = "%d %d %d %d" % (width, len(rows), len(colours), chars)
    if hot:
        header += " %d %d" % hot
    lines = ["/* XPM */", "static const char *%s[] = {" % var, '"%s",' % header]
    lines += ['"%s c %s",' % colour for colour in colours]
    quoted = ['"%s"' % row for row in rows]
    lines += [row + "," for row in quoted[:-1]] + [quoted[-1], "};"]
    with open(path, "w", newline="\n") as f:
        f.write("\n".join(lines) + "\n")


CAPTION = (175, 175, 223)
OUTLINE = (0x50, 0x57, 0x90)
WHITE = (255, 255, 255)
FILL_IDLE = (0x90, 0x97, 0xCF)
FILL_HOVER = (0x18, 0xFF, 0x00)


def grip():
    p = Picture(12, 16, CAPTION + (255,))
    for col in (3, 7):
        for y in range(2, 14, 3):
            p.set(col, y, WHITE)
            p.set(col + 1, y + 1, OUTLINE)
    p.save("cabinet_grip.png")


def triangle(up, fill, name):
    p = Picture(16, 16, CAPTION + (255,))
    # Rows 4..11 of a triangle 2..13 wide at its base.
    for i in range(8):
        y = 4 + i if up else 11 - i
        half = i
        x0, x1 = 7 - half, 8 + half
        for x in range(x0, x1 + 1):
            if fill is not None:
                p.set(x, y, fill)
        p.set(x0, y, OUTLINE)
        p.set(x1, y, WHITE)
        if i == 7:
            for x in range(x0, x1 + 1):
                p.set(x, y, WHITE if up else OUTLINE)
    p.save(name)


def window_icon():
    p = Picture(48, 48)
    p.rect(4, 4, 43, 43, (250, 250, 245))
    p.frame(4, 4, 43, 43, (40, 48, 96))
    # A brush stroke across the page, in three hues.
    for x in range(8, 40):
        y = 30 - (x - 8) * (x - 8) * 14 // (31 * 31) - (x - 8) // 3
        for d in range(-2, 3):
            c = (200, 40 + x * 4, 60) if x < 20 else ((60, 120, 220) if x < 30 else (40, 170, 90))
            p.set(x, y + d, c)
    p.rect(30, 34, 39, 39, (255, 200, 40))
    p.frame(30, 34, 39, 39, (120, 80, 0))
    p.save("orvel48.png")


def tool_new():
    p = Picture(20, 19)
    p.rect(4, 1, 15, 17, WHITE)
    p.frame(4, 1, 15, 17, (0, 0, 0))
    for y in range(1, 5):
        for x in range(15 - (4 - y), 16):
            p.set(x, y, (0, 0, 0, 0))
    for i in range(4):
        p.set(12 + i, 1 + i, (0, 0, 0))
        p.set(12, 1 + i, (0, 0, 0))
        p.set(12 + i, 4, (0, 0, 0))
    p.save("tool_new.png")


def tool_open():
    p = Picture(20, 19)
    p.rect(2, 5, 17, 16, (240, 200, 80))
    p.frame(2, 5, 17, 16, (110, 80, 0))
    p.rect(2, 3, 8, 5, (240, 200, 80))
    p.frame(2, 3, 8, 5, (110, 80, 0))
    p.rect(5, 9, 19, 16, (255, 225, 130))
    p.frame(5, 9, 19, 16, (110, 80, 0))
    p.save("tool_open.png")


def tool_thumbs():
    p = Picture(20, 19)
    colours = [(200, 60, 60), (60, 140, 220), (60, 170, 90), (230, 180, 40)]
    for i, (cx, cy) in enumerate(((2, 2), (11, 2), (2, 10), (11, 10))):
        p.rect(cx, cy, cx + 6, cy + 6, colours[i])
        p.frame(cx, cy, cx + 6, cy + 6, (0, 0, 0))
    p.save("tool_thumbs.png")


def tool_saveall():
    p = Picture(20, 19)
    for ox, oy in ((5, 1), (1, 5)):
        p.rect(ox, oy, ox + 13, oy + 12, (70, 90, 160))
        p.frame(ox, oy, ox + 13, oy + 12, (0, 0, 0))
        p.rect(ox + 3, oy + 1, ox + 10, oy + 4, WHITE)
        p.rect(ox + 3, oy + 8, ox + 10, oy + 11, (200, 200, 200))
    p.save("tool_saveall.png")


# A 5 by 7 font for the few letters the about picture spells.
GLYPHS = {
    "O": ["01110", "10001", "10001", "10001", "10001", "10001", "01110"],
    "R": ["11110", "10001", "10001", "11110", "10100", "10010", "10001"],
    "V": ["10001", "10001", "10001", "10001", "01010", "01010", "00100"],
    "E": ["11111", "10000", "10000", "11110", "10000", "10000", "11111"],
    "L": ["10000", "10000", "10000", "10000", "10000", "10000", "11111"],
}


def spell(p, text, x, y, scale, colour, shadow):
    for ch in text:
        rows = GLYPHS[ch]
        for gy, row in enumerate(rows):
            for gx, bit in enumerate(row):
                if bit == "1":
                    p.rect(x + gx * scale + 3, y + gy * scale + 3,
                           x + gx * scale + scale + 2, y + gy * scale + scale + 2, shadow)
        for gy, row in enumerate(rows):
            for gx, bit in enumerate(row):
                if bit == "1":
                    p.rect(x + gx * scale, y + gy * scale,
                           x + gx * scale + scale - 1, y + gy * scale + scale - 1, colour)
        x += 6 * scale


def about():
    w, h = 470, 320
    p = Picture(w, h)
    # Evening sky: deep blue at the top to a pale lilac band where the labels sit.
    for y in range(h):
        t = y * 255 // (h - 1)
        base = (40 + t * 150 // 255, 48 + t * 140 // 255, 110 + t * 120 // 255)
        for x in range(w):
            p.set(x, y, base)
    # Three brush strokes sweeping across the upper half.
    strokes = [((220, 70, 70), 40, 9), ((250, 190, 60), 70, 7), ((70, 190, 120), 100, 8)]
    for colour, base_y, width in strokes:
        for x in range(10, 460):
            dx = x - 235
            y = base_y + dx * dx // 1400 - 20
            for d in range(-width // 2, width // 2 + 1):
                c = p.get(x, min(h - 1, max(0, y + d)))
                mix = tuple((a * 3 + b) // 4 for a, b in zip(colour, c[:3]))
                p.set(x, y + d, mix)
    spell(p, "ORVEL", 30, 110, 9, (255, 255, 255), (30, 30, 70))
    # A palette of swatches on the left of the label area.
    swatches = [(220, 60, 60), (240, 160, 40), (240, 220, 60), (80, 180, 90),
                (60, 140, 220), (120, 80, 200), (30, 30, 30), (250, 250, 250)]
    for i, c in enumerate(swatches):
        x0 = 30 + (i % 4) * 32
        y0 = 190 + (i // 4) * 32
        p.rect(x0, y0, x0 + 25, y0 + 25, c)
        p.frame(x0, y0, x0 + 25, y0 + 25, (20, 20, 40))
    # The label area at x 174..: a soft plate so the texts read well.
    p.rect(168, 176, 462, 270, (236, 234, 246))
    p.frame(168, 176, 462, 270, (120, 120, 170))
    p.frame(0, 0, w - 1, h - 1, (20, 20, 50))
    p.save("about.png", opaque=True)


def main():
    os.makedirs(OUT, exist_ok=True)
    grip()
    triangle(True, FILL_IDLE, "cabinet_collapsed.png")
    triangle(True, FILL_HOVER, "cabinet_collapsed_hover.png")
    triangle(False, None, "cabinet_expanded.png")
    triangle(False, FILL_HOVER, "cabinet_expanded_hover.png")
    window_icon()
    tool_new()
    tool_open()
    tool_thumbs()
    tool_saveall()
    about()


if __name__ == "__main__":
    main()
