#!/usr/bin/env bash
# Starts the built program on a virtual X server in a folder that holds x.png
# and y.png, opens the thumbnail browser there with F2, puts the paths of two
# other files of those names on the clipboard as the browser's Copy does, and
# pastes them with Ctrl+V. Each name asks the overwrite question; the first
# is answered with Return alone, which presses the answer that has the focus,
# Overwrite; the second with Tab twice, then Return, which presses Skip.
# x.png is then a copy of its source, y.png as it was.
# Usage: paste_question.sh <build dir> <screenshot.png>
set -euo pipefail

. "$(dirname "$0")/xvfb.sh"
begin_session "$1" "$2" 1024x768
clip_pid=""
trap 'if [ -n "$clip_pid" ]; then kill "$clip_pid" 2>/dev/null || true; fi; end_session' EXIT
mkdir "$home/from" "$home/into"
convert -size 20x10 xc:'#FF0000' "$home/from/x.png"
convert -size 30x10 xc:'#00FF00' "$home/from/y.png"
convert -size 10x10 xc:'#0000FF' "$home/into/x.png"
convert -size 10x20 xc:'#0000FF' "$home/into/y.png"
cp "$home/into/y.png" "$home/y-before.png"

# The browser opens on the working directory.
cd "$home/into"
start_program
xdotool windowfocus --sync "$main"
xdotool key F2
browser="$(need_window '^Thumbnail browser 1$' 'the browser window')"

# The clipboard's text as Copy leaves it: each path followed by '|'. xclip
# keeps the clipboard until it is ended.
printf '%s|%s|' "$home/from/x.png" "$home/from/y.png" >"$home/clip"
xclip -selection clipboard -quiet -i "$home/clip" >/dev/null 2>&1 &
clip_pid=$!
sleep 1

# question <keys...>: waits for the overwrite question, gives it the
# keyboard and types the keys into it.
question() {
  local dialog
  dialog="$(need_window '^Replace File$' 'the overwrite question')"
  xdotool windowfocus --sync "$dialog"
  sleep 0.5
  xdotool key "$@"
}

xdotool windowfocus --sync "$browser"
sleep 0.3
xdotool key ctrl+v
question Return
for _ in $(seq 1 50); do
  cmp -s "$home/from/x.png" "$home/into/x.png" && break
  sleep 0.1
done
if ! cmp -s "$home/from/x.png" "$home/into/x.png"; then
  screenshot "$shot"
  echo "paste_question: Return did not answer Overwrite (x.png not replaced; screenshot in $shot)" >&2
  exit 1
fi
echo "paste_question: Return pressed Overwrite"

question Tab Tab Return
if ! window_gone '^Replace File$'; then
  screenshot "$shot"
  echo "paste_question: the second question is still open after Tab, Tab, Return (screenshot in $shot)" >&2
  exit 1
fi
screenshot "$shot"
if ! cmp -s "$home/y-before.png" "$home/into/y.png"; then
  echo "paste_question: y.png was replaced; Tab, Tab, Return should have skipped it" >&2
  exit 1
fi
echo "paste_question: Tab, Tab, Return pressed Skip; screenshot in $shot"

quit_program
