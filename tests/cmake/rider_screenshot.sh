#!/bin/sh
# rider_screenshot.sh PALOMIR CHECK OUT.png: plays the first level in a window under Xvfb with a
# tap to launch and then holds, takes a screenshot about three seconds after the launch and checks
# it: the rider's suit colour (materials/RiderSuit) and the first level's rail colour
# (materials/Rail_Gap4, which also the stick shares in hue). Exits 77 when xvfb-run is missing.
palomir="$1"; check="$2"; out="$3"
here="$(dirname "$0")"
data="$(dirname "$out")/rider-screenshot-data"
rm -rf "$out" "$data"
script="$(dirname "$out")/rider_screenshot.input"
cat > "$script" <<'INPUT'
3.0 tap 540 960
3.6 down 540 960
4.4 up
4.9 down 540 960
5.4 up
INPUT
sh "$here/xvfb_run.sh" "$palomir" --window 540x960 --input "$script" --frames 360 --screenshot "$out" --data-dir "$data"
status=$?
[ $status -eq 0 ] || exit $status
exec "$check" "$out" 540 960 1,0.42,0.08 1,0.82,0.2
