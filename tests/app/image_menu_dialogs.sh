#!/usr/bin/env bash
# Starts the built program on a virtual X server, opens a palette picture
# (a GIF) through File > Open's real file dialog and opens every dialog of
# the Image menu as a user does from the keyboard: Alt+I, then the item's
# letter (and a sub-menu's letter first). Each dialog must come up at once,
# which it does not when two items share the letter, and Escape must close
# it. Afterwards the picture on the screen is as it was, and Ctrl+W closes
# the window without asking to save: the document did not change. On the
# way, a menu left with Escape must take its item's help out of the status
# bar again.
# Usage: image_menu_dialogs.sh <build dir> <screenshot.png>
set -euo pipefail

. "$(dirname "$0")/xvfb.sh"
begin_session "$1" "$2" 1024x768
application_window_at_right
# 91 by 67 pixels of 120 colours in bands and steps.
python3 - "$home/picture.ppm" <<'EOF'
import sys
w, h = 91, 67
rows = bytearray()
for y in range(h):
    for x in range(w):
        i = (x // 7 + (y // 5) * 13) % 120
        rows += bytes((40 + i * 13 % 200, 30 + i * 29 % 210, 50 + i * 7 % 190))
open(sys.argv[1], "wb").write(b"P6\n%d %d\n255\n" % (w, h) + rows)
EOF
convert "$home/picture.ppm" "$home/picture.gif"

start_program
open_through_dialog "$home/picture.gif"
image="$(need_window '^picture\.gif$' "the image window titled picture.gif")"
xdotool mousemove 1023 767
sleep 1

# The image window's inside and the left of its status bar, on the screen.
eval "$(xdotool getwindowgeometry --shell "$image")"
inside="${WIDTH}x$((HEIGHT - 24))+$X+$Y"
status="300x18+$X+$((Y + HEIGHT - 20))"
screenshot "$home/before.png"
picture="$(crop_digest "$home/before.png" "$inside")"
title="$(crop_digest "$home/before.png" "$status")"

# Help in the status bar while the menu is open, the title again once it is
# left with Escape.
xdotool windowfocus --sync "$image"
xdotool key alt+i
sleep 0.3
xdotool key Down
sleep 0.3
screenshot "$home/menu.png"
xdotool key Escape
sleep 0.3
screenshot "$home/escaped.png"
xdotool key Escape
if [ "$(crop_digest "$home/menu.png" "$status")" = "$title" ]; then
  echo "image_menu_dialogs: no help in the status bar while the Image menu is open" >&2
  exit 1
fi
if [ "$(crop_digest "$home/escaped.png" "$status")" != "$title" ]; then
  cp "$home/escaped.png" "$shot"
  echo "image_menu_dialogs: the help stayed in the status bar after Escape closed the menu" >&2
  exit 1
fi
echo "image_menu_dialogs: Escape brought the title back into the status bar"

# Letters after Alt+I, and the caption of the dialog they open.
while IFS='|' read -r keys caption; do
  xdotool windowfocus --sync "$image"
  xdotool key alt+i
  for key in $keys; do
    sleep 0.2
    xdotool key "$key"
  done
  dialog="$(find_window "^$caption\$")"
  if [ -z "$dialog" ]; then
    screenshot "$shot"
    echo "image_menu_dialogs: Alt+I $keys did not open \"$caption\" (screenshot in $shot)" >&2
    exit 1
  fi
  sleep 0.3
  xdotool key Escape
  if ! window_gone "^$caption\$"; then
    echo "image_menu_dialogs: Escape did not close \"$caption\"" >&2
    exit 1
  fi
  echo "image_menu_dialogs: Alt+I $keys opened \"$caption\", Escape closed it"
done <<'EOF'
b|Brightness and Contrast
l|Levels
t|Tone Curve
c|Canvas Size
s|Image Size
m|Multiple Crop
o b|Palette
o 1|Palette
o 2|Palette
r f|Rotate
p e|Edit Palette
p l|Open
i|Image Properties
EOF

sleep 0.5
screenshot "$shot"
echo "image_menu_dialogs: screenshot in $shot"
if [ "$(crop_digest "$shot" "$inside")" != "$picture" ]; then
  echo "image_menu_dialogs: the picture on the screen changed" >&2
  exit 1
fi
# An unchanged document closes without the save question.
xdotool windowfocus --sync "$image"
xdotool key ctrl+w
if ! window_gone '^picture\.gif$'; then
  echo "image_menu_dialogs: the window did not close without a question: the document changed" >&2
  exit 1
fi
echo "image_menu_dialogs: the document is unchanged"

quit_program
