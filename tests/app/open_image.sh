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
python3 - "$home/shot.ppm" "$home/picture.ppm" <<'EOF'
import sys

def read_ppm(path):
    data = open(path, "rb").read()
    fields, pos = [], 0
    while len(fields) < 4:
        while data[pos:pos + 1].isspace():
            pos += 1
        if data[pos:pos + 1] == b"#":
            pos = data.index(b"\n", pos) + 1
            continue
        end = pos
        while not data[end:end + 1].isspace():
            end += 1
        fields.append(data[pos:end])
        pos = end
    return int(fields[1]), int(fields[2]), data[pos + 1:]

sw, sh, shot = read_ppm(sys.argv[1])
pw, ph, picture = read_ppm(sys.argv[2])
first = picture[0:3]
for y in range(sh - ph + 1):
    row = shot[y * sw * 3:(y + 1) * sw * 3]
    x = row.find(first)
    while x >= 0:
        if x % 3 == 0 and x // 3 <= sw - pw:
            x0 = x // 3
            if all(shot[((y + j) * sw + x0) * 3:((y + j) * sw + x0 + pw) * 3] == picture[j * pw * 3:(j + 1) * pw * 3]
                   for j in range(ph)):
                print("open_image: the picture is on the screen at", x0, y)
                sys.exit(0)
        x = row.find(first, x + 1)
print("open_image: the picture is not on the screen", file=sys.stderr)
sys.exit(1)
EOF

quit_program
grep -q "^File1 = $home/picture.png\$" "$home/.orvelrc"
echo "open_image: opened, shown, listed in the recent files"
