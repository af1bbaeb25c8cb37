#!/usr/bin/env bash
# Starts the built program on a virtual X server, opens a GIF through File >
# Open's real file dialog and types a description of Hangul and an accented
# letter into the real Image Properties dialog (Alt+I, I), as a user does.
# Saved with Ctrl+S, the GIF's comment holds the text in the local encoding
# (UTF-8 here); opened again, the dialog shows the text whole (copied out of
# its editor through the clipboard).
# The screenshot shows the dialog with the typed description.
# Usage: image_description.sh <build dir> <screenshot.png>
set -euo pipefail

. "$(dirname "$0")/xvfb.sh"
begin_session "$1" "$2" 1024x768
application_window_at_right
convert -size 40x30 xc:red "$home/plain.gif"
typed="한글 café"

# Places in the Image Properties dialog, whose layout is fixed: the
# description's editor (90,9, 198 by 50) and OK (300,9, 81 by 25).
editor_x=180 editor_y=30
ok_x=340 ok_y=21

# properties <image window>: Alt+I, I; sets dialog, the dialog's editor clicked.
properties() {
  xdotool windowfocus --sync "$1"
  xdotool key alt+i
  sleep 0.3
  xdotool key i
  dialog="$(need_window '^Image Properties$' "the image properties dialog")"
  xdotool windowfocus --sync "$dialog"
  sleep 0.5
  xdotool mousemove --window "$dialog" "$editor_x" "$editor_y" click 1
  sleep 0.3
}

start_program
open_through_dialog "$home/plain.gif"
image="$(need_window '^plain\.gif$' "the image window titled plain.gif")"
sleep 1

properties "$image"
type_text "$typed"
check_field "$typed" "the description"
sleep 0.3
screenshot "$shot"
echo "image_description: screenshot of the dialog in $shot"
xdotool mousemove --window "$dialog" "$ok_x" "$ok_y" click 1
if ! window_gone '^Image Properties$'; then
  echo "image_description: OK did not close the dialog" >&2
  exit 1
fi

save_opened "$image" "$home/plain.gif"
comment="$(python3 - "$home/plain.gif" <<'EOF'
import sys
data = open(sys.argv[1], "rb").read()
at = data.find(b"\x21\xfe")
text = b""
if at >= 0:
    i = at + 2
    while i < len(data) and data[i]:
        text += data[i + 1:i + 1 + data[i]]
        i += 1 + data[i]
print(text.hex())
EOF
)"
expected="$(printf '%s' "$typed" | od -An -tx1 | tr -d ' \n')"
if [ "$comment" != "$expected" ]; then
  echo "image_description: the GIF's comment holds $comment, not $expected" >&2
  exit 1
fi
echo "image_description: the GIF's comment holds the typed text as UTF-8"

xdotool windowfocus --sync "$image"
xdotool key ctrl+w
if ! window_gone '^plain\.gif$'; then
  echo "image_description: the saved window did not close" >&2
  exit 1
fi
open_through_dialog "$home/plain.gif"
image="$(need_window '^plain\.gif$' "the image window titled plain.gif, opened again")"
sleep 1
properties "$image"
shown="$(field_text || true)"
xdotool key Escape
if [ "$shown" != "$typed" ]; then
  echo "image_description: opened again, the dialog shows \"$shown\", not \"$typed\"" >&2
  exit 1
fi
echo "image_description: opened again, the dialog shows the typed text"

quit_program
