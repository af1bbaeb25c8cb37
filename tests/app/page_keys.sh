#!/usr/bin/env bash
# Starts the built program on a virtual X server and opens, through File >
# Open's real file dialog, a tall picture whose every row has a colour of its
# own, then presses Page Down in the image window at 200 and at 50 percent
# (zoom chosen in the View menu by its letters). At 200 percent a page is the
# canvas's height in image rows, scrolled as view pixels: the first row shown
# moves down by a quarter of the view's height. At 50 percent such a page
# would pass over rows never shown; the view moves by what it shows, so the
# first row after the key is the one after the last row before it.
# Usage: page_keys.sh <build dir> <screenshot.png>
set -euo pipefail

. "$(dirname "$0")/xvfb.sh"
begin_session "$1" "$2" 1024x768
application_window_at_right
# Row y: red y mod 256, green 20 times y / 256, blue A5.
python3 - "$home/rows.ppm" <<'EOF'
import sys
w, h = 100, 3000
rows = b"".join(bytes((y & 0xFF, (y >> 8) * 20, 0xA5)) * w for y in range(h))
open(sys.argv[1], "wb").write(b"P6\n%d %d\n255\n" % (w, h) + rows)
EOF
convert "$home/rows.ppm" "$home/rows.png"

start_program
open_through_dialog "$home/rows.png"
image="$(need_window '^rows\.png$' "the image window titled rows.png")"
# Wide enough for the picture at 200 percent without a horizontal scroll bar.
xdotool windowsize --sync "$image" 700 650
sleep 0.5

# shown: the picture as the screen shows it now: its width, the first and
# the last image row in view, and the view's height in pixels.
shown() {
  xdotool mousemove 1023 767
  sleep 0.3
  screenshot "$home/now.png"
  python3 - "$home/now.png" <<'EOF'
import sys
from pixels import Picture

screen = Picture(sys.argv[1])
height = screen.height

def row_of(x, y):
    r, g, b = screen.rgb(x, y)
    if b != 0xA5 or g % 20:
        return None
    return (g // 20) * 256 + r

xs = [x for y in range(0, height, 5) for x in range(800) if row_of(x, y) is not None]
if not xs:
    print("page_keys: the picture is not on the screen", file=sys.stderr)
    sys.exit(1)
middle = (min(xs) + max(xs)) // 2
ys = [y for y in range(height) if row_of(middle, y) is not None]
top, bottom = min(ys), max(ys)
print(max(xs) - min(xs) + 1, row_of(middle, top), row_of(middle, bottom), bottom - top + 1)
EOF
}

# zoom_to <width>: View > Zoom In (i) or Out (o) until the picture, 100
# pixels wide, is that wide on the screen.
zoom_to() {
  for _ in $(seq 1 8); do
    read -r wide _ < <(shown)
    [ "$wide" -eq "$1" ] && return 0
    xdotool windowfocus --sync "$image"
    xdotool key alt+v
    sleep 0.3
    if [ "$wide" -lt "$1" ]; then xdotool key i; else xdotool key o; fi
    sleep 0.5
  done
  echo "page_keys: the picture never came to $1 pixels wide" >&2
  exit 1
}

# page <key>: Page Down (Next) or Page Up (Prior) in the image window.
page() {
  xdotool windowfocus --sync "$image"
  xdotool key "$1"
  sleep 0.5
}

zoom_to 200
read -r _ first _ view < <(shown)
page Next
read -r _ after _ _ < <(shown)
screenshot "$shot"
echo "page_keys: at 200 percent, rows from $first to $after in a view $view pixels high"
# A page of view / 2 image rows, scrolled as view / 2 view pixels: view / 4 rows.
expected=$((view * 100 / 200 / 2))
if [ $((after - first - expected)) -lt -1 ] || [ $((after - first - expected)) -gt 1 ]; then
  echo "page_keys: Page Down at 200 percent moved $((after - first)) rows, not $expected" >&2
  exit 1
fi

zoom_to 50
# Back to the top, so that a page down has room to go.
for _ in 1 2 3; do page Prior; done
read -r _ first last view < <(shown)
page Next
read -r _ after _ _ < <(shown)
echo "page_keys: at 50 percent, rows $first to $last, then from $after"
if [ "$after" -le "$first" ] || [ $((after - last)) -gt 2 ] || [ $((last - after)) -gt 2 ]; then
  echo "page_keys: Page Down at 50 percent went from rows $first-$last to $after" >&2
  exit 1
fi
echo "page_keys: a page is the canvas's height at 200 percent and what the view shows at 50"

quit_program
