#!/bin/sh
# screens_screenshots.sh PALOMIR CHECK OUTDIR: under Xvfb at 540x960, screenshots of the start
# loading screen, the home screen (its preview scene) and the level HUD over the first level, each
# checked against its template. Exits 77 (skipped) when xvfb-run is not installed.
palomir="$1"; check="$2"; out="$3"
here="$(dirname "$0")"
mkdir -p "$out"
shoot() {  # name frames [extra options]
  name=$1 frames=$2; shift 2
  rm -rf "$out/$name-data" "$out/$name.png"
  sh "$here/xvfb_run.sh" "$palomir" --window 540x960 --frames "$frames" --screenshot "$out/$name.png" \
    --data-dir "$out/$name-data" "$@" >"$out/$name.log" 2>&1
  status=$?
  [ $status -eq 0 ] || { cat "$out/$name.log"; exit $status; }
  "$check" "$out/$name.png" 540 960 "$name" || exit 1
}
# "Main" loads after 2 s (frame 120); the loading bars run for 1 s after it, the HUD is up at once.
shoot StartLoadingPanel 140
shoot HomePanel 5 --scene HomePreview
shoot LevelPanel 260
