#!/bin/sh
# render_smoke.sh DEMO CHECK OUT.png: renders the demo under Xvfb and checks the screenshot.
# Exits 77 (skipped) when xvfb-run is not installed.
demo="$1"; check="$2"; out="$3"
if ! command -v xvfb-run >/dev/null 2>&1; then
  echo "xvfb-run not found: skipping the render smoke test"
  exit 77
fi
rm -f "$out"
xvfb-run -a -s "-screen 0 1280x1024x24" "$demo" --window 540x960 --screenshot "$out" --frames 5 || exit 1
exec "$check" "$out" 540 960
