#!/usr/bin/env bash
# Starts the built program on a virtual X server beside another program that
# holds the clipboard (xclip), as a user copies a picture elsewhere and
# pastes it here. A PNG offered there is pasted as a new image (Ctrl+Alt+V in
# the application window) and shown pixel for pixel at 100 percent; a TIFF,
# which the program does not read, pastes nothing and leaves it running.
# Usage: paste_picture.sh <build dir> <screenshot.png>
set -euo pipefail

. "$(dirname "$0")/xvfb.sh"
begin_session "$1" "$2" 1024x768
application_window_at_right

# 53 by 41 pixels in steps of colours that no part of the windows uses.
convert -size 41x53 "gradient:#20A040-#C05030" -rotate 90 -depth 8 "$home/picture.ppm"
convert "$home/picture.ppm" "$home/picture.png"
convert "$home/picture.ppm" "$home/picture.tif"

start_program

# offer <file> <type>: another program holds the clipboard with the file's
# bytes as that type, until one more program takes it.
offer() {
  xclip -selection clipboard -t "$2" -i "$1"
  # The program sees the new owner before the key comes.
  sleep 1
}

paste_new() {
  xdotool windowfocus --sync "$main"
  xdotool key --clearmodifiers ctrl+alt+v
}

offer "$home/picture.png" image/png
paste_new
need_window '^image1$' "the image pasted from a PNG" >/dev/null
xdotool mousemove 1023 767
sleep 1
screenshot "$shot"
convert "$shot" "$home/shot.ppm"
echo "paste_picture: screenshot in $shot"
python3 "$(dirname "$0")/picture_on_screen.py" "$home/shot.ppm" "$home/picture.ppm" paste_picture

offer "$home/picture.tif" image/tiff
paste_new
if [ -n "$(find_window '^image2$' 3)" ]; then
  echo "paste_picture: a TIFF on the clipboard was pasted" >&2
  exit 1
fi
kill -0 "$pid"
echo "paste_picture: a TIFF on the clipboard pasted nothing"

quit_program
echo "paste_picture: done"
