#!/bin/sh
# meta_screenshots.sh PALOMIR OUTDIR: under Xvfb at 540x960, screenshots of the daily login
# pop-up (the second login day, cohort B), the settings pop-up (its button pressed), the developer
# menu (--developer-menu) and the chest room (three keys held when the first level succeeds, two
# chests opened). Each run must end cleanly and write its picture. Exits 77 (skipped) when
# xvfb-run is not installed.
palomir="$1"; out="$2"
here="$(dirname "$0")"
mkdir -p "$out"
shoot() {  # name frames [extra options]
  name=$1 frames=$2; shift 2
  rm -f "$out/$name.png"
  sh "$here/xvfb_run.sh" "$palomir" --window 540x960 --ads none --frames "$frames" --screenshot "$out/$name.png" \
    --data-dir "$out/$name-data" "$@" >"$out/$name.log" 2>&1
  status=$?
  [ $status -eq 0 ] || { cat "$out/$name.log"; exit $status; }
  [ -s "$out/$name.png" ] || { echo "$name: no screenshot written"; exit 1; }
}
rm -rf "$out"/*-data
# The daily login pop-up opens as the loading screen closes on a later login day.
mkdir -p "$out/DailyLogin-data"
"$palomir" --headless --seconds 1 --data-dir "$out/DailyLogin-data" --date 2024-03-10 --cohort B >/dev/null 2>&1 || exit 1
shoot DailyLogin 400 --date 2024-03-11 --cohort B
# The settings button sits below the restart button on the pre-run screen.
mkdir -p "$out/Settings-data"
echo "3.0 tap 57 807" > "$out/settings.input"
shoot Settings 280 --input "$out/settings.input"
shoot DeveloperMenu 200 --developer-menu --level 3
# Three keys held: the first level's success opens the room; two chests are opened.
mkdir -p "$out/ChestRoom-data"
printf '{"Ombrel_Total_Collected_Key": {"int": 3}}\n' > "$out/ChestRoom-data/settings.json"
printf '4.0 tap 270 600\n16.1 tap 270 115\n21.5 tap 120 587\n22.3 tap 420 440\n' > "$out/chest.input"
shoot ChestRoom 1440 --level 0 --input "$out/chest.input"
echo "four screenshots in $out"
