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

Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$home/display" 2>/dev/null &
xvfb_pid=$!
for _ in $(seq 1 100); do
  [ -s "$home/display" ] && break
  sleep 0.1
done
if [ ! -s "$home/display" ]; then
  echo "browser: Xvfb did not start" >&2
  exit 1
fi
export DISPLAY=":$(head -n1 "$home/display")"
export HOME="$home" ORVELDIR="$build"
unset QT_QPA_PLATFORM
export QT_QPA_PLATFORM=xcb

# The browser opens on the working directory.
(cd "$folder" && exec "$build/orvel") &
pid=$!

find_window() {
  local w=""
  for _ in $(seq 1 100); do
    w="$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -n1 || true)"
    [ -n "$w" ] && break
    sleep 0.1
  done
  echo "$w"
}

main="$(find_window '^Orvel$')"
if [ -z "$main" ]; then
  echo "browser: the application window did not appear" >&2
  exit 1
fi
xdotool windowfocus --sync "$main"
xdotool key --window "$main" F2
browser="$(find_window '^Thumbnail browser 1$')"
if [ -z "$browser" ]; then
  echo "browser: the browser window did not appear" >&2
  exit 1
fi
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

xdotool windowfocus --sync "$main"
xdotool key --window "$main" ctrl+q 2>/dev/null || true
for _ in $(seq 1 50); do
  kill -0 "$pid" 2>/dev/null || break
  sleep 0.1
done
if kill -0 "$pid" 2>/dev/null; then
  echo "browser: the program did not end after Ctrl+Q" >&2
  exit 1
fi
wait "$pid" || true
pid=""
