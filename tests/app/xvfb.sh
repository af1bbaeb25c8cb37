# Sourced by the scripts that run the built program on a virtual X server.

# The helpers beside this file; the scripts' inline Python reads pictures
# through them (pixels.py).
xvfb_helpers="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
export PYTHONPATH="$xvfb_helpers${PYTHONPATH:+:$PYTHONPATH}"

# start_xvfb <folder> <width>x<height>: our own X server; -displayfd lets it
# pick a free display itself, so parallel runs never race for the same one.
# Sets xvfb_pid and exports DISPLAY; the caller kills the server.
# -noreset: by default the server resets whenever its last client leaves,
# and a client connecting during that reset (the program just after a
# passing xdotool) is refused now and then on a loaded machine.
start_xvfb() {
  Xvfb -displayfd 3 -noreset -screen 0 "$2x24" -nolisten tcp 3>"$1/display" 2>/dev/null &
  xvfb_pid=$!
  for _ in $(seq 1 100); do
    [ -s "$1/display" ] && break
    sleep 0.1
  done
  if [ ! -s "$1/display" ]; then
    echo "$(basename "$0"): Xvfb did not start" >&2
    exit 1
  fi
  export DISPLAY=":$(head -n1 "$1/display")"
  # No session bus here. Left unset, the toolkit's accessibility bridge has
  # libdbus fork a child to launch one; in a sanitized program with threads
  # running, that child can hang before its exec, and the main thread with
  # it, before the first window. A bus address that refuses at once is the
  # answer of a desktop with no bus.
  export DBUS_SESSION_BUS_ADDRESS="unix:path=$1/no-session-bus"
  # The number comes when the server listens; wait until it also answers.
  for _ in $(seq 1 50); do
    xdotool getdisplaygeometry >/dev/null 2>&1 && return 0
    sleep 0.1
  done
  echo "$(basename "$0"): Xvfb on $DISPLAY does not answer" >&2
  exit 1
}

# begin_session <build dir> <screenshot> <width>x<height>: what every run
# shares. Sets build (absolute) and shot, makes a fresh home folder, starts
# our own X server and points the program's environment at them (the xcb
# platform, HOME, ORVELDIR); at the end the program and the server are
# stopped, if still running, and the home folder is removed.
begin_session() {
  build="$(cd "$1" && pwd)"
  shot="$(realpath -m "$2")"
  home="$(mktemp -d)"
  xvfb_pid=""
  pid=""
  trap end_session EXIT
  start_xvfb "$home" "$3"
  export HOME="$home" ORVELDIR="$build"
  export QT_QPA_PLATFORM=xcb
}

end_session() {
  if [ -n "$pid" ]; then kill "$pid" 2>/dev/null || true; fi
  if [ -n "$xvfb_pid" ]; then kill "$xvfb_pid" 2>/dev/null || true; fi
  rm -rf "$home"
}

# start_program: the built program, in the current folder; sets pid and,
# once it has come, the application window main.
start_program() {
  "$build/orvel" &
  pid=$!
  main="$(need_window '^Orvel$' "the application window")"
  sleep 0.5
}

# new_image [title]: File > New (Ctrl+N in the application window, the real
# dialog, Return); sets image, the new window titled <title>, "image1" unless
# given (each new image takes the next number).
new_image() {
  local dialog
  xdotool windowfocus --sync "$main"
  xdotool key ctrl+n
  dialog="$(need_window '^New Image$' "the new image dialog")"
  xdotool windowfocus --sync "$dialog"
  sleep 1
  xdotool key Return
  image="$(need_window "^${1:-image1}\$" "the image window titled ${1:-image1}")"
}

# application_window_at_right: settings that place the application window
# at the right of a 1024-pixel screen, clear of an image window, which opens
# at the top left.
application_window_at_right() {
  cat >"$home/.orvelrc" <<EOF
# Orvel-Infomation-file

[MainWindowSize]
Height = 700
Left = 820
Top = 0
Width = 180
EOF
}

