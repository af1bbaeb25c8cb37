#!/usr/bin/env bash
# Starts the built program on a virtual X server, opens a red picture of 20
# by 10 through File > Open's real file dialog and sets its canvas to 30 by
# 16 in the real Canvas Size dialog (Alt+I, C): the width and height typed,
# the anchor picker's bottom-right cell clicked, OK, as a user does. The
# picture keeps the bottom right of the larger canvas: saved with Ctrl+S,
# the PNG is 30 by 16, red from (10, 6) to its corner and white left of it
# and above it.
# The screenshot shows the dialog with the cell pressed in.
# Usage: canvas_anchor.sh <build dir> <screenshot.png>
set -euo pipefail

. "$(dirname "$0")/xvfb.sh"
begin_session "$1" "$2" 1024x768
application_window_at_right
# Keep ratio off and pixels, so that each edit holds what is typed into it.
cat >>"$home/.orvelrc" <<SETTINGS

[Previous]
ResizeAutoRatio = 0
ResizeWidthUnit = 0
SETTINGS
convert -size 20x10 xc:red "$home/red.png"

# Places in the Canvas Size dialog, whose layout is fixed: the width and
# height edits (88,12 and 88,38, 70 by 21), the anchor picker (13,67, 200 by
# 220) of three by three cells, and OK (337,12, 81 by 25).
cell_x=$((13 + 200 * 5 / 6)) cell_y=$((67 + 220 * 5 / 6))

start_program
open_through_dialog "$home/red.png"
image="$(need_window '^red\.png$' "the image window titled red.png")"
sleep 1

xdotool windowfocus --sync "$image"
xdotool key alt+i
sleep 0.3
xdotool key c
dialog="$(need_window '^Canvas Size$' "the canvas size dialog")"
xdotool windowfocus --sync "$dialog"
sleep 0.5
type_into "$dialog" 123 22 30
type_into "$dialog" 123 48 16
xdotool mousemove --window "$dialog" "$cell_x" "$cell_y" click 1
sleep 0.5
screenshot "$shot"
echo "canvas_anchor: screenshot of the dialog in $shot"
xdotool mousemove --window "$dialog" 377 24 click 1
window_gone '^Canvas Size$' || true

save_opened "$image" "$home/red.png"
python3 - "$home/red.png" <<'CHECK'
import sys
from pixels import Picture
p = Picture(sys.argv[1])
if (p.width, p.height) != (30, 16):
    sys.exit("canvas_anchor: the saved picture is %d by %d, not 30 by 16" % (p.width, p.height))
red, white = (255, 0, 0), (255, 255, 255)
for (x, y), want in [((10, 6), red), ((29, 15), red), ((20, 10), red), ((9, 15), white), ((29, 5), white),
                     ((0, 0), white), ((9, 5), white)]:
    if p.rgb(x, y) != want:
        sys.exit("canvas_anchor: pixel (%d, %d) is %s, not %s" % (x, y, p.rgb(x, y), want))
print("canvas_anchor: the red picture keeps the bottom right of the 30 by 16 canvas")
CHECK

quit_program
