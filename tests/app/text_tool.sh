#!/usr/bin/env bash
# Starts the built program on a virtual X server and places text as a user
# does: File > New, the text tool chosen by its key T, which brings up the
# real text dialog; the text typed into it, DejaVu Serif found in the family
# list by typing its name and 12 points in the size list, OK; a click on the
# picture. The tool chosen again brings the dialog back with the same text,
# to which four blanks are added, and a click lower down places that. Then
# Save (Ctrl+S) to a PNG. The blanks draw nothing, so the two texts must show
# the same glyph pixels: a box measured narrower than the glyphs are drawn
# would cut the first text's last letters and not the second's. Each text is
# centred on its click.
# Usage: text_tool.sh <build dir> <screenshot.png>
set -euo pipefail

. "$(dirname "$0")/xvfb.sh"
begin_session "$1" "$2" 1024x768
cd "$home"
start_program
new_image
sleep 0.5

# text_dialog <key>...: the text tool chosen in the image window, its dialog
# waited for and given the keys; sets dialog.
text_dialog() {
  xdotool windowfocus --sync "$image"
  xdotool key d
  sleep 0.3
  xdotool key t
  dialog="$(need_window '^Text$' "the text dialog")"
  xdotool windowfocus --sync "$dialog"
  sleep 0.5
}

# click_in_dialog <x> <y>: a click at that point of the dialog.
click_in_dialog() {
  xdotool mousemove --window "$dialog" "$1" "$2"
  sleep 0.2
  xdotool click 1
  sleep 0.3
}

# The line edit, the family list, the size list, OK, at the dialog's places;
# the boxes showing the family and the size chosen.
text_dialog
click_in_dialog 180 285
enter_text "The quick brown fox" "the text dialog's text" 40
search_list "$dialog" 90 60 "dejavuserif(" 160x20+10+25
search_list "$dialog" 325 60 "12" 70x20+290+25
screenshot "$home/dialog.png"
click_in_dialog 173 315
if [ -n "$(find_window '^Text$' 1)" ]; then
  echo "text_tool: the text dialog did not close on OK" >&2
  exit 1
fi

picture_corner "$image"
echo "text_tool: the picture's top-left corner is on the screen at $left $top"
xdotool mousemove $((left + 128)) $((top + 60))
sleep 0.3
xdotool click 1
sleep 0.5

text_dialog
click_in_dialog 180 285
xdotool key End
type_text "    " 40
check_field "The quick brown fox    " "the text dialog's text"
click_in_dialog 173 315
xdotool mousemove $((left + 128)) $((top + 170))
sleep 0.3
xdotool click 1
sleep 0.5
screenshot "$shot"
echo "text_tool: screenshot in $shot"

save_through_dialog "$image" "$home" text.png

python3 - "$home/text.png" <<'EOF'
import sys
from pixels import Picture

saved = Picture(sys.argv[1])

def ink(top, bottom):
    points = {(x, y) for y in range(top, bottom) for x in range(saved.width) if saved.rgb(x, y) != (255, 255, 255)}
    if not points:
        print("text_tool: no text between rows", top, "and", bottom, file=sys.stderr)
        sys.exit(1)
    left = min(x for x, _ in points)
    high = min(y for _, y in points)
    box = (left, high, max(x for x, _ in points) + 1, max(y for _, y in points) + 1)
    return box, {(x - left, y - high) for x, y in points}

first_box, first = ink(0, 115)
second_box, second = ink(115, saved.height)
print("text_tool: the texts' glyphs cover", first_box, "and", second_box)
if len(first) < 300:
    print("text_tool: only %d glyph pixels" % len(first), file=sys.stderr)
    sys.exit(1)
if first != second:
    print("text_tool: the text without blanks lost %d glyph pixels and gained %d"
          % (len(second - first), len(first - second)), file=sys.stderr)
    sys.exit(1)
# Centred on the click: the glyphs straddle the clicked row.
for (box, row) in ((first_box, 60), (second_box, 170)):
    if not box[1] < row < box[3]:
        print("text_tool: the text", box, "is not centred on row", row, file=sys.stderr)
        sys.exit(1)
print("text_tool: both texts show the same %d glyph pixels" % len(first))
EOF

quit_program