# choose_tool <key>: the tool of that letter in the image window $image,
# then left and top set to the picture's corner on the screen (as
# picture_corner does), said on the output.
choose_tool() {
  xdotool windowfocus --sync "$image"
  xdotool key "$1"
  sleep 0.3
  picture_corner "$image"
  echo "$(basename "$0" .sh): the picture's top-left corner is on the screen at $left $top"
}

# picture_corner <image window>: sets left and top to where the white
# picture's top-left corner is on the screen, read off a screenshot.
picture_corner() {
  eval "$(xdotool getwindowgeometry --shell "$1")"
  screenshot "$home/corner.png"
  read -r left top < <(python3 "$(dirname "$0")/white_picture_corner.py" "$home/corner.png" "$X" "$Y" "$WIDTH" "$HEIGHT")
}

# moves_to <x> <y>: the pointer taken in ten straight moves from the point
# at_x, at_y of the picture to the point x, y of it, which becomes at_x, at_y;
# the picture's top-left corner is on the screen at left, top (picture_corner).
moves_to() {
  local i
  for i in $(seq 1 10); do
    xdotool mousemove $((left + at_x + i * ($1 - at_x) / 10)) $((top + at_y + i * ($2 - at_y) / 10))
    sleep 0.02
  done
  at_x=$1 at_y=$2
}

