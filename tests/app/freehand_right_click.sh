#!/usr/bin/env bash
# Starts the built program on a virtual X server and draws a free-hand
# selection with the mouse, with a right click while the left button is
# held: the right click drops the path drawn so far, the drag goes on with a
# fresh path and the release selects that. Edit > Stroke (Ctrl+T) then draws
# the selection's outline, and the PNG saved through the real dialog must
# show it along the path drawn after the right click and nothing along the
# path before it.
# Usage: freehand_right_click.sh <build dir> <screenshot.png>
set -euo pipefail

. "$(dirname "$0")/xvfb.sh"
begin_session "$1" "$2" 1024x768
# Started in its own folder, where the save dialog opens.
cd "$home"
start_program
new_image
sleep 0.5
xdotool windowfocus --sync "$image"
# Shift+M chooses the selection tool and steps through its kinds from the
# rectangle: the ellipse, the wizard, the polygon, the free-hand.
for _ in 1 2 3 4; do
  xdotool key shift+m
  sleep 0.2
done
sleep 0.3

picture_corner "$image"
echo "freehand_right_click: the picture's top-left corner is on the screen at $left $top"

at_x=20 at_y=20
xdotool mousemove $((left + at_x)) $((top + at_y))
sleep 0.2
xdotool mousedown 1
moves_to 120 20
moves_to 120 50
sleep 0.2
xdotool click 3
sleep 0.3
moves_to 150 80
moves_to 230 80
moves_to 190 200
xdotool mouseup 1
sleep 0.5
xdotool key ctrl+t
sleep 0.5
screenshot "$shot"
echo "freehand_right_click: screenshot in $shot"

save_through_dialog "$image" "$home" outline.png

# Dark along the later path's top and right edges, white along the early path.
python3 - "$home/outline.png" <<'EOF'
import sys
from pixels import Picture
saved = Picture(sys.argv[1])
dark = saved.dark
def dark_near(x, y):
    return any(dark(x + dx, y + dy) for dx in range(-3, 4) for dy in range(-3, 4))
later = [(x, 80) for x in range(160, 221, 10)] + [(230 - i * 4, 80 + i * 12) for i in range(1, 9)]
missing = [p for p in later if not dark_near(*p)]
if missing:
    print("freehand_right_click: no outline along the later path at", missing[:5], file=sys.stderr)
    sys.exit(1)
early = [(x, 20) for x in range(30, 111, 10)] + [(120, y) for y in range(28, 45, 8)]
drawn = [p for p in early if dark_near(*p)]
if drawn:
    print("freehand_right_click: an outline along the dropped path at", drawn[:5], file=sys.stderr)
    sys.exit(1)
print("freehand_right_click: the saved PNG (%dx%d) has the outline of the path after the right click only"
      % (saved.width, saved.height))
EOF

quit_program
