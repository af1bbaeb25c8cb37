#!/usr/bin/env bash
# Starts the built program on a virtual X server, opens an 800 by 600 picture
# through File > Open and opens Brightness and Contrast (Ctrl+Alt+C). The
# dialog's preview must show the middle of the picture at its own size; a
# drag with the mouse must move the picture with the pointer; a click on the
# brightness slider must brighten the part dragged to, where it is.
# Usage: preview_drag.sh <build dir> <screenshot.png>
set -euo pipefail

. "$(dirname "$0")/xvfb.sh"
begin_session "$1" "$2" 1280x1024

# Each pixel's colour comes from its column and row, so any block of the
# picture shows where it was cut from.
cat >"$home/picture.py" <<'EOF'
def colour(x, y):
    return ((x * 7 + y * 3) % 200 + 30, (x * 3 + y * 11) % 190 + 40, (x // 4 + y * 5) % 170 + 60)
EOF
python3 - "$home" <<'EOF'
import sys
sys.path.insert(0, sys.argv[1])
from picture import colour
w, h = 800, 600
rows = bytearray()
for y in range(h):
    for x in range(w):
        rows += bytes(colour(x, y))
open(sys.argv[1] + "/picture.ppm", "wb").write(b"P6\n%d %d\n255\n" % (w, h) + rows)
EOF
convert "$home/picture.ppm" "$home/picture.png"

start_program
open_through_dialog "$home/picture.png"

image="$(need_window '^picture\.png$' "the image window titled picture.png")"
sleep 1
xdotool windowfocus --sync "$image"
xdotool key ctrl+alt+c
bright="$(need_window '^Brightness and Contrast$' "the brightness dialog")"
sleep 1
eval "$(xdotool getwindowgeometry --shell "$bright")"
dx=$X
dy=$Y

# find <step> <offset x> <offset y> [brightened]: where on the screen, inside
# the dialog, the 350 by 195 block of the picture at the offset is shown
# (brightened by some amount when asked); prints "x y amount".
find_block() {
  import -window root "$shot"
  convert "$shot" -strip "$home/shot.ppm"
  python3 - "$home" "$home/shot.ppm" "$dx" "$dy" "$@" <<'EOF'
import sys
sys.path.insert(0, sys.argv[1])
from picture import colour
data = open(sys.argv[2], "rb").read()
parts = data.split(b"\n", 3)
sw = int(parts[1].split()[0])
shot = parts[3]
dx, dy = int(sys.argv[3]), int(sys.argv[4])
step, ox, oy = sys.argv[5], int(sys.argv[6]), int(sys.argv[7])
amounts = range(1, 101) if len(sys.argv) > 8 else [0]
w, h = 350, 195
def row(a, j):
    add = a * 255 // 100
    return b"".join(bytes(min(255, c + add) for c in colour(ox + i, oy + j)) for i in range(w))
for a in amounts:
    first = row(a, 0)
    for y in range(dy, dy + 300):
        line = shot[y * sw * 3:(y + 1) * sw * 3]
        x = line.find(first, dx * 3)
        while x >= 0 and x % 3:
            x = line.find(first, x + 1)
        if x < 0 or x // 3 > dx + 400:
            continue
        x //= 3
        if all(shot[((y + j) * sw + x) * 3:((y + j) * sw + x + w) * 3] == row(a, j) for j in range(h)):
            print(x, y, a)
            sys.exit(0)
print("preview_drag: %s: the block at %d,%d is not in the pane" % (step, ox, oy), file=sys.stderr)
sys.exit(1)
EOF
}

# The middle of the picture at its own size: offset (800 - 350) / 2, (600 - 195) / 2.
read -r px py _ < <(find_block "opening" 225 202)
echo "preview_drag: the middle of the picture shows at $px $py"

# Drag the picture 100 pixels left and 60 up.
xdotool mousemove $((px + 200)) $((py + 100))
sleep 0.2
xdotool mousedown 1
for i in $(seq 1 10); do
  xdotool mousemove $((px + 200 - i * 10)) $((py + 100 - i * 6))
  sleep 0.03
done
xdotool mouseup 1
sleep 0.5
read -r x y _ < <(find_block "after the drag" 325 262)
[ "$x $y" = "$px $py" ] || { echo "preview_drag: the pane moved to $x $y" >&2; exit 1; }
echo "preview_drag: the drag shows the part at 325,262"

# A click on the brightness slider's track, right of its middle.
xdotool mousemove $((dx + 12 + 180)) $((dy + 39 + 7))
sleep 0.2
xdotool click 1
sleep 0.7
read -r x y amount < <(find_block "after the slider" 325 262 brightened)
[ "$x $y" = "$px $py" ] || { echo "preview_drag: the pane moved to $x $y" >&2; exit 1; }
echo "preview_drag: brightened by $amount, the part dragged to stays in view"

xdotool windowfocus --sync "$bright"
xdotool key Escape
sleep 0.3
quit_program