# drag [--window <window>] <steps> <x> <y> <x> <y> [<x> <y> ...]: the left
# button pressed at the first point, the pointer taken to each next point in
# <steps> straight moves, then the button released; the points are on the
# screen, or in the window given.
drag() {
  local window=() steps x y i
  if [ "$1" = --window ]; then
    window=(--window "$2")
    shift 2
  fi
  steps=$1 x=$2 y=$3
  shift 3
  xdotool mousemove "${window[@]}" "$x" "$y"
  sleep 0.2
  xdotool mousedown 1
  while [ $# -ge 2 ]; do
    for i in $(seq 1 "$steps"); do
      xdotool mousemove "${window[@]}" $((x + i * ($1 - x) / steps)) $((y + i * ($2 - y) / steps))
      sleep 0.02
    done
    x=$1 y=$2
    shift 2
  done
  xdotool mouseup 1
  sleep 0.5
}

# find_window <name pattern> [seconds]: the first visible window whose name
# matches, waited for up to ten seconds (or as many as given); empty when none
# came.
find_window() {
  local found=""
  for _ in $(seq 1 $((${2:-10} * 10))); do
    found="$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -n1 || true)"
    [ -n "$found" ] && break
    sleep 0.1
  done
  echo "$found"
}

# window_gone <name pattern> [seconds]: waits up to five seconds (or as many
# as given) until no visible window's name matches; false when one still does.
window_gone() {
  for _ in $(seq 1 $((${2:-5} * 10))); do
    [ -z "$(xdotool search --onlyvisible --name "$1" 2>/dev/null || true)" ] && return 0
    sleep 0.1
  done
  return 1
}

# need_window <name pattern> <what>: as find_window, but a window that never
# came ends the script with an error naming it. It waits up to a minute: a
# sanitized program starting beside a parallel test run can take that long,
# and a window that comes ends the wait at once.
need_window() {
  local found
  found="$(find_window "$1" 60)"
  if [ -z "$found" ]; then
    failure_screenshot
    echo "$(basename "$0" .sh): $2 did not appear" >&2
    exit 1
  fi
  echo "$found"
}

# quit_program: Ctrl+Q to the application window $main; the program $pid
# must end within five seconds, and end well. Clears pid.
quit_program() {
  xdotool windowfocus --sync "$main"
  # The program may be gone before the key is released; that is no error.
  xdotool key ctrl+q 2>/dev/null || true
  for _ in $(seq 1 50); do
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
  done
  if kill -0 "$pid" 2>/dev/null; then
    echo "$(basename "$0" .sh): the program did not end after Ctrl+Q" >&2
    exit 1
  fi
  wait "$pid"
  pid=""
}

# Keys: every key goes through the server's test extension to the window
# that has the keyboard, as a user's do. A key sent straight to a window
# (xdotool's --window) makes the toolkit miss the next real press of the
# same key: after Ctrl+O sent so, the first "o" of a typed path was lost.

# bind_keys <text>: each character of <text> that no key of the keyboard
# gives is put on a free key for the rest of the session. Left to itself,
# xdotool maps such a character onto a spare key for one press and takes it
# off at once; a busy program reads the mapping after that, sees a key that
# gives nothing, and loses the character. Bound beforehand, typing never
# changes the mapping.
bind_keys() {
  python3 "$xvfb_helpers/bind_keys.py" "$1"
}

# type_text <text> [<delay>]: the text typed key by key into whatever has
# the keyboard, <delay> milliseconds apart (80 unless given).
type_text() {
  bind_keys "$1"
  xdotool type --delay "${2:-80}" "$1"
}

# field_text: prints the whole text of the edit that has the keyboard,
# copied out of it with Ctrl+A, Ctrl+C through the clipboard; false when
# nothing came. The clipboard holds a text of our own first, so that what
# is read is the program's copy of now, never an older one.
field_text() {
  local unread="no copy yet $RANDOM$RANDOM" got
  printf '%s' "$unread" | xclip -selection clipboard -i >/dev/null 2>&1
  for _ in $(seq 1 50); do
    [ "$(timeout 5 xclip -o -selection clipboard 2>/dev/null || true)" = "$unread" ] && break
    sleep 0.1
  done
  xdotool key ctrl+a ctrl+c
  for _ in $(seq 1 100); do
    got="$(timeout 5 xclip -o -selection clipboard 2>/dev/null)" || got="$unread"
    if [ "$got" != "$unread" ]; then
      printf '%s' "$got"
      return 0
    fi
    sleep 0.2
  done
  return 1
}

# check_field <text> <what>: the edit that has the keyboard must hold <text>
# whole before the run goes on. When it holds anything else (a key lost or
# taken twice), its text is selected and <text> typed over it again, twice
# at most; then the run ends with an error naming <what>.
check_field() {
  local got attempt
  for attempt in 1 2 3; do
    got="$(field_text)" || got="(nothing could be copied)"
    [ "$got" = "$1" ] && return 0
    echo "$(basename "$0" .sh): $2 held \"$got\", not \"$1\" (attempt $attempt)" >&2
    [ "$attempt" = 3 ] && break
    xdotool key ctrl+a
    type_text "$1"
  done
  failure_screenshot
  echo "$(basename "$0" .sh): $2 never held \"$1\"" >&2
  exit 1
}

# enter_text <text> <what> [<delay>]: what the edit that has the keyboard
# holds, selected and replaced by <text> typed over it; checked (check_field).
enter_text() {
  xdotool key ctrl+a
  type_text "$1" "${3:-80}"
  check_field "$1" "$2"
}

# search_list <window> <x> <y> <text> <box>: a click on the list at that
# point of the window, Home, then <text> typed, which the list searches for
# from its first row; <box> (<W>x<H>+<X>+<Y> in the window) shows the row
# found. Keys the program takes too far apart start a new search, which ends
# on another row: the search is made again until two in a row show the same
# in <box>, four times at most, and then the run ends with an error.
search_list() {
  local shown before="" attempt w h x y X Y WIDTH HEIGHT SCREEN WINDOW
  read -r w h x y < <(echo "$5" | tr 'x+' '  ')
  xdotool mousemove --window "$1" "$2" "$3"
  sleep 0.2
  xdotool click 1
  sleep 0.3
  for attempt in 1 2 3 4; do
    xdotool key Home
    type_text "$4" 40
    # Past the toolkit's pause between keys of one search.
    sleep 1
    eval "$(xdotool getwindowgeometry --shell "$1")"
    screenshot "$home/search.png"
    shown="$(crop_digest "$home/search.png" "${w}x${h}+$((X + x))+$((Y + y))")"
    [ "$shown" = "$before" ] && return 0
    [ -n "$before" ] && echo "$(basename "$0" .sh): \"$4\" found another row (attempt $attempt)" >&2
    before="$shown"
  done
  failure_screenshot
  echo "$(basename "$0" .sh): \"$4\" typed into the list at $2,$3 found a different row each time" >&2
  exit 1
}

# type_into <window> <x> <y> <text>: a click on the edit at that point of the
# window, what it holds selected, and the text typed over it, as a user does;
# checked (check_field).
type_into() {
  xdotool mousemove --window "$1" "$2" "$3" click 1
  sleep 0.3
  enter_text "$4" "the edit at $2,$3 of $(xdotool getwindowname "$1")"
  sleep 0.3
}

# save_opened <image window> <file>: Save (Ctrl+S) of an image opened from
# <file>, which it writes again without asking; returns once the file's
# modification time has changed.
save_opened() {
  local before
  before="$(stat -c %y "$2")"
  xdotool windowfocus --sync "$1"
  xdotool key ctrl+s
  for _ in $(seq 1 100); do
    [ "$(stat -c %y "$2")" != "$before" ] && break
    sleep 0.1
  done
  sleep 0.5
}

# screenshot <file>: the whole screen as shown, later windows (menus, boxes,
# second windows) included, which xwd's root grab leaves black here.
screenshot() {
  import -window root "$1"
}

# failure_screenshot: the screen as a failing step left it, beside the run's
# own screenshot (<shot>-failed.png), so that a failure says what was shown.
# Runs without a screenshot of their own keep none.
failure_screenshot() {
  case "${shot:-}" in
    *.png)
      screenshot "${shot%.png}-failed.png" 2>/dev/null &&
        echo "$(basename "$0" .sh): the screen is in ${shot%.png}-failed.png" >&2
      ;;
  esac
  return 0
}

