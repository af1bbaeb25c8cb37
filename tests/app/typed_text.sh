#!/usr/bin/env bash
# Starts the built program on a virtual X server and types into it while it
# is busy, as a loaded machine keeps it: the program is stopped (SIGSTOP)
# while keys go in, and reads them all once it goes on. What the typing
# helpers promise holds all the same:
# - letters no key of the keyboard gives (Hangul, an accented letter), typed
#   into File > Open's name field, arrive whole;
# - a path that arrived short, as a lost key leaves it, while the clipboard
#   still holds the whole path from an older copy, is found short, typed
#   again, and Return opens the picture;
# - a family's name typed into the text dialog's list in two parts, a pause
#   between them (the list starts a new search at the second), is searched
#   for again until the list shows the row the name finds typed in one go.
# Usage: typed_text.sh <build dir> <screenshot.png>
set -euo pipefail

. "$(dirname "$0")/xvfb.sh"
begin_session "$1" "$2" 1024x768
# A stopped program ignores the end of the session: it is let go on first.
trap 'if [ -n "${pid:-}" ]; then kill -CONT "$pid" 2>/dev/null || true; fi; end_session' EXIT
cd "$home"
application_window_at_right
convert -size 30x20 xc:red "$home/red.png"

# held <command...>: the command run while the program is stopped; the
# program goes on when it is done.
held() {
  kill -STOP "$pid"
  "$@"
  kill -CONT "$pid"
}

start_program
xdotool windowfocus --sync "$main"
xdotool key ctrl+o
dialog="$(need_window '^Open$' "the file dialog")"
xdotool windowfocus --sync "$dialog"
sleep 0.5

letters="$home/한글 café"
held type_text "$letters" 20
arrived="$(field_text || true)"
if [ "$arrived" != "$letters" ]; then
  echo "typed_text: typed while the program was busy, \"$letters\" arrived as \"$arrived\"" >&2
  exit 1
fi
echo "typed_text: letters the keyboard lacks arrived whole from a busy program"

# An older copy of the whole path on the clipboard; the path typed short of
# its last letter while the program is stopped, and the program let go
# while the check waits for its copy.
printf '%s' "$home/red.png" | xclip -selection clipboard -i >/dev/null 2>&1
held type_text "$home/red.pn" 20
kill -STOP "$pid"
(sleep 2; kill -CONT "$pid" 2>/dev/null || true) &
if ! (check_field "$home/red.png" "the file dialog's name field") 2>"$home/check.log"; then
  cat "$home/check.log" >&2
  exit 1
fi
if ! grep -q 'held ".*/red.pn"' "$home/check.log"; then
  echo "typed_text: the short path was not found short: $(cat "$home/check.log")" >&2
  exit 1
fi
xdotool key Return
image="$(need_window '^red\.png$' "the image window titled red.png, after the path was typed again")"
echo "typed_text: a path that arrived short was typed again and opened"

# The text dialog (the text tool, by its key), and the row the family's
# name finds when typed in one go, shown in the box above the list.
xdotool windowfocus --sync "$image"
xdotool key t
dialog="$(need_window '^Text$' "the text dialog")"
xdotool windowfocus --sync "$dialog"
sleep 0.5
search_list "$dialog" 90 60 "dejavuserif(" 160x20+10+25
screenshot "$shot"
eval "$(xdotool getwindowgeometry --shell "$dialog")"
box="160x20+$((X + 10))+$((Y + 25))"
found="$(crop_digest "$shot" "$box")"

# The first search in two parts with a pause between: from the second part
# on, the list searches anew.
split=1
type_text() {
  bind_keys "$1"
  if [ "$split" = 1 ]; then
    split=0
    xdotool type --delay 40 "${1:0:5}"
    sleep 1
    xdotool type --delay 40 "${1:5}"
  else
    xdotool type --delay 40 "$1"
  fi
}
if ! (search_list "$dialog" 90 60 "dejavuserif(" 160x20+10+25) 2>"$home/search.log"; then
  cat "$home/search.log" >&2
  exit 1
fi
screenshot "$home/split.png"
if ! grep -q 'found another row' "$home/search.log"; then
  echo "typed_text: the search in two parts found the same row as in one go" >&2
  exit 1
fi
if [ "$(crop_digest "$home/split.png" "$box")" != "$found" ]; then
  cp "$home/split.png" "${shot%.png}-failed.png"
  echo "typed_text: after a search in two parts, the list shows another row than the name finds" >&2
  exit 1
fi
echo "typed_text: a search in two parts was made again and found the family's row"
xdotool key Escape
window_gone '^Text$' || true

quit_program
