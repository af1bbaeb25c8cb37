#!/usr/bin/env bash
# Starts the built program on a virtual X server in a folder of three plain
# pictures, opens the thumbnail browser with F2, and checks in a screenshot
# of the browser window that each thumbnail is drawn in its cell: exactly the
# fitted rectangle of each picture's colour (48-pixel cells, the view a new
# user gets). Then types folders into Path as a user would (a click into it,
# Ctrl+A, the text, Return): a relative one, then an absolute one, each
# listed in turn; moves in the folder tree with Tab and an arrow key, which
# lists the folder below and leaves Path as it was, so that Return in Path
# lists the folder Path still shows. Closes the program with Ctrl+Q.
# Usage: browser_xvfb.sh <build dir> <screenshot.png>
set -euo pipefail

. "$(dirname "$0")/../app/xvfb.sh"
begin_session "$1" "$2" 1024x768
folder="$(mktemp -d)"
# The pictures' folder goes with the session, whatever the processes did.
trap 'end_session; rm -rf "$folder"' EXIT

# Each picture fits a 48-pixel cell less its bevel: 60 x 40 gives 46 x 30,
# 40 x 60 gives 30 x 46, 100 x 100 gives 46 x 46 and 80 x 40 gives 46 x 23.
convert -size 60x40 xc:'#FF0000' "$folder/a-red.png"
convert -size 40x60 xc:'#00FF00' "$folder/b-green.gif"
convert -size 100x100 xc:'#0000FF' "$folder/c-blue.jpg"
mkdir "$folder/more"
convert -size 80x40 xc:'#FF00FF' "$folder/more/m-magenta.png"
# JPEG does not keep a pure colour exactly: it is checked by its extent.
expected_red=$((46 * 30))
expected_green=$((30 * 46))
expected_magenta=$((46 * 23))

# The browser opens on the working directory.
cd "$folder"
start_program
xdotool windowfocus --sync "$main"
xdotool key F2
browser="$(need_window '^Thumbnail browser 1$' 'the browser window')"
# Away from the application window, in front.
xdotool windowmove "$browser" 300 40
xdotool windowraise "$browser"

# The pixels of one colour in the last histogram; empty when there are none.
count() {
  { grep -i " #$1 " "$home/histogram" || true; } | sed -n 's/^ *\([0-9]*\):.*/\1/p' | head -n1
}

# wait_for <red> <green> <magenta> <what>: screenshots of the browser until
# these colours cover exactly so many pixels; an error naming what was
# awaited after ten seconds.
wait_for() {
  for _ in $(seq 1 50); do
    sleep 0.2
    xwd -id "$browser" -silent | convert xwd:- "$shot"
    convert "$shot" -format %c histogram:info:- >"$home/histogram"
    red="$(count FF0000)"
    green="$(count 00FF00)"
    magenta="$(count FF00FF)"
    if [ "${red:-0}" = "$1" ] && [ "${green:-0}" = "$2" ] && [ "${magenta:-0}" = "$3" ]; then
      return 0
    fi
  done
  echo "browser: $4: red ${red:-0} (want $1), green ${green:-0} (want $2), magenta ${magenta:-0} (want $3)" >&2
  echo "browser: screenshot in $shot" >&2
  exit 1
}

# type_path <text>: a click into Path, all of its text selected, the text
# typed (and checked) and Return.
type_path() {
  xdotool mousemove --window "$browser" 250 33 click 1
  sleep 0.2
  enter_text "$1" "Path" 10
  xdotool key Return
}

wait_for "$expected_red" "$expected_green" 0 "thumbnails not drawn"
echo "browser: screenshot in $shot"

# The blue JPEG: near-blue pixels, recoloured to a marker, fill 46 x 46.
blue="$(convert "$shot" -fuzz 10% -fill '#123456' -opaque '#0000FF' -format %c histogram:info:- |
  grep -i ' #123456 ' | sed -n 's/^ *\([0-9]*\):.*/\1/p' | head -n1)"
if [ "${blue:-0}" != "$((46 * 46))" ]; then
  echo "browser: the JPEG thumbnail covers ${blue:-0} pixels, want $((46 * 46))" >&2
  exit 1
fi
echo "browser: three thumbnails in their cells"

# A relative folder counts from the working directory.
type_path more
wait_for 0 0 "$expected_magenta" "the typed folder 'more' is not listed"
type_path "$folder"
wait_for "$expected_red" "$expected_green" 0 "the typed folder $folder is not listed"
echo "browser: typed folders listed"

# Tab leads from Path to the tree, whose selection Down moves to the folder
# below. Path still shows the folder typed last, and Return there lists it.
xdotool key Tab
sleep 0.2
xdotool key Down
wait_for 0 0 "$expected_magenta" "Down in the tree did not list 'more'"
xdotool mousemove --window "$browser" 250 33 click 1
sleep 0.2
xdotool key Return
sleep 0.5
wait_for "$expected_red" "$expected_green" 0 "Return in Path did not list the folder it shows"
echo "browser: the tree leaves Path as it was"

quit_program
