#!/usr/bin/env bash
# Starts the built program on a virtual X server (the xcb platform), opens an
# image through File > Open: Ctrl+O in the application window brings up the
# real file dialog, the file's path is typed into it, Return opens it. Then a
# screenshot of the screen must hold the image's pixels exactly, at 100
# percent, in the image window titled with the file's name.
# Usage: open_image.sh <build dir> <screenshot.png>
set -euo pipefail

. "$(dirname "$0")/xvfb.sh"
begin_session "$1" "$2" 1024x768

# A 61 by 47 picture of colours that no part of the windows uses.
python3 - "$home/picture.ppm" <<'EOF'
import sys
w, h = 61, 47
rows = bytearray()
for y in range(h):
    for x in range(w):
        rows += bytes(((x * 7 + y * 3) % 200 + 30, (x * 3 + y * 11) % 190 + 40, (x * y) % 170 + 60))
open(sys.argv[1], "wb").write(b"P6\n%d %d\n255\n" % (w, h) + rows)
EOF
convert "$home/picture.ppm" "$home/picture.png"

start_program
open_through_dialog "$home/picture.png"

image="$(need_window '^picture\.png$' "the image window titled picture.png")"
sleep 1
screenshot "$shot"
convert "$shot" "$home/shot.ppm"
echo "open_image: screenshot in $shot"

# The picture must appear in the screenshot pixel for pixel.
python3 "$(dirname "$0")/picture_on_screen.py" "$home/shot.ppm" "$home/picture.ppm" open_image

quit_program
grep -q "^File1 = $home/picture.png\$" "$home/.orvelrc"
echo "open_image: opened, shown, listed in the recent files"
