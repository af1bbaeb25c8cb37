#!/usr/bin/env bash
# Starts the built program on a virtual X server, opens an animation of two
# frames through File > Open's real file dialog and types a frame offset in
# centimetres into the real Frame Properties dialog (Ctrl+Return), as a user
# does: 0.27 cm at 72 dots per inch are 7.65 pixels, which the dialog takes
# as the nearest 8, not 7. Saved with Ctrl+S, the GIF's first frame lies 8
# pixels to the right; the second is where it was.
# The screenshot shows the dialog with the typed offset.
# Usage: frame_offset_typed.sh <build dir> <screenshot.png>
set -euo pipefail

. "$(dirname "$0")/xvfb.sh"
begin_session "$1" "$2" 1024x768
application_window_at_right
# The dialog remembers its unit: centimetres.
cat >>"$home/.orvelrc" <<EOF

[Previous]
FramePropUnit = 1
EOF
# A red frame of 40 by 30 and a blue one of 10 by 10, both at the corner.
convert -dispose none -page 40x30+0+0 -size 40x30 xc:red -page 40x30+0+0 -size 10x10 xc:blue \
  "$home/two.gif"

# Places in the Frame Properties dialog, whose layout is fixed: the x
# offset's edit (133,9, 90 by 19) and OK (336,9, 81 by 25).
edit_x=170 edit_y=18
ok_x=376 ok_y=21

start_program
open_through_dialog "$home/two.gif"
image="$(need_window '^two\.gif$' "the image window titled two.gif")"
sleep 1

xdotool windowfocus --sync "$image"
xdotool key ctrl+Return
dialog="$(need_window '^Frame Properties$' "the frame properties dialog")"
xdotool windowfocus --sync "$dialog"
sleep 0.5
type_into "$dialog" "$edit_x" "$edit_y" 0.27
screenshot "$shot"
echo "frame_offset_typed: screenshot of the dialog in $shot"
xdotool mousemove --window "$dialog" "$ok_x" "$ok_y" click 1
window_gone '^Frame Properties$' || true

save_opened "$image" "$home/two.gif"
offsets="$(identify -format '%X%Y ' "$home/two.gif")"
if [ "$offsets" != "+8+0 +0+0 " ]; then
  echo "frame_offset_typed: the frames lie at $offsets, not +8+0 +0+0" >&2
  exit 1
fi
echo "frame_offset_typed: 0.27 cm typed put the first frame 8 pixels to the right"

quit_program
