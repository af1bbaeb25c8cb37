# Sourced by the scripts that run the built program on a virtual X server.

# start_xvfb <folder> <width>x<height>: our own X server; -displayfd lets it
# pick a free display itself, so parallel runs never race for the same one.
# Sets xvfb_pid and exports DISPLAY; the caller kills the server.
start_xvfb() {
  Xvfb -displayfd 3 -screen 0 "$2x24" -nolisten tcp 3>"$1/display" 2>/dev/null &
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
}

# find_window <name pattern>: the first visible window whose name matches,
# waited for up to ten seconds; empty when none came.
find_window() {
  local found=""
  for _ in $(seq 1 100); do
    found="$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -n1 || true)"
    [ -n "$found" ] && break
    sleep 0.1
  done
  echo "$found"
}

# need_window <name pattern> <what>: as find_window, but a window that never
# came ends the script with an error naming it.
need_window() {
  local found
  found="$(find_window "$1")"
  if [ -z "$found" ]; then
    echo "$(basename "$0" .sh): $2 did not appear" >&2
    exit 1
  fi
  echo "$found"
}

# quit_program: Ctrl+Q to the application window $main; the program $pid
# must end within five seconds, and end well. Clears pid.
quit_program() {
  xdotool windowfocus --sync "$main"
  # The program may be gone before the key is released, which xdotool reports.
  xdotool key --window "$main" ctrl+q 2>/dev/null || true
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
