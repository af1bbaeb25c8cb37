#!/usr/bin/env bash
# Starts the built program on a virtual X server, opens an 800 by 600 picture
# through File > Open and opens Brightness and Contrast (Ctrl+Alt+C). The
# dialog's preview must show the middle of the picture at its own size; a
# drag with the mouse must move the picture with the pointer; a click on the
# brightness slider must brighten the part dragged to, where it is. Then the
# JPEG dialog of a save: a drag on its compressed pane, emptied by a change,
# brings both panes to the picture's top-left corner.
# Usage: preview_drag.sh <build dir> <screenshot.png>
set -euo pipefail

. "$(dirname "$0")/xvfb.sh"
begin_session "$1" "$2" 1280x1024

# Each pixel's colour comes from its column and row, so any block of the
# picture shows where it was cut from.
# screen() reads the screen as grab_screen leaves it: its width and its rows.
cat >"$home/picture.py" <<'EOF'
import sys
def colour(x, y):
    return ((x * 7 + y * 3) % 200 + 30, (x * 3 + y * 11) % 190 + 40, (x // 4 + y * 5) % 170 + 60)
def screen():
    parts = open(sys.argv[1] + "/shot.ppm", "rb").read().split(b"\n", 3)
    return int(parts[1].split()[0]), parts[3]
EOF
grab_screen() {
  import -window root "$shot"
  convert "$shot" -strip "$home/shot.ppm"
}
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

# key_dialog <window> <key> <title pattern> <what> <seconds>: the key in the
# window brings up a dialog, given the seconds to settle; sets dialog and its
# place on the screen, X and Y.
key_dialog() {
  xdotool windowfocus --sync "$1"
  xdotool key "$2"
  dialog="$(need_window "$3" "$4")"
  sleep "$5"
  eval "$(xdotool getwindowgeometry --shell "$dialog")"
}

image="$(need_window '^picture\.png$' "the image window titled picture.png")"
sleep 1
key_dialog "$image" ctrl+alt+c '^Brightness and Contrast$' "the brightness dialog" 1
bright=$dialog
dx=$X
dy=$Y

# find <step> <offset x> <offset y> [brightened]: where on the screen, inside
# the dialog, the 350 by 195 block of the picture at the offset is shown
# (brightened by some amount when asked); prints "x y amount".
find_block() {
  grab_screen
  python3 - "$home" "$dx" "$dy" "$@" <<'EOF'
import sys
sys.path.insert(0, sys.argv[1])
from picture import colour, screen
sw, shot = screen()
dx, dy = int(sys.argv[2]), int(sys.argv[3])
step, ox, oy = sys.argv[4], int(sys.argv[5]), int(sys.argv[6])
amounts = range(1, 101) if len(sys.argv) > 7 else [0]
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
drag 10 $((px + 200)) $((py + 100)) $((px + 100)) $((py + 40))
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

# The JPEG dialog's two panes follow each other. With auto preview off, a
# change empties the compressed pane; a drag on it still moves it, to the
# start, and the original pane goes along. Saving a JPEG brings the dialog.
convert "$home/picture.ppm" -quality 100 -sampling-factor 1x1 "$home/picture.jpg"
open_through_dialog "$home/picture.jpg"
photo="$(need_window '^picture\.jpg$' "the image window titled picture.jpg")"
sleep 1
# The first compressed preview comes 300 ms after the dialog opens.
key_dialog "$photo" ctrl+s '^JPEG options$' "the JPEG dialog" 1.5
jpeg=$dialog
jx=$X
jy=$Y

# pane_shows <step> <pane x> <pane y> [<offset x> <offset y>]: the inside of
# the 162 by 140 pane at that place in the dialog shows the picture's block
# at the offset, or with no offset plain grey. The compressed picture may
# differ from it by about 10 a byte; another block of it, by some 50.
pane_shows() {
  grab_screen
  python3 - "$home" $((jx + $2 + 1)) $((jy + $3 + 1)) "$1" "${@:4}" <<'EOF'
import sys
sys.path.insert(0, sys.argv[1])
from picture import colour, screen
sw, shot = screen()
left, top, step = int(sys.argv[2]), int(sys.argv[3]), sys.argv[4]
if len(sys.argv) > 6:
    ox, oy = int(sys.argv[5]), int(sys.argv[6])
    want = lambda i, j: colour(ox + i, oy + j)
else:
    want = lambda i, j: (0x99, 0x99, 0x99)
w, h = 160, 138
total = 0
for j in range(h):
    for i in range(w):
        at = ((top + j) * sw + left + i) * 3
        total += sum(abs(a - b) for a, b in zip(shot[at:at + 3], want(i, j)))
mean = total / (w * h * 3)
if mean > 20:
    print("preview_drag: %s: the pane at %d,%d differs by %.1f a byte" % (step, left, top, mean), file=sys.stderr)
    sys.exit(1)
EOF
}

# Both panes show the middle of the picture: (800 - 160) / 2, (600 - 138) / 2.
pane_shows "the JPEG dialog's original" 12 23 320 231
pane_shows "the JPEG dialog's preview" 185 23 320 231
echo "preview_drag: the JPEG dialog's panes show the middle of the picture"
# Auto preview off: the compressed pane is emptied and stays so.
xdotool mousemove $((jx + 370)) $((jy + 113)) click 1
sleep 0.5
pane_shows "auto preview off" 185 23
drag 5 $((jx + 185 + 80)) $((jy + 23 + 70)) $((jx + 185 + 60)) $((jy + 23 + 55))
pane_shows "after a drag on the empty preview" 12 23 0 0
echo "preview_drag: a drag on the emptied preview brings the original to the start"

xdotool windowfocus --sync "$jpeg"
xdotool key Escape
sleep 0.3
quit_program
