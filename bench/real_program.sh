#!/usr/bin/env bash
# Times the real program where a user waits, run by hand (not in CI):
# start-up, and opening a 12-megapixel PNG and a 100-frame GIF (320 x 240)
# through Ctrl+O and the file dialog. When mtPaint is installed (Debian
# package "mtpaint", a yardstick only) it is timed the same way in
# interleaved runs and the ratios are printed.
#
# Method: each run starts the program on its own Xvfb (1024 x 768, no window
# manager) with a fresh HOME, which is also its working directory, where the
# picture is linked. bench/screen_watch (an X client of the build) forks and
# execs the program and times, from the fork:
#   - "mapped": the first window mapped on the root (map events);
#   - "settled": the last change of the screen, found once the screen has
#     stayed the same for 1.5 s. The screen is copied through shared memory
#     and hashed every 4 ms, so a change is seen 4-5 ms after it is drawn at
#     the latest (the resolution of every figure).
# Then Ctrl+O brings up the file dialog, the picture's name is typed into its
# name field, and Return is pressed through XTEST: "open" is Return -> the
# screen settled with the image shown (a window named after the picture is
# shown, and the screen has not changed since for 1.5 s). mtPaint asks what to do with an
# animated GIF: its "Load into Layers" (all frames it can hold: 99 of 100,
# then a note) is clicked, and its open time is the sum of Return -> question
# settled and click -> settled. Peak memory is the program's VmHWM after
# start-up settled and after the open settled; the table gives the rise.
# Start-up is timed in every run (both pictures). Each figure gives the
# minimum and the median of the runs. A desktop session has a D-Bus session
# bus, which Qt's accessibility bridge connects to at start-up; without one
# the connection first tries to launch a bus. So when dbus-daemon is there,
# the runs share a private session bus, as on a desktop (and it says so).
#
# Usage: bench/real_program.sh [build dir] [runs, at least 5] [program build]
# The build dir holds the timer and the picture maker; the program timed is
# the program build's orvel (default the build dir's), with that build as
# ORVELDIR: an older build can be timed with the same tools.
set -euo pipefail

here="$(cd "$(dirname "$0")" && pwd)"
build="$(cd "${1:-$here/../build}" && pwd)"
runs="${2:-5}"
program_build="$(cd "${3:-$build}" && pwd)"
watch="$build/bench/screen_watch"
quiet=1500

for need in "$program_build/orvel" "$watch" "$build/bench/bench_open_memory"; do
  if [ ! -x "$need" ]; then
    echo "real_program: $need is missing; build first (screen_watch needs libx11-dev, libxext-dev, libxtst-dev)" >&2
    exit 1
  fi
done
for tool in Xvfb xdotool python3; do
  command -v "$tool" >/dev/null || { echo "real_program: $tool is missing (scripts/setup)" >&2; exit 1; }
done

programs=(orvel)
if command -v mtpaint >/dev/null; then
  programs+=(mtpaint)
else
  echo "real_program: mtPaint is not installed (apt-get install mtpaint); timing Orvel alone"
fi

