#!/usr/bin/env bash
# Starts the built program on a virtual X server, takes a screenshot of the
# screen with the application window and its cabinet column, all four
# cabinets expanded in a window tall enough for them, and checks each
# cabinet's first cell or swatch in it; collapses the tool cabinet with F7 and
# the window with Ctrl+Q, and checks that the program ended and wrote its
# settings with the cabinet collapsed.
# Usage: smoke.sh <build dir> <screenshot.png>
set -euo pipefail

. "$(dirname "$0")/xvfb.sh"
begin_session "$1" "$2" 640x1100
# A window tall enough for the whole column; colours the swatches must show.
fore=0000FF
back=00C000
cat >"$home/.orvelrc" <<EOF
# Orvel-Infomation-file

[MainWindowSize]
Height = 1060
Left = 0
Top = 0
Width = 180

[Variables]
BackColor = $((0x${back:4:2}${back:2:2}${back:0:2}))
ForeColor = $((0x${fore:4:2}${fore:2:2}${fore:0:2}))
EOF

start_program
sleep 0.5

xwd -root -silent | convert xwd:- "$shot"
echo "smoke: screenshot in $shot"
python3 "$(dirname "$0")/check_cabinets.py" "$shot" "$fore" "$back"

xdotool windowfocus --sync "$main"
xdotool key F7
sleep 0.3
quit_program
head -n1 "$home/.orvelrc" | grep -qx '# Orvel-Infomation-file'
grep -q '^\[MainWindowSize\]' "$home/.orvelrc"
grep -qx 'CabinetVisible = 11' "$home/.orvelrc"
echo "smoke: closed, settings written"
