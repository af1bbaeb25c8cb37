#!/usr/bin/env bash
# Starts the built program on a virtual X server and paints with the mouse:
# File > New (Ctrl+N, the real dialog, OK), the brush chosen by its
# accelerator D in the image window, a drag across the picture with the left
# button held, then Save (Ctrl+S), which for a new image asks for a name in the
# real file dialog: the name of a PNG file is typed into it. The PNG must show
# the stroke where the drag went on the screen, and nothing elsewhere.
# Usage: draw_stroke.sh <build dir> <screenshot.png>
set -euo pipefail

build="$(cd "$1" && pwd)"
shot="$(realpath -m "$2")"
home="$(mktemp -d)"
xvfb_pid=""
pid=""
cleanup() {
  [ -n "$pid" ] && kill "$pid" 2>/dev/null
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
  rm -rf "$home"
}
trap cleanup EXIT

. "$(dirname "$0")/xvfb.sh"
start_xvfb "$home" 1024x768
export HOME="$home" ORVELDIR="$build"
export QT_QPA_PLATFORM=xcb

# Started in its own folder, where the save dialog opens: a plain name is
# typed, as a path would bring up the name completer, which can eat keys.
cd "$home"
"$build/orvel" &
pid=$!

main="$(need_window '^Orvel$' "the application window")"
sleep 0.5
xdotool windowfocus --sync "$main"
xdotool key ctrl+n

dialog="$(need_window '^New Image$' "the new image dialog")"
xdotool windowfocus --sync "$dialog"
sleep 1
xdotool key Return

image="$(need_window '^image' "the image window")"
sleep 1
xdotool windowfocus --sync "$image"
xdotool key d
sleep 0.3

# The white picture on the screen: the largest run of white in the image
# window's rows gives its left edge, the first such row its top.
eval "$(xdotool getwindowgeometry --shell "$image")"
xwd -root -silent | convert xwd:- -strip "$home/before.ppm"
read -r left top < <(python3 - "$home/before.ppm" "$X" "$Y" "$WIDTH" "$HEIGHT" <<'EOF'
import sys
data = open(sys.argv[1], "rb").read()
parts = data.split(b"\n", 3)
w = int(parts[1].split()[0])
pixels = parts[3]
wx, wy, ww, wh = map(int, sys.argv[2:6])
for y in range(wy, wy + wh):
    row = pixels[y * w * 3:(y + 1) * w * 3]
    run = 0
    for x in range(wx, wx + ww):
        run = run + 1 if row[x * 3:x * 3 + 3] == b"\xff\xff\xff" else 0
        if run == 200:
            print(x - 199, y)
            sys.exit(0)
sys.exit(1)
EOF
)
echo "draw_stroke: the picture's top-left corner is on the screen at $left $top"

# A drag from (20, 60) through (80, 100) to (180, 120) of the picture.
xdotool mousemove $((left + 20)) $((top + 60))
sleep 0.2
xdotool mousedown 1
for i in $(seq 1 20); do
  xdotool mousemove $((left + 20 + i * 3)) $((top + 60 + i * 2))
  sleep 0.02
done
for i in $(seq 1 20); do
  xdotool mousemove $((left + 80 + i * 5)) $((top + 100 + i))
  sleep 0.02
done
xdotool mouseup 1
sleep 0.5
xwd -root -silent | convert xwd:- "$shot"
echo "draw_stroke: screenshot in $shot"

# Keys go through the server's test extension to the focused window, as a
# user's do: a key sent straight to a window (xdotool's --window) left the
# next real press of the same key unseen. Should a typed key still be lost
# under load, the name has no known format: the error box is closed and the
# name typed again, as a user would.
for attempt in 1 2 3; do
  xdotool windowfocus --sync "$image"
  xdotool key ctrl+s
  save="$(need_window '^Save Image As$' "the save dialog")"
  xdotool windowfocus --sync "$save"
  sleep 1
  # The name field has the keyboard; whatever it holds is replaced.
  xdotool key ctrl+a
  xdotool type --delay 80 "stroke.png"
  sleep 0.3
  xdotool key Return
  for _ in $(seq 1 50); do
    [ -s "$home/stroke.png" ] && break
    sleep 0.1
  done
  [ -s "$home/stroke.png" ] && break
  echo "draw_stroke: attempt $attempt saved nothing" >&2
  xdotool key Return
  sleep 0.5
done
if [ ! -s "$home/stroke.png" ]; then
  echo "draw_stroke: nothing was saved" >&2
  exit 1
fi
convert "$home/stroke.png" -strip "$home/stroke.ppm"

# Dark along the drag, white away from it.
python3 - "$home/stroke.ppm" <<'EOF'
import sys
data = open(sys.argv[1], "rb").read()
parts = data.split(b"\n", 3)
w, h = map(int, parts[1].split())
pixels = parts[3]
def dark(x, y):
    r, g, b = pixels[(y * w + x) * 3:(y * w + x) * 3 + 3]
    return r + g + b < 300
path = [(20 + i * 3, 60 + i * 2) for i in range(21)] + [(80 + i * 5, 100 + i) for i in range(21)]
missing = [p for p in path if not dark(*p)]
if missing:
    print("draw_stroke: no stroke at", missing[:5], file=sys.stderr)
    sys.exit(1)
for p in [(20, 20), (150, 60), (40, 150), (200, 200), (10, 110)]:
    if dark(*p):
        print("draw_stroke: paint away from the drag at", p, file=sys.stderr)
        sys.exit(1)
print("draw_stroke: the saved PNG (%dx%d) has the stroke along the drag" % (w, h))
EOF

quit_program
