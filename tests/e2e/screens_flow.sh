#!/bin/sh
# Runs the game headless through the screens and checks the trace: the order of the scene, panel,
# button, level and ad lines against the expected list, and the success screen's end: the level coins
# drain for 1 s after the collect, then the end delay of 0.5 s, before the next level is asked for.
# Usage: screens_flow.sh <palomir> <input script> <expected lines> <data folder>
set -u
palomir=$1 input=$2 expected=$3 data=$4
rm -rf "$data"
out=$("$palomir" --headless --input "$input" --seconds 27 --trace --data-dir "$data" 2>&1)
rc=$?
[ $rc -eq 0 ] || { echo "palomir exited with $rc"; echo "$out"; exit 1; }
# Every trace line reads "[trace] frame N time T <category> <text>": keep category and text.
actual=$(echo "$out" | sed -n 's/^\[trace\] frame [0-9]* time [0-9.]* \(scene\|ui\|panel\|button\|level\|ad\) /\1 /p')
want=$(grep -v '^#' "$expected")
if [ "$actual" != "$want" ]; then
  echo "screens trace differs from $expected:"
  echo "$want" > "$data/expected.txt"
  echo "$actual" | diff "$data/expected.txt" -
  exit 1
fi
echo "$out" | awk '
  / button CollectButton$/ { collect = $5 }
  / level destroying index 0 / { if (collect == "" || $5 < collect + 1.45 || $5 > collect + 1.6) {
                                     print "next level asked for at " $5 ", wanted 1.5 s after the collect at " collect; bad = 1 } }
  END { exit bad }' || exit 1
echo "screens trace as expected"
