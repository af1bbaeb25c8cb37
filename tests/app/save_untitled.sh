#!/usr/bin/env bash
# Starts the built program on a virtual X server, makes a new image (Ctrl+N,
# the real dialog, Return) in the window titled "image1", and saves it with
# Save (Ctrl+S), which for a never-saved image asks for a name in the real
# file dialog. Once the file is written the window is titled with the name
# it was saved under, and no window is titled "image1" any longer; a second
# Save writes the same file again without asking.
# Usage: save_untitled.sh <build dir> <screenshot.png>
set -euo pipefail

. "$(dirname "$0")/xvfb.sh"
begin_session "$1" "$2" 1024x768
# Started in its own folder, where the save dialog opens.
cd "$home"
start_program
new_image

save_through_dialog "$image" "$home" drawing.png
titled="$(need_window '^drawing\.png$' "the image window titled drawing.png")"
screenshot "$shot"
echo "save_untitled: screenshot in $shot"
if [ "$titled" != "$image" ]; then
  echo "save_untitled: another window ($titled) took the name, not the image window ($image)" >&2
  exit 1
fi
if [ -n "$(xdotool search --onlyvisible --name '^image1$' 2>/dev/null || true)" ]; then
  echo "save_untitled: a window is still titled image1" >&2
  exit 1
fi
echo "save_untitled: the window took the name it was saved under"

# Now the image has a name: Save writes it again and asks nothing.
rm "$home/drawing.png"
xdotool windowfocus --sync "$image"
xdotool key ctrl+s
for _ in $(seq 1 50); do
  [ -s "$home/drawing.png" ] && break
  sleep 0.1
done
if [ ! -s "$home/drawing.png" ]; then
  echo "save_untitled: the second Save wrote nothing" >&2
  exit 1
fi
if [ -n "$(xdotool search --onlyvisible --name '^Save As$' 2>/dev/null || true)" ]; then
  echo "save_untitled: the second Save asked for a name" >&2
  exit 1
fi
echo "save_untitled: Save wrote the named file again without asking"

quit_program
