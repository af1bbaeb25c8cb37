#!/usr/bin/env bash
# Starts the built program on a virtual X server and paints with the brush:
# the left button held, a drag, then Ctrl+Alt+C, which opens the Brightness
# and Contrast dialog while the button is held; the button is let go while
# the dialog is up, so its release never reaches the picture, and Escape
# closes the dialog. The pointer then moves over the picture with no button
# held. The PNG saved through the real dialog must show the stroke along the
# drag and nothing along the moves after it.
# Then the same with the spray, whose repeat sprays where the pointer is
# while the button is held: let go while the dialog is up, the pointer taken
# on, then at rest after Escape (no move reaches the picture). The PNG saved
# again must show dots along the drag only.
# Usage: dialog_mid_stroke.sh <build dir> <screenshot.png>
set -euo pipefail

. "$(dirname "$0")/xvfb.sh"
begin_session "$1" "$2" 1024x768
# Started in its own folder, where the save dialog opens.
cd "$home"
start_program
new_image
sleep 0.5
choose_tool d

# drag_over_dialog <y> [<x> <y> ...]: the button pressed at 20, y of the
# picture and held along to 90, y; Ctrl+Alt+C opens the dialog, the button
# is let go while it is up, the pointer is taken on through the points
# given, and Escape closes the dialog.
drag_over_dialog() {
  local dialog
  at_x=20 at_y=$1
  shift
  xdotool mousemove $((left + at_x)) $((top + at_y))
  sleep 0.2
  xdotool mousedown 1
  moves_to 90 "$at_y"
  sleep 0.2
  xdotool key ctrl+alt+c
  dialog="$(need_window '^Brightness and Contrast$' "the brightness and contrast dialog")"
  sleep 0.3
  xdotool mouseup 1
  while [ $# -ge 2 ]; do
    moves_to "$1" "$2"
    shift 2
  done
  sleep 0.3
  xdotool windowfocus --sync "$dialog"
  xdotool key Escape
  if ! window_gone '^Brightness and Contrast$'; then
    failure_screenshot
    echo "dialog_mid_stroke: Escape did not close the dialog" >&2
    exit 1
  fi
}

drag_over_dialog 40
sleep 0.3
# No button held from here on.
moves_to 90 110
moves_to 170 110
moves_to 170 170
sleep 0.3
screenshot "$shot"
echo "dialog_mid_stroke: screenshot in $shot"

save_through_dialog "$image" "$home" stroke.png

# Dark along the drag, white along the moves without the button.
python3 - "$home/stroke.png" <<'EOF'
import sys
from pixels import Picture
saved = Picture(sys.argv[1])
dark = saved.dark
drag = [(x, 40) for x in range(24, 87, 6)]
missing = [p for p in drag if not dark(*p)]
if missing:
    print("dialog_mid_stroke: no stroke along the drag at", missing[:5], file=sys.stderr)
    sys.exit(1)
moved = [(90, y) for y in range(60, 111, 6)] + [(x, 110) for x in range(96, 171, 6)] \
    + [(170, y) for y in range(116, 171, 6)]
painted = [p for p in moved if dark(*p)]
if painted:
    print("dialog_mid_stroke: %d of %d points painted with no button held, first at %s"
          % (len(painted), len(moved), painted[:5]), file=sys.stderr)
    sys.exit(1)
print("dialog_mid_stroke: the saved PNG (%dx%d) has the stroke along the drag only" % (saved.width, saved.height))
EOF

# The spray, as the brush's kind.
xdotool windowfocus --sync "$image"
xdotool key s
sleep 0.3
drag_over_dialog 210 140 245 230 245
# At rest: the repeat would go on here.
sleep 2
save_opened "$image" "$home/stroke.png"

# Dots near the drag, none along the pointer's way after it nor where it rests.
python3 - "$home/stroke.png" <<'EOF'
import sys
from pixels import Picture
saved = Picture(sys.argv[1])
dots = [(x, y) for y in range(185, saved.height) for x in range(saved.width) if sum(saved.rgb(x, y)) < 300]
near = [(x, y) for x, y in dots if x <= 115 and abs(y - 210) <= 25]
if not near:
    print("dialog_mid_stroke: no spray along the drag", file=sys.stderr)
    sys.exit(1)
away = [p for p in dots if p not in near]
if away:
    print("dialog_mid_stroke: %d pixels sprayed with no button held, first at %s" % (len(away), away[:5]),
          file=sys.stderr)
    sys.exit(1)
print("dialog_mid_stroke: the spray's %d pixels lie along the drag only" % len(near))
EOF

quit_program
