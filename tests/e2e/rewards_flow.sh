#!/bin/sh
# Plays the third level headless to a zone and pays its success screen through the multiplier bar,
# with the SDK stand-in's ads filling or failing (from level number 3 the bar needs a video), then
# checks the "reward" and banking lines: the count's steps, one bar stop, the level's coins banked
# once (fill: the stopped cell's multiple; fail: the video gives nothing and the no-thanks banks
# them once), the next level, and a second run on the same data folder that finds that bank in the
# save file when its own success screen opens.
# Usage: rewards_flow.sh <palomir> <levels dir> <data folder> fill|fail
set -u
palomir=$1 levels=$2 data=$3 mode=$4
rm -rf "$data"
mkdir -p "$data"
trace() { sed -n 's/^\[trace\] frame [0-9]* time \([0-9.]*\) /\1 /p'; }
fail() { echo "$mode: $1"; echo "$out" | grep -E ' (reward|coins banked|button|level (created|resulted)|ad) ' ; exit 1; }
# Where the rider ends the level, from a run without the screen's taps.
out=$("$palomir" --headless --level 2 --ads "$mode" --input "$levels/Level_3.input" --seconds 18 --trace --data-dir "$data/probe" 2>&1 | trace)
ended=$(echo "$out" | sed -n 's/^\([0-9.]*\) rider level end success.*/\1/p' | head -1)
[ -n "$ended" ] || fail "the level did not end in a zone"
# 540 x 960 pixels from the bottom left: the video button under the bar; after a failed video, the
# no-thanks under it.
{ grep -v '^#' "$levels/Level_3.input"
  awk -v t="$ended" -v m="$mode" 'BEGIN { printf "%.2f tap 270 200\n", t + 4.0; if (m == "fail") printf "%.2f tap 270 115\n", t + 9.0 }'; } > "$data/input"
out=$("$palomir" --headless --level 2 --ads "$mode" --input "$data/input" --seconds "$(awk -v t="$ended" 'BEGIN { print int(t + 14) }')" \
      --trace --data-dir "$data/run" 2>&1 | trace)
for step in raw zone power-up; do
  echo "$out" | grep -q " reward count $step " || fail "no '$step' count step"
done
stops=$(echo "$out" | grep -c ' reward bar stop ')
banks=$(echo "$out" | grep -c ' coins banked ')
[ "$banks" -eq 1 ] || fail "$banks banks, wanted 1"
banked=$(echo "$out" | sed -n 's/.* coins banked \([0-9]*\) (.* x video \([0-9]*\)) total \([0-9]*\)$/\1 \2 \3/p')
set -- $banked
amount=$1 video=$2 total=$3
if [ "$mode" = fill ]; then
  [ "$stops" -eq 1 ] || fail "$stops bar stops, wanted 1"
  stop=$(echo "$out" | sed -n 's/.* reward bar stop cell [0-9]* x\([0-9]*\) Multiplier video watched$/\1/p')
  [ -n "$stop" ] || fail "the bar did not stop after the video"
  [ "$video" = "$stop" ] || fail "banked with video x$video, the bar stopped on x$stop"
  counted=$(echo "$out" | sed -n "s/.* reward count video \([0-9]*\) x$stop\$/\1/p")
else
  echo "$out" | grep -q ' reward bar stop .* video unfinished$' || fail "no unfinished video on the bar"
  echo "$out" | grep -q ' reward bar stop .* video watched$' && fail "a failed video stopped the bar"
  [ "$video" = 1 ] || fail "banked with video x$video after a failed video"
  counted=$(echo "$out" | sed -n 's/.* reward count power-up \([0-9]*\) x.*/\1/p')
fi
[ "$amount" = "$counted" ] || fail "banked $amount, the counter showed $counted"
echo "$out" | grep -q ' reward bank '"$amount"' x'"$video"'$' || fail "no reward bank line for $amount"
echo "$out" | grep -q ' level created index 3 ' || fail "the next level was not created"
# The next run finds the bank in the save file.
out=$("$palomir" --headless --ads none --input "$levels/Level_4.input" --seconds 18 --trace --data-dir "$data/run" 2>&1 | trace)
owned=$(echo "$out" | sed -n 's/.* reward screen owned \([0-9]*\) .*/\1/p' | head -1)
[ "$owned" = "$total" ] || fail "the save file holds $owned coins, the bank was $total"
echo "$mode: banked $amount (video x$video), bank $total kept in the save file"
