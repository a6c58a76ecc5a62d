#!/bin/sh
# store_screenshots.sh PALOMIR CHECK INPUT OUTDIR: a headless run buys and equips a rider skin
# (the store flow's input); then, under Xvfb at 540x960, screenshots of the store opened on that
# data (tiles with their icons, the podium showing the bought skin) and of the next level's start
# with the bought skin and with the default one, each checked. Exits 77 (skipped) when xvfb-run is
# not installed.
palomir="$1"; check="$2"; input="$3"; out="$4"
here="$(dirname "$0")"
rm -rf "$out"
mkdir -p "$out"
"$palomir" --headless --ads fill --input "$input" --seconds 32 --data-dir "$out/bought" >"$out/bought.log" 2>&1 ||
  { cat "$out/bought.log"; exit 1; }
shoot() {  # name data frames [extra options]
  name=$1 data=$2 frames=$3; shift 3
  rm -rf "$out/$name-data"
  if [ -n "$data" ]; then cp -r "$out/$data" "$out/$name-data"; fi
  sh "$here/xvfb_run.sh" "$palomir" --window 540x960 --ads none --frames "$frames" --screenshot "$out/$name.png" \
    --data-dir "$out/$name-data" "$@" >"$out/$name.log" 2>&1
  status=$?
  [ $status -eq 0 ] || { cat "$out/$name.log"; exit $status; }
}
# The store button of the level's start screen, 1 s after "Main" has loaded.
echo "3.0 tap 473 282" > "$out/open-store.input"
shoot store bought 260 --input "$out/open-store.input"
"$check" store "$out/store.png" || exit 1
shoot level-skin bought 200 --level 1
shoot level-default "" 200 --level 1
"$check" level "$out/level-skin.png" "$out/level-default.png" || exit 1
echo "store screenshots as expected"