work="$(mktemp -d)"
xvfb_pid=""
pid=""
cleanup() {
  [ -n "$pid" ] && kill "$pid" 2>/dev/null
  [ -n "${bus_pid:-}" ] && kill "$bus_pid" 2>/dev/null
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT

files="$build/bench/real_program_files"
if [ ! -s "$files/photo.png" ] || [ ! -s "$files/animation.gif" ]; then
  mkdir -p "$files"
  "$build/bench/bench_open_memory" --write "$files"
fi

. "$here/../tests/app/xvfb.sh"
start_xvfb "$work" 1024x768
bus_pid=""
if command -v dbus-daemon >/dev/null; then
  bus="$(dbus-daemon --session --fork --print-address=1 --print-pid=1)"
  export DBUS_SESSION_BUS_ADDRESS="$(echo "$bus" | head -n1)"
  bus_pid="$(echo "$bus" | sed -n 2p)"
  echo "real_program: the runs share a private D-Bus session bus"
else
  echo "real_program: no dbus-daemon; the programs run without a session bus"
fi
export QT_QPA_PLATFORM=xcb ORVELDIR="$program_build"
# Every figure of every run, kept for a closer look after the table.
results="$build/bench/real_program_results.txt"
: >"$results"

# fail <what>: the run is lost; the program is ended and the script stops.
fail() {
  echo "real_program: $1" >&2
  exit 1
}

# field <name> <text>: the number after the name in screen_watch's output.
field() {
  echo "$2" | awk -v k="$1" '{ for (i = 1; i < NF; ++i) if ($i == k) print $(i + 1) }'
}

hwm_kb() {
  awk '/^VmHWM:/ { print $2 }' "/proc/$1/status"
}

window_of() {
  local found
  found="$(find_window "$1")"
  [ -n "$found" ] || fail "$2 did not appear"
  echo "$found"
}

# end_program: ends $pid and waits until its windows are gone (it is no
# child of this shell: screen_watch started it).
end_program() {
  kill "$pid" 2>/dev/null || true
  for _ in $(seq 1 100); do
    [ -e "/proc/$pid" ] && ! grep -q '^State:.*Z' "/proc/$pid/status" 2>/dev/null || break
    sleep 0.02
  done
  pid=""
}

# one_run <program> <picture>: appends "<program> <metric> <value>" lines.
one_run() {
  local program="$1" picture="$2" home out start_hwm window dialog question x y w h shown
  home="$(mktemp -d "$work/home.XXXXXX")"
  ln -s "$files/$picture" "$home/$picture"
  local command=("$program_build/orvel") main='^Orvel$' dialog_name='^Open$'
  if [ "$program" = mtpaint ]; then
    command=(mtpaint) main='^mtPaint' dialog_name='^Load Image File$'
  fi
  out="$(cd "$home" && HOME="$home" "$watch" start "$quiet" 30000 "${command[@]}" 2>>"$work/program.log")" \
    || fail "$program: start-up did not settle ($out)"
  pid="$(field pid "$out")"
  echo "$program start_mapped $(field mapped "$out")" >>"$results"
  echo "$program start_settled $(field settled "$out")" >>"$results"
  start_hwm="$(hwm_kb "$pid")"

  window="$(window_of "$main" "$program's main window")"
  xdotool windowfocus --sync "$window"
  out="$("$watch" key ctrl+o 300 10000)" || true
  echo "$program dialog_mapped $(field mapped "$out")" >>"$results"
  dialog="$(window_of "$dialog_name" "$program's file dialog")"
  if [ "$program" = mtpaint ]; then
    # Its name field is the entry above the buttons.
    eval "$(xdotool getwindowgeometry --shell "$dialog")"
    xdotool mousemove --window "$dialog" $((WIDTH / 2)) $((HEIGHT - 55)) click 1
  else
    xdotool windowfocus --sync "$dialog"
  fi
  xdotool type --delay 5 "$picture"
  "$watch" settle 300 5000 >/dev/null || true

  local asks=""
  [ "$program" = mtpaint ] && [ "${picture##*.}" = gif ] && asks="Load Frames"
  out="$("$watch" key Return "$quiet" 60000 "${asks:-$picture}")" || fail "$program: $picture did not settle ($out)"
  shown="$(field settled "$out")"
  if [ -n "$asks" ]; then
    question="$(window_of "^$asks\$" "mtPaint's animation question")"
    eval "$(xdotool getwindowgeometry --shell "$question")"
    x=$((X + WIDTH / 2)) y=$((Y + 58))
    out="$("$watch" click "$x" "$y" "$quiet" 60000 "$picture")" || fail "mtpaint: the layers did not settle ($out)"
    shown="$(python3 -c "print($shown + $(field settled "$out"))")"
  fi
  echo "$program open_${picture%%.*} $shown" >>"$results"
  echo "$program rise_${picture%%.*} $(( ($(hwm_kb "$pid") - start_hwm) ))" >>"$results"
  end_program
  rm -rf "$home"
}

echo "real_program: $program_build/orvel; $runs interleaved runs each; load: $(cut -d' ' -f1-3 /proc/loadavg)"
for ((run = 1; run <= runs; ++run)); do
  for picture in photo.png animation.gif; do
    # The order alternates, so that neither program always goes first.
    order=("${programs[@]}")
    if (( run % 2 == 0 )) && [ ${#programs[@]} -gt 1 ]; then
      order=("${programs[1]}" "${programs[0]}")
    fi
    for program in "${order[@]}"; do
      one_run "$program" "$picture"
    done
  done
  echo "real_program: run $run done"
done
echo "real_program: load after: $(cut -d' ' -f1-3 /proc/loadavg)"

python3 - "$results" <<'EOF'
import statistics
import sys

values = {}
for line in open(sys.argv[1]):
    program, metric, value = line.split()
    if float(value) >= 0:
        values.setdefault((program, metric), []).append(float(value))

rows = [
    ("start_mapped", "start-up: exec -> first window mapped", "ms"),
    ("start_settled", "start-up: exec -> screen settled", "ms"),
    ("dialog_mapped", "Ctrl+O -> file dialog mapped", "ms"),
    ("open_photo", "open 4000x3000 PNG: Return -> shown", "ms"),
    ("rise_photo", "  peak memory rise (raw 34.3 MiB)", "MiB"),
    ("open_animation", "open 100-frame GIF: Return -> shown", "ms"),
    ("rise_animation", "  peak memory rise (raw 7.3 MiB)", "MiB"),
]

def cell(program, metric, unit):
    v = values.get((program, metric))
    if not v:
        return None, "-"
    scale = 1024.0 if unit == "MiB" else 1.0
    lo, med = min(v) / scale, statistics.median(v) / scale
    return (lo, med), "%.1f / %.1f" % (lo, med)

print()
print("min / median of each figure (ms; memory in MiB)")
print("%-40s %-18s %-18s %s" % ("", "Orvel", "mtPaint", "ratio (min, median)"))
for metric, label, unit in rows:
    o, otext = cell("orvel", metric, unit)
    m, mtext = cell("mtpaint", metric, unit)
    ratio = "-"
    if o and m and m[0] > 0 and m[1] > 0:
        ratio = "%.2f, %.2f" % (o[0] / m[0], o[1] / m[1])
    print("%-40s %-18s %-18s %s" % (label, otext, mtext, ratio))
EOF
