#!/bin/sh
# demo_screenshot.sh PALOMIR CHECK OUT.png: renders the demo scene in a window under Xvfb with
# --screenshot and checks the picture. Exits 77 (skipped) when xvfb-run is not installed.
palomir="$1"; check="$2"; out="$3"
here="$(dirname "$0")"
rm -f "$out"
sh "$here/xvfb_run.sh" "$palomir" --scene Demo --window 540x960 --frames 5 --screenshot "$out" \
  --data-dir "$(dirname "$out")/demo-screenshot-data"
status=$?
[ $status -eq 0 ] || exit $status
exec "$check" "$out" 540 960
