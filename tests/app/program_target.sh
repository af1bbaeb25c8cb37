#!/usr/bin/env bash
# Building the program alone makes what it reads at start beside it: among
# the commands that build the orvel target are the catalogue's compilation
# into module/orvel.rc and the copies of the help pages and the borders.
# Usage: program_target.sh <build dir> [ninja] (a Ninja tree and the ninja that built it)
set -euo pipefail
build="$(cd "$1" && pwd)"
commands="$("${2:-ninja}" -C "$build" -t commands orvel)"
status=0
for made in "-qm $build/module/orvel.rc" "/resources/help $build/help" "/resources/Border $build/Border"; do
  if ! grep -qF -- "$made" <<<"$commands"; then
    echo "program_target: building orvel does not make ${made##* }" >&2
    status=1
  fi
done
[ "$status" -eq 0 ] && echo "program_target: orvel brings its catalogue, help pages and borders"
exit "$status"
