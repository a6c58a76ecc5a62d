#!/bin/sh
# render_smoke.sh DEMO CHECK OUT.png: renders the demo under Xvfb and checks the screenshot.
# Exits 77 (skipped) when xvfb-run is not installed.
demo="$1"; check="$2"; out="$3"
here="$(dirname "$0")"
rm -f "$out"
sh "$here/xvfb_run.sh" "$demo" --window 540x960 --screenshot "$out" --frames 5
status=$?
[ $status -eq 0 ] || exit $status
exec "$check" "$out" 540 960
