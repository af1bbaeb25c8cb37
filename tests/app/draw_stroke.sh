#!/usr/bin/env bash
# Starts the built program on a virtual X server and paints with the mouse:
# File > New (Ctrl+N, the real dialog, OK), the brush chosen by its
# accelerator D in the image window, a drag across the picture with the left
# button held, then Save (Ctrl+S), which for a new image asks for a name in the
# real file dialog: the name of a PNG file is typed into it. The PNG must show
# the stroke where the drag went on the screen, and nothing elsewhere.
# Usage: draw_stroke.sh <build dir> <screenshot.png>
set -euo pipefail

. "$(dirname "$0")/xvfb.sh"
begin_session "$1" "$2" 1024x768
# Started in its own folder, where the save dialog opens.
cd "$home"
start_program
new_image
sleep 0.5
choose_tool d

# A drag from (20, 60) through (80, 100) to (180, 120) of the picture.
drag 20 $((left + 20)) $((top + 60)) $((left + 80)) $((top + 100)) $((left + 180)) $((top + 120))
screenshot "$shot"
echo "draw_stroke: screenshot in $shot"

save_through_dialog "$image" "$home" stroke.png

# Dark along the drag, white away from it.
python3 - "$home/stroke.png" <<'EOF'
import sys
from pixels import Picture
saved = Picture(sys.argv[1])
dark = saved.dark
path = [(20 + i * 3, 60 + i * 2) for i in range(21)] + [(80 + i * 5, 100 + i) for i in range(21)]
missing = [p for p in path if not dark(*p)]
if missing:
    print("draw_stroke: no stroke at", missing[:5], file=sys.stderr)
    sys.exit(1)
for p in [(20, 20), (150, 60), (40, 150), (200, 200), (10, 110)]:
    if dark(*p):
        print("draw_stroke: paint away from the drag at", p, file=sys.stderr)
        sys.exit(1)
print("draw_stroke: the saved PNG (%dx%d) has the stroke along the drag" % (saved.width, saved.height))
EOF

quit_program
