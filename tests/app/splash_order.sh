#!/usr/bin/env bash
# Starts the built program on a virtual X server while an X client records
# the windows mapped on the screen, and checks the order the user sees: the
# splash (the 470 by 320 about picture) is mapped first, the application
# window is mapped while the splash is still up, and only then is the splash
# taken down; the application window stays.
# Usage: splash_order.sh <build dir>
set -euo pipefail

build="$1"
home="$(mktemp -d)"
xvfb_pid=""
xev_pid=""
pid=""
cleanup() {
  [ -n "$pid" ] && kill "$pid" 2>/dev/null
  [ -n "$xev_pid" ] && kill "$xev_pid" 2>/dev/null
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
  rm -rf "$home"
}
trap cleanup EXIT

. "$(dirname "$0")/xvfb.sh"
start_xvfb "$home" 1024x768
export HOME="$home" ORVELDIR="$build"
export QT_QPA_PLATFORM=xcb

# The top-level windows' creation, mapping and removal, in order.
xev -root -event substructure >"$home/events" 2>&1 &
xev_pid=$!
sleep 0.5

"$build/orvel" &
pid=$!
main="$(need_window '^Orvel$' "the application window")"
sleep 0.5
kill "$xev_pid"
wait "$xev_pid" 2>/dev/null || true
xev_pid=""

python3 - "$home/events" "$(printf '0x%x' "$main")" <<'PYEOF'
import re
import sys

events = []   # (kind, window, width, height)
kind = None
for line in open(sys.argv[1]):
    start = re.match(r"(CreateNotify|MapNotify|UnmapNotify|DestroyNotify) event", line)
    if start:
        kind = start.group(1)
        continue
    if kind:
        window = re.search(r"\bwindow (0x[0-9a-f]+)", line)
        size = re.search(r"width (\d+), height (\d+)", line)
        events.append((kind, window.group(1) if window else None,
                       int(size.group(1)) if size else 0, int(size.group(2)) if size else 0))
        kind = None

sizes = {w: (wd, ht) for k, w, wd, ht in events if k == "CreateNotify"}
mapped = [w for k, w, _, _ in events if k == "MapNotify"]
def index(kind, window):
    for i, (k, w, _, _) in enumerate(events):
        if k == kind and w == window:
            return i
    return None

main = sys.argv[2]
if not mapped or sizes.get(mapped[0]) != (470, 320):
    sys.exit("splash_order: the first window mapped is not the splash: %s" % [sizes.get(w) for w in mapped])
splash = mapped[0]
main_mapped = index("MapNotify", main)
splash_gone = index("UnmapNotify", splash)
if main_mapped is None:
    sys.exit("splash_order: the application window was never mapped")
if splash_gone is None or splash_gone < main_mapped:
    sys.exit("splash_order: the splash went before the application window was mapped")
if index("DestroyNotify", main) is not None:
    sys.exit("splash_order: the application window went away")
print("splash_order: splash mapped, application window mapped, then the splash taken down")
PYEOF

quit_program
