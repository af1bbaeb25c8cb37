"""Where a white picture's top-left corner is on the screen.

Usage: white_picture_corner.py <screenshot> <x> <y> <width> <height>
In the window at (x, y) of that size, the first row holding a run of 200
white pixels gives the top, the run's start the left; prints "left top" and
ends with 0, or ends with 1 when there is none.
"""
import sys

from pixels import Picture

screen = Picture(sys.argv[1])
w = screen.width
pixels = screen.pixels
wx, wy, ww, wh = map(int, sys.argv[2:6])
for y in range(wy, wy + wh):
    row = pixels[y * w * 3:(y + 1) * w * 3]
    run = 0
    for x in range(wx, wx + ww):
        run = run + 1 if row[x * 3:x * 3 + 3] == b"\xff\xff\xff" else 0
        if run == 200:
            print(x - 199, y)
            sys.exit(0)
sys.exit(1)
