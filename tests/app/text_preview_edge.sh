#!/usr/bin/env bash
# Starts the built program on a virtual X server and shows the text tool's
# pointer preview at 400 percent across the picture's bottom-right corner: a
# new 120 by 60 image at 18 dots per inch (remembered choices, the real
# dialog, Return), View > Print Size (7200 / 18 = 400 percent), the text tool
# by its letter with the remembered text, OK, and the pointer near the
# corner. Read off the screen: the preview stops at the picture's edge (the
# grey margin beside and below it is untouched) and every image pixel of it
# is a 4 by 4 block. A click then draws the text, and with the pointer gone
# the screen shows exactly what the preview showed, margin included.
# Usage: text_preview_edge.sh <build dir> <screenshot.png>
set -euo pipefail

. "$(dirname "$0")/xvfb.sh"
begin_session "$1" "$2" 1024x768
cd "$home"
application_window_at_right
cat >>"$home/.orvelrc" <<EOF

[Previous]
NewImageDpi = 18
NewImageHeight = 60
NewImageUnit = 0
NewImageWidth = 120

[Variables]
LastDrawText = The quick brown fox
EOF

start_program
new_image
xdotool windowsize --sync "$image" 700 500
sleep 0.5

# at_400: whether the white picture on the screen is 480 pixels wide; sets
# left and top to its corner.
at_400() {
  picture_corner "$image" || return 1
  python3 - "$home/corner.png" "$left" "$top" <<'EOF'
import sys
from pixels import Picture
screen, left, top = Picture(sys.argv[1]), int(sys.argv[2]), int(sys.argv[3])
white = (255, 255, 255)
sys.exit(0 if screen.rgb(left + 479, top) == white and screen.rgb(left + 480, top) != white else 1)
EOF
}

# View > Print Size by its letters, again should a key be lost.
for attempt in 1 2 3; do
  xdotool windowfocus --sync "$image"
  xdotool key alt+v
  sleep 0.3
  xdotool key p
  sleep 0.5
  at_400 && break
  if [ "$attempt" = 3 ]; then
    echo "text_preview_edge: View > Print Size did not show the picture at 400 percent" >&2
    exit 1
  fi
  xdotool key Escape
done
echo "text_preview_edge: the picture's top-left corner is on the screen at $left $top"

# The text tool by its letter (the brush's first, so that the letter chooses
# it again), its dialog waited for.
dialog=""
for _ in 1 2 3; do
  xdotool windowfocus --sync "$image"
  xdotool key d
  sleep 0.3
  xdotool key t
  dialog="$(find_window '^Text$' 5)"
  [ -n "$dialog" ] && break
done
if [ -z "$dialog" ]; then
  echo "text_preview_edge: the text dialog did not appear" >&2
  exit 1
fi
xdotool windowfocus --sync "$dialog"
sleep 0.5
# OK, at its place in the dialog.
xdotool mousemove --window "$dialog" 173 315
sleep 0.2
xdotool click 1
if ! window_gone '^Text$'; then
  echo "text_preview_edge: the text dialog did not close on OK" >&2
  exit 1
fi

# Image pixel (112, 55), the text's box reaching past the right and bottom
# edges; the screen read once the preview shows on the white picture.
screenshot "$home/plain.png"
plain="$(crop_digest "$home/plain.png" "480x240+$left+$top")"
xdotool mousemove $((left + 4 * 112 + 1)) $((top + 4 * 55 + 1))
for _ in $(seq 1 20); do
  sleep 0.5
  screenshot "$home/preview.png"
  [ "$(crop_digest "$home/preview.png" "480x240+$left+$top")" != "$plain" ] && break
done
xdotool click 1
sleep 0.5
# Away over the application window: the preview goes.
xdotool mousemove 1010 700
sleep 1
screenshot "$shot"
echo "text_preview_edge: screenshot in $shot"

python3 - "$home/preview.png" "$shot" "$left" "$top" <<'EOF'
import sys
from pixels import Picture

preview, drawn = Picture(sys.argv[1]), Picture(sys.argv[2])
left, top = int(sys.argv[3]), int(sys.argv[4])
width, height = 4 * 120, 4 * 60
grey, white = (0x99, 0x99, 0x99), (255, 255, 255)

if drawn.rgb(left + width - 1, top + height - 1) == grey or drawn.rgb(left + width, top) != grey:
    print("text_preview_edge: the picture is not 480 by 240 at", left, top, "(not 400 percent)", file=sys.stderr)
    sys.exit(1)
# Ink at the picture's last column: the text runs past the right edge.
ink = [(x, y) for y in range(top, top + height) for x in range(left, left + width) if preview.rgb(x, y) != white]
if len(ink) < 300 or not any(x >= left + width - 4 for x, _ in ink):
    print("text_preview_edge: the preview shows %d pixels, none at the right edge" % len(ink), file=sys.stderr)
    sys.exit(1)
margin = [(x, y) for y in range(top, top + height + 40) for x in range(left, left + width + 40)
          if (x >= left + width or y >= top + height) and preview.rgb(x, y) != grey]
if margin:
    print("text_preview_edge: %d preview pixels in the margin, the first at" % len(margin),
          margin[0], file=sys.stderr)
    sys.exit(1)
blocks = [(x, y) for (x, y) in ink if preview.rgb(x, y) != preview.rgb(left + (x - left) // 4 * 4, top + (y - top) // 4 * 4)]
if blocks:
    print("text_preview_edge: %d preview pixels differ from their 4 by 4 block, the first at" % len(blocks),
          blocks[0], file=sys.stderr)
    sys.exit(1)
differ = [(x, y) for y in range(top - 20, top + height + 40) for x in range(left - 20, left + width + 40)
          if preview.rgb(x, y) != drawn.rgb(x, y)]
if differ:
    print("text_preview_edge: %d pixels of the preview differ from the drawn text, the first at" % len(differ),
          differ[0], file=sys.stderr)
    sys.exit(1)
print("text_preview_edge: the preview's %d pixels are the drawn text's, in 4 by 4 blocks, none in the margin"
      % len(ink))
EOF

# The drawn text is not kept: the program ends with the session, unasked.