# crop_digest <screenshot> <W>x<H>+<X>+<Y>: a digest of the pixels of that
# part of the screenshot, to tell whether two screens show the same there.
crop_digest() {
  convert "$1" -crop "$2" +repage -depth 8 rgb:- | md5sum | cut -d' ' -f1
}

# open_through_dialog <path>: File > Open in the application window $main:
# Ctrl+O brings up the real file dialog, with the toolkit's own caption, whose
# name field has the keyboard; the path is typed, checked (check_field), and
# Return opens it.
open_through_dialog() {
  local dialog
  xdotool windowfocus --sync "$main"
  xdotool key ctrl+o
  dialog="$(need_window '^Open$' "the file dialog")"
  xdotool windowfocus --sync "$dialog"
  sleep 0.5
  type_text "$1" 20
  check_field "$1" "the file dialog's name field"
  sleep 0.3
  xdotool key Return
}

# type_save_name <image window> <name>: Save (Ctrl+S) of a never-saved image,
# the name typed into the real save dialog and Return; what comes after (the
# file, a format's options dialog) is the caller's to wait for.
type_save_name() {
  local save
  xdotool windowfocus --sync "$1"
  xdotool key ctrl+s
  save="$(need_window '^Save As$' "the save dialog")"
  xdotool windowfocus --sync "$save"
  sleep 1
  # The name field has the keyboard; whatever it holds is replaced.
  enter_text "$2" "the save dialog's name field"
  sleep 0.3
  xdotool key Return
}

# save_through_dialog <image window> <folder> <name>: Save (Ctrl+S) of a
# never-saved image brings up the real save dialog in <folder>, the
# program's working folder, and <name> is typed into it; returns once the
# file is written. A plain name is typed, as a path would bring up the name
# completer. Should no file come all the same, Return closes what is up (an
# error box) and the name is typed again, as a user would.
save_through_dialog() {
  for attempt in 1 2 3; do
    type_save_name "$1" "$3"
    for _ in $(seq 1 50); do
      [ -s "$2/$3" ] && return 0
      sleep 0.1
    done
    echo "$(basename "$0" .sh): attempt $attempt saved nothing" >&2
    xdotool key Return
    sleep 0.5
  done
  echo "$(basename "$0" .sh): nothing was saved" >&2
  exit 1
}
