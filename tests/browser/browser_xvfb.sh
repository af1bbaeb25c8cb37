#!/usr/bin/env bash
# Starts the built program on a virtual X server in a folder of three plain
# pictures, opens the thumbnail browser with F2, and checks in a screenshot
# of the browser window that each thumbnail is drawn in its cell: exactly the
# fitted rectangle of each picture's colour (48-pixel cells, the view a new
# user gets). Then closes the program with Ctrl+Q.
# Usage: browser_xvfb.sh <build dir> <screenshot.png>
set -euo pipefail

build="$(cd "$1" && pwd)"
shot="$2"
home="$(mktemp -d)"
folder="$(mktemp -d)"
xvfb_pid=""
pid=""
# Never stops early: the folders go whatever the processes did.
cleanup() {
  if [ -n "$pid" ]; then kill "$pid" 2>/dev/null || true; fi
  if [ -n "$xvfb_pid" ]; then kill "$xvfb_pid" 2>/dev/null || true; fi
  rm -rf "$home" "$folder"
}
trap cleanup EXIT

# Each picture fits a 48-pixel cell less its bevel: 60 x 40 gives 46 x 30,
# 40 x 60 gives 30 x 46 and 100 x 100 gives 46 x 46.
convert -size 60x40 xc:'#FF0000' "$folder/a-red.png"
convert -size 40x60 xc:'#00FF00' "$folder/b-green.gif"
convert -size 100x100 xc:'#0000FF' "$folder/c-blue.jpg"
# JPEG does not keep a pure colour exactly: it is checked by its extent.
expected_red=$((46 * 30))
expected_green=$((30 * 46))

. "$(dirname "$0")/../app/xvfb.sh"
start_xvfb "$home" 1024x768
export HOME="$home" ORVELDIR="$build"
unset QT_QPA_PLATFORM
export QT_QPA_PLATFORM=xcb

# The browser opens on the working directory.
(cd "$folder" && exec "$build/orvel") &
pid=$!

main="$(need_window '^Orvel$' 'the application window')"
xdotool windowfocus --sync "$main"
xdotool key --window "$main" F2
browser="$(need_window '^Thumbnail browser 1$' 'the browser window')"
# Away from the application window, in front.
xdotool windowmove "$browser" 300 40
xdotool windowraise "$browser"

count() {
  grep -i " #$1 " "$home/histogram" | sed -n 's/^ *\([0-9]*\):.*/\1/p' | head -n1
}

ok=""
for _ in $(seq 1 50); do
  sleep 0.2
  xwd -id "$browser" -silent | convert xwd:- "$shot"
  convert "$shot" -format %c histogram:info:- >"$home/histogram"
  red="$(count FF0000)"
  green="$(count 00FF00)"
  if [ "${red:-0}" = "$expected_red" ] && [ "${green:-0}" = "$expected_green" ]; then
    ok=yes
    break
  fi
done
echo "browser: screenshot in $shot"
if [ -z "$ok" ]; then
  echo "browser: thumbnails not drawn: red ${red:-0} (want $expected_red), green ${green:-0} (want $expected_green)" >&2
  exit 1
fi

# The blue JPEG: near-blue pixels, recoloured to a marker, fill 46 x 46.
blue="$(convert "$shot" -fuzz 10% -fill '#123456' -opaque '#0000FF' -format %c histogram:info:- |
  grep -i ' #123456 ' | sed -n 's/^ *\([0-9]*\):.*/\1/p' | head -n1)"
if [ "${blue:-0}" != "$((46 * 46))" ]; then
  echo "browser: the JPEG thumbnail covers ${blue:-0} pixels, want $((46 * 46))" >&2
  exit 1
fi
echo "browser: three thumbnails in their cells"

quit_program
