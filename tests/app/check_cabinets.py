#!/usr/bin/env python3
"""Checks a screenshot of the application window with its four cabinets
expanded: finds each cabinet by its caption strip and looks for its first
cell or swatch where the cabinet's layout puts it.

Usage: check_cabinets.py <screenshot> <foreground RRGGBB> <background RRGGBB>
Reads the picture through ImageMagick's convert; exits 1 with a message on
the first thing out of place.
"""
import subprocess
import sys

CAPTION = (175, 175, 223)


def load(path):
    size = subprocess.run(["identify", "-format", "%w %h", path], check=True, capture_output=True, text=True)
    width, height = (int(v) for v in size.stdout.split())
    data = subprocess.run(["convert", path, "-depth", "8", "rgb:-"], check=True, capture_output=True).stdout
    return width, height, lambda x, y: tuple(data[3 * (y * width + x):3 * (y * width + x) + 3])


def caption_strips(width, height, pixel):
    """(left, top) of each cabinet: the grip's first row lies one inside its frame."""
    strips = []
    y = 0
    while y < height:
        xs = [x for x in range(width) if pixel(x, y) == CAPTION]
        if len(xs) >= 40:
            strips.append((min(xs) - 1, y - 1))
            y += 17
        else:
            y += 1
    return strips


def fail(message):
    print("check_cabinets: " + message, file=sys.stderr)
    sys.exit(1)


def main():
    path, fore, back = sys.argv[1], sys.argv[2], sys.argv[3]
    width, height, pixel = load(path)
    strips = caption_strips(width, height, pixel)
    if len(strips) != 4:
        fail("expected four cabinet captions, found %d at %s" % (len(strips), strips))
    (il, it), (cl, ct), (tl, tt), (fl, ft) = strips
    if not il == cl == tl == fl:
        fail("the cabinets do not share one column: %s" % strips)

    def at(left, top, x, y):
        return pixel(left + x, top + y)

    def rgb(text):
        return (int(text[0:2], 16), int(text[2:4], 16), int(text[4:6], 16))

    # Information: ink of the "X :" label, right-aligned at content x 5..25 of row 0.
    if not any(sum(at(il, it, x, y)) < 300 for x in range(8, 29) for y in range(21, 36)):
        fail("no \"X :\" label in the information cabinet")
    # Colour: the picker sits at (5, 21); its foreground swatch covers
    # (0, 21)-(24, 46) of it, the background swatch (16, 38)-(40, 63) beneath.
    if at(cl, ct, 5 + 12, 21 + 35) != rgb(fore):
        fail("foreground swatch shows %s, not %s" % (at(cl, ct, 17, 56), fore))
    if at(cl, ct, 5 + 32, 21 + 58) != rgb(back):
        fail("background swatch shows %s, not %s" % (at(cl, ct, 37, 79), back))
    # Both frames are drawn before the insides: where the swatches overlap,
    # the background's inside covers the edited foreground frame's right edge.
    if at(cl, ct, 5 + 24, 21 + 42) != rgb(back):
        fail("the overlap shows %s on the foreground frame's edge, not the background %s"
             % (at(cl, ct, 29, 63), back))
    # Tools: the first cell's picture at (3 + 6, 21 + 6), a dashed rectangle
    # whose first dash starts at (4, 5); the brush cell next to it is selected
    # and wears the red outer ring of a tool button, three pixels out.
    if at(tl, tt, 9 + 4, 27 + 5) != (0, 0, 0):
        fail("the selection tool's picture is not in the first cell: %s" % (at(tl, tt, 13, 32),))
    if at(tl, tt, 9 + 34 - 3, 27 - 3) != (255, 0, 0):
        fail("the brush tool is not shown selected")
    # Frames: the slider at (5, 21), the first command icon at (5 + 3, 37 + 3),
    # its frame strip's black border at (2, 5); the red key shows the background.
    if at(fl, ft, 8 + 2, 40 + 5) != (0, 0, 0):
        fail("the add-frame icon is not in the first cell: %s" % (at(fl, ft, 10, 45),))
    if at(fl, ft, 8, 40) == (255, 0, 0):
        fail("the add-frame icon's red key is not transparent")
    print("check_cabinets: information, colour, tool and frame cabinets in place at %s" % strips)


if __name__ == "__main__":
    main()
