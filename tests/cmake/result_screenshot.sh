#!/bin/sh
# result_screenshot.sh PALOMIR CHECK OUT.png INPUT OPTIONS FRAMES TEMPLATE: plays the game in
# a 540 x 960 window under Xvfb with the one-line input script INPUT and the game's OPTIONS
# (no ads, so no ad card covers
# the screen), writes the frame FRAMES to OUT.png and checks it against the template. Exits 77
# (skipped) when xvfb-run is not installed.
palomir="$1"; check="$2"; out="$3"; input="$4"; options="$5"; frames="$6"
shift 6
here="$(dirname "$0")"
data="$(dirname "$out")/$(basename "$out" .png)-data"
rm -rf "$out" "$data"
mkdir -p "$data"
echo "$input" > "$data/input"
sh "$here/xvfb_run.sh" "$palomir" --window 540x960 --ads none --input "$data/input" $options --frames "$frames" \
  --screenshot "$out" --data-dir "$data"
status=$?
[ $status -eq 0 ] || exit $status
exec "$check" "$out" 540 960 "$@"
