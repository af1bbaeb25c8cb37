#!/usr/bin/env bash
# Starts the built program on a virtual X server with a remembered shadow
# profile outside the dialog's four (type 4) and no transparency, makes a new
# image (File > New, the real dialog), selects a rectangle with the select
# tool (its letter M and a drag), and opens Drop Shadow (Ctrl+G). In the
# dialog's preview the light is dragged to half a degree under the x axis,
# 120 pixels right of the centre: angle 360, depth 60. OK draws the shadow
# as the engine draws those values: to the right of the rectangle, dark next
# to it and fading over 59 pixels, nowhere else. The PNG saved after it
# (Save, the real save dialog) shows it.
# Usage: shadow_dragged.sh <build dir> <screenshot.png>
set -euo pipefail

. "$(dirname "$0")/xvfb.sh"
begin_session "$1" "$2" 1024x768
# Started in its own folder, where the save dialog opens.
cd "$home"
application_window_at_right
cat >>"$home/.orvelrc" <<EOF

[Previous]
ShadowTrans = 0
ShadowType = 4
EOF

start_program
new_image
sleep 0.5
choose_tool m

# A rectangle from (40, 40) to (100, 120) of the picture.
drag 10 $((left + 40)) $((top + 40)) $((left + 100)) $((top + 120))

xdotool windowfocus --sync "$image"
xdotool key ctrl+g
dialog="$(need_window '^Drop Shadow$' "the drop shadow dialog")"
xdotool windowfocus --sync "$dialog"
sleep 0.5
# The preview at (12, 9) in the dialog, its centre (92, 89) inside it; OK
# at (39, 203), 81 by 25. The drag leaves the preview with the button held.
cx=104 cy=98
drag --window "$dialog" 10 $((cx + 20)) $((cy + 1)) $((cx + 120)) $((cy + 1))
xdotool mousemove --window "$dialog" 79 215 click 1
window_gone '^Drop Shadow$' || true
sleep 0.5
screenshot "$shot"
echo "shadow_dragged: screenshot in $shot"

save_through_dialog "$image" "$home" shadow.png
# The grey level (0..255) of a pixel of the saved picture.
grey() {
  convert "$home/shadow.png" -format "%[fx:int(255 * p{$1,$2}.intensity + 0.5)]" info:
}
# Right of the rectangle: dark beside it, lighter further out, white past
# the 59 pixels of the offset.
near="$(grey 104 80)" middle="$(grey 130 80)" far="$(grey 152 80)"
if ! [ "$near" -lt 60 ] || ! [ "$near" -lt "$middle" ] || ! [ "$middle" -lt "$far" ] || ! [ "$far" -lt 255 ]; then
  echo "shadow_dragged: no fading shadow right of the rectangle: $near, $middle, $far" >&2
  exit 1
fi
for point in "170 80" "20 80" "70 80" "70 20" "70 140" "130 20" "130 140"; do
  if [ "$(grey "${point% *}" "${point#* }")" != 255 ]; then
    echo "shadow_dragged: paint away from the shadow at $point" >&2
    exit 1
  fi
done
echo "shadow_dragged: the shadow fades right of the rectangle: $near, $middle, $far"

quit_program
