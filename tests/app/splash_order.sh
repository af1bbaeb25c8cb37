#!/usr/bin/env bash
# Starts the built program on a virtual X server while an X client records
# the windows mapped on the screen, and checks what the user sees: the
# splash (the 470 by 320 about picture) is mapped first, as a dialog with the
# about box's caption that the window manager is left to frame; the
# application window is mapped while the splash is still up, and only then
# is the splash taken down; the application window stays.
# Usage: splash_order.sh <build dir>
set -euo pipefail

build="$1"
home="$(mktemp -d)"
xvfb_pid=""
watch_pid=""
pid=""
cleanup() {
  [ -n "$pid" ] && kill "$pid" 2>/dev/null
  [ -n "$watch_pid" ] && kill "$watch_pid" 2>/dev/null
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
  rm -rf "$home"
}
trap cleanup EXIT

. "$(dirname "$0")/xvfb.sh"
start_xvfb "$home" 1024x768
export HOME="$home" ORVELDIR="$build"
export QT_QPA_PLATFORM=xcb

# The top-level windows' creation, mapping and removal, in order, and what
# each asked of the window manager when it was mapped.
python3 "$(dirname "$0")/watch_windows.py" >"$home/events" 2>&1 &
watch_pid=$!
for _ in $(seq 1 100); do
  grep -q '^ready$' "$home/events" 2>/dev/null && break
  sleep 0.1
done

"$build/orvel" &
pid=$!
main="$(need_window '^Orvel$' "the application window")"
sleep 0.5
kill "$watch_pid"
wait "$watch_pid" 2>/dev/null || true
watch_pid=""

python3 - "$home/events" "$(printf '0x%x' "$main")" "About Orvel" <<'PYEOF'
import sys

events = []   # (kind, window, the rest of the line)
for line in open(sys.argv[1]):
    parts = line.rstrip("\n").split(" ", 2)
    if len(parts) >= 2 and parts[0] in ("create", "map", "unmap", "destroy"):
        events.append((parts[0], parts[1], parts[2] if len(parts) > 2 else ""))

def index(kind, window):
    for i, (k, w, _) in enumerate(events):
        if k == kind and w == window:
            return i
    return None

mapped = [(w, rest) for k, w, rest in events if k == "map"]
if not mapped or not mapped[0][1].startswith("470 320 "):
    sys.exit("splash_order: the first window mapped is not the splash: %s" % [rest for _, rest in mapped])
splash, seen = mapped[0]
asked = dict(field.split("=", 1) for field in seen.split(" ", 4)[2:4])
caption = seen.split(" name=", 1)[1] if " name=" in seen else None
if asked["type"].split(",")[0] != "_NET_WM_WINDOW_TYPE_DIALOG":
    sys.exit("splash_order: the splash is no dialog window: %s" % seen)
if asked["decorated"] == "no":
    sys.exit("splash_order: the splash asks for no frame: %s" % seen)
if caption != sys.argv[3]:
    sys.exit("splash_order: the splash is captioned %r, not %r" % (caption, sys.argv[3]))

main = sys.argv[2]
main_mapped = index("map", main)
splash_gone = index("unmap", splash)
if main_mapped is None:
    sys.exit("splash_order: the application window was never mapped")
if splash_gone is None or splash_gone < main_mapped:
    sys.exit("splash_order: the splash went before the application window was mapped")
if index("destroy", main) is not None:
    sys.exit("splash_order: the application window went away")
print("splash_order: the captioned splash dialog mapped, application window mapped, then the splash taken down")
PYEOF

quit_program
