#!/usr/bin/env bash
# Frames a second of the window on the seeded 14-slot board: the game runs in a window on
# $DISPLAY, a script dumps the state at 25 s and at 55 s of the runner's clock, and the frame
# counts of the two dumps give the rate over those 30 s. The game's quality controller starts at
# its low frame rate (30) and raises the target to 60 after four checks five seconds apart, so
# the count starts after that.
#   scripts/window-fps.sh [BIN_DIR]      (default build/bin; e.g. DISPLAY=:11 after Xvfb :11 &)
set -euo pipefail

bin=${1:-build/bin}
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
slots=()
for i in $(seq 0 13); do slots+=(--slot "$i=Creature:$((i % 5 + 1))"); done
"$bin/seed-save" "$dir/data" --onboarded --coins 5000 "${slots[@]}" > /dev/null
printf 'at 25 dump %s/a.json\nat 55 dump %s/b.json\nat 55 quit\n' "$dir" "$dir" > "$dir/fps.txt"
"$bin/merge-game" --data-dir "$dir/data" --script "$dir/fps.txt" --log-level error
frame() { grep -o '"frame": *[0-9]*' "$1" | head -1 | grep -o '[0-9]*$'; }
a=$(frame "$dir/a.json")
b=$(frame "$dir/b.json")
awk -v a="$a" -v b="$b" 'BEGIN { printf "%d frames in 30 s: %.1f frames a second\n", b - a, (b - a) / 30 }'
