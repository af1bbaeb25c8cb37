#!/usr/bin/env bash
# Settings files of 64 MB, of each damaged kind (one long line, no header, a
# million recent files), given to the built program on a virtual X server:
# the application window comes at once, on the default settings, with a box
# that says where the file was kept; after the box, Ctrl+Q ends the program
# at once; the file lies beside under another name, whole, and the settings
# written are of the usual size. Prints the start and quit times of each kind.
# Usage: settings_aside.sh <build dir>
set -euo pipefail

. "$(dirname "$0")/xvfb.sh"
begin_session "$1" /dev/null 1024x768
rc="$home/.orvelrc"
size=$((64 << 20))

make_settings() {
  python3 - "$1" "$rc" "$size" <<'PYEOF'
import sys
kind, path, size = sys.argv[1], sys.argv[2], int(sys.argv[3])
with open(path, "wb") as out:
    if kind == "one-line":
        head = b"# Orvel-Infomation-file\n[Variables]\nLastDrawText = "
        out.write(head + b"x" * (size - len(head)))
    elif kind == "no-header":
        out.write((b"Width = 170\n" * (size // 12 + 1))[:size])
    else:
        out.write(b"# Orvel-Infomation-file\n[RecentFileList]\n")
        out.write(b"".join(b"File%d = /home/user/pictures/holidays/2023/summer/picture%07d.png\n" % (i, i)
                           for i in range(1, 1000001)))
PYEOF
}

now() { date +%s.%N; }

# A window named Orvel: with "box", one that is a box over another window,
# otherwise the application window, which is over none.
orvel_window() {
  local w
  for w in $(xdotool search --onlyvisible --name '^Orvel$' 2>/dev/null || true); do
    if xprop -id "$w" WM_TRANSIENT_FOR 2>/dev/null | grep -q 'window id'; then
      [ "$1" = box ] && { echo "$w"; return 0; }
    else
      [ "$1" = box ] || { echo "$w"; return 0; }
    fi
  done
  return 0
}

# await <tries> <command...>: the command's output once it gives one, asked
# every 50 ms; empty when it gave none.
await() {
  local tries=$1 found=""
  shift
  for _ in $(seq 1 "$tries"); do
    found="$("$@")"
    [ -n "$found" ] && break
    sleep 0.05
  done
  echo "$found"
}

for kind in one-line no-header million-recent-files; do
  make_settings "$kind"
  digest="$(md5sum <"$rc" | cut -d' ' -f1)"
  bytes="$(stat -c %s "$rc")"
  started="$(now)"
  "$build/orvel" &
  pid=$!
  main="$(await 600 orvel_window application)"
  shown="$(now)"
  if [ -z "$main" ]; then
    echo "settings_aside: $kind: no application window after 30 s" >&2
    exit 1
  fi
  box="$(await 100 orvel_window box)"
  if [ -z "$box" ]; then
    echo "settings_aside: $kind: no box said where the settings went" >&2
    exit 1
  fi
  xdotool windowfocus --sync "$box"
  xdotool key Return
  for _ in $(seq 1 100); do
    [ -n "$(orvel_window box)" ] || break
    sleep 0.05
  done
  xdotool windowfocus --sync "$main"
  asked="$(now)"
  # Through the test extension to the focused window: on a server that
  # outlives each program, a second program never took a Ctrl+Q sent
  # straight to its window.
  xdotool key ctrl+q 2>/dev/null || true
  for _ in $(seq 1 600); do
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.02
  done
  ended="$(now)"
  if kill -0 "$pid" 2>/dev/null; then
    echo "settings_aside: $kind: the program did not end within 12 s of Ctrl+Q" >&2
    exit 1
  fi
  wait "$pid"
  pid=""
  awk -v kind="$kind" -v mb="$bytes" -v s="$started" -v w="$shown" -v a="$asked" -v e="$ended" 'BEGIN {
    printf "settings_aside: %-22s %5.1f MB: window after %.2f s, ended %.2f s after Ctrl+Q\n", kind, mb / 1048576, w - s, e - a }'

  aside="$(ls "$home"/.orvelrc?* 2>/dev/null | head -n1)"
  if [ -z "$aside" ] || [ "$(md5sum <"$aside" | cut -d' ' -f1)" != "$digest" ]; then
    echo "settings_aside: $kind: the file was not kept whole beside the settings" >&2
    exit 1
  fi
  head -n1 "$rc" | grep -qx '# Orvel-Infomation-file'
  [ "$(stat -c %s "$rc")" -lt 16384 ]
  rm -f "$rc" "$aside"
done
echo "settings_aside: every kind set aside, the program started and ended at once"
