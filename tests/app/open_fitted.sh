#!/usr/bin/env bash
# Starts the built program on a virtual X server and opens a 2000 by 1500 GIF
# through File > Open's real file dialog. The picture opens fitted, below
# 100 percent, in a window that takes the keyboard, and the information
# cabinet reads that zoom at once: its rows in a screenshot taken before
# anything else is touched must equal its rows after the zoom is changed and
# changed back through the View menu (Zoom In, Zoom Out by their letters),
# and differ from its rows at the zoom in between.
# Usage: open_fitted.sh <build dir> <screenshot.png>
set -euo pipefail

. "$(dirname "$0")/xvfb.sh"
begin_session "$1" "$2" 1024x768
application_window_at_right
# One colour, which nothing else on the screen has.
colour=3060C0
convert -size 2000x1500 "xc:#$colour" "$home/large.gif"

start_program
open_through_dialog "$home/large.gif"
image="$(need_window '^large\.gif$' "the image window titled large.gif")"
# The pointer away from every window: the cabinet's position and colour rows
# stay as they are.
xdotool mousemove 1023 767
sleep 1
screenshot "$shot"
echo "open_fitted: screenshot in $shot"

# Which window had the keyboard when the picture opened.
focused="$(xdotool getwindowfocus)"

# The zoom the picture is shown at, from its width on the screen; and the
# information cabinet's rows, below its caption strip in the column.
read -r zoom rows < <(python3 - "$shot" "$colour" <<'EOF'
import subprocess
import sys

path, colour = sys.argv[1], bytes.fromhex(sys.argv[2])
size = subprocess.run(["identify", "-format", "%w %h", path], check=True, capture_output=True, text=True)
width, height = (int(v) for v in size.stdout.split())
data = subprocess.run(["convert", path, "-depth", "8", "rgb:-"], check=True, capture_output=True).stdout

def pixel(x, y):
    return data[3 * (y * width + x):3 * (y * width + x) + 3]

shown = max(sum(1 for x in range(800) if pixel(x, y) == colour) for y in range(0, height, 7))
caption = (175, 175, 223)
for y in range(height):
    xs = [x for x in range(800, width) if tuple(pixel(x, y)) == caption]
    if len(xs) >= 40:
        left = min(xs) - 1
        # The cabinet's rows of read-outs, below its 17-pixel caption.
        print(shown * 100 // 2000, "140x90+%d+%d" % (left + 3, y + 19))
        sys.exit(0)
print("open_fitted: no information cabinet on the screen", file=sys.stderr)
sys.exit(1)
EOF
)
echo "open_fitted: the picture is shown at $zoom percent"
if [ "$zoom" -ge 100 ] || [ "$zoom" -le 0 ]; then
  echo "open_fitted: the picture did not open fitted" >&2
  exit 1
fi
opened="$(crop_digest "$shot" "$rows")"

# View > Zoom In, then View > Zoom Out, by their letters.
view_command() {
  xdotool windowfocus --sync "$image"
  xdotool key alt+v
  sleep 0.3
  xdotool key "$1"
  sleep 0.5
  xdotool mousemove 1023 767
  screenshot "$home/now.png"
  crop_digest "$home/now.png" "$rows"
}
zoomed="$(view_command i)"
back="$(view_command o)"
if [ "$zoomed" = "$opened" ]; then
  echo "open_fitted: the cabinet's rows do not follow the zoom ($rows)" >&2
  exit 1
fi
if [ "$back" != "$opened" ]; then
  cp "$home/now.png" "${shot%.png}-after.png"
  echo "open_fitted: on opening, the cabinet did not read the zoom it reads once the zoom is chosen again" >&2
  exit 1
fi
echo "open_fitted: the information cabinet read the fitted zoom at once"
if [ "$focused" != "$image" ]; then
  echo "open_fitted: the new image window did not take the keyboard ($focused, not $image)" >&2
  exit 1
fi

quit_program
