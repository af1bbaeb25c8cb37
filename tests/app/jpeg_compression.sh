#!/usr/bin/env bash
# Starts the built program on a virtual X server and saves two new images as
# JPEG through the real dialogs. The first time, the JPEG dialog's compression
# is typed into the slider's edit box and taken with Return; the second time
# the dialog must open on that compression, and a plain click on OK must save
# with it: both files have the quality the writer gives that compression,
# 100 - trunc(compression * 100 / 255), not the default's 100.
# The screenshot shows the JPEG dialog as it opens the second time.
# Usage: jpeg_compression.sh <build dir> <screenshot.png>
set -euo pipefail

. "$(dirname "$0")/xvfb.sh"
begin_session "$1" "$2" 1024x768
# Started in its own folder, where the save dialog opens.
cd "$home"

compression=180
quality=$((100 - compression * 100 / 255))

# Places in the JPEG dialog, whose layout is fixed: the slider's edit box
# (the last 28 pixels of the slider at 12,196, 306 wide, 13 high) and OK.
edit_x=303 edit_y=202
ok_x=401 ok_y=21

# open_jpeg_dialog <name>: Save of the new image $image under <name>; sets
# jpeg, the JPEG dialog that comes before the file is written. Should a typed
# key be lost, the name has no known format: the error box is closed and the
# name typed again.
open_jpeg_dialog() {
  for attempt in 1 2 3; do
    type_save_name "$image" "$1"
    jpeg="$(find_window '^JPEG options$')"
    if [ -n "$jpeg" ]; then
      xdotool windowfocus --sync "$jpeg"
      sleep 0.5
      return 0
    fi
    echo "jpeg_compression: attempt $attempt brought no JPEG dialog" >&2
    xdotool key Return
    sleep 0.5
  done
  echo "jpeg_compression: the JPEG dialog did not appear" >&2
  exit 1
}

# check_saved <name> <what saved it>: the dialog gone, the file written under
# <name>, which titles the image window, at the quality of $compression.
check_saved() {
  local found
  for _ in $(seq 1 100); do
    [ -s "$home/$1" ] && [ -z "$(xdotool search --onlyvisible --name '^JPEG options$' 2>/dev/null || true)" ] && break
    sleep 0.1
  done
  if [ ! -s "$home/$1" ]; then
    echo "jpeg_compression: $1 was not written after OK (files: $(ls "$home"))" >&2
    exit 1
  fi
  need_window "^${1//./\\.}\$" "the image window titled $1" >/dev/null
  found="$(identify -format %Q "$home/$1")"
  if [ "$found" != "$quality" ]; then
    echo "jpeg_compression: $2 saved $1 at quality $found, not $quality (compression $compression)" >&2
    exit 1
  fi
  echo "jpeg_compression: $2 saved $1 at compression $compression, quality $found"
}

start_program

new_image
open_jpeg_dialog first.jpg
type_into "$jpeg" "$edit_x" "$edit_y" "$compression"
# The edit box leaves Return to the dialog, whose default button is OK.
xdotool key Return
check_saved first.jpg "the typed compression"

new_image image2
open_jpeg_dialog second.jpg
screenshot "$shot"
echo "jpeg_compression: screenshot of the second JPEG dialog in $shot"
# Nothing changed: OK alone.
xdotool mousemove --window "$jpeg" "$ok_x" "$ok_y" click 1
check_saved second.jpg "a plain OK"
# The same blank picture at the same quality: the same bytes.
if ! cmp -s "$home/first.jpg" "$home/second.jpg"; then
  echo "jpeg_compression: second.jpg differs from first.jpg" >&2
  exit 1
fi
echo "jpeg_compression: second.jpg is byte for byte first.jpg"

quit_program
