#!/usr/bin/env bash
# Starts the built program on a virtual X server with the bucket's linear
# gradient and red and blue as its colours (settings), makes a new image
# (File > New, the real dialog), takes the bucket by its letter K, and clicks
# twice: first in the grey margin left of the picture, then inside it. The
# gradient runs from the point in the margin over the whole picture: the PNG
# saved after it (Save, the real save dialog) holds no white pixel, and its
# left edge is redder than its middle.
# Usage: gradient_margin.sh <build dir> <screenshot.png>
set -euo pipefail

. "$(dirname "$0")/xvfb.sh"
begin_session "$1" "$2" 1024x768
# Started in its own folder, where the save dialog opens.
cd "$home"
application_window_at_right
cat >>"$home/.orvelrc" <<EOF

[Variables]
BackColor = $((0xFF0000))
BucketMode = 801
ForeColor = $((0x0000FF))
EOF

start_program
new_image
# Margins all round the 256-pixel picture.
xdotool windowsize --sync "$image" 700 600
sleep 0.5
choose_tool k

# The first point 40 pixels left of the picture, the second inside it.
xdotool mousemove $((left - 40)) $((top + 100))
sleep 0.2
xdotool click 1
sleep 0.3
xdotool mousemove $((left + 160)) $((top + 100))
sleep 0.3
xdotool click 1
sleep 0.5
screenshot "$shot"
echo "gradient_margin: screenshot in $shot"

save_through_dialog "$image" "$home" gradient.png
python3 - "$home/gradient.png" <<'EOF'
import sys
from pixels import Picture
saved = Picture(sys.argv[1])
w, h, rgb = saved.width, saved.height, saved.rgb
white = [(x, y) for y in range(0, h, 4) for x in range(0, w, 4) if rgb(x, y) == (255, 255, 255)]
if white:
    print("gradient_margin: white left at", white[:5], "of", len(white), file=sys.stderr)
    sys.exit(1)
edge, middle = rgb(0, h // 2), rgb(w // 2, h // 2)
if not (edge[0] > middle[0] and edge[2] < middle[2]):
    print("gradient_margin: no gradient from the left:", edge, middle, file=sys.stderr)
    sys.exit(1)
print("gradient_margin: the saved PNG (%dx%d) holds the gradient over all of it, %s at the left, %s in the middle"
      % (w, h, edge, middle))
EOF

quit_program
