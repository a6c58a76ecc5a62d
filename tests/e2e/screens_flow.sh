#!/bin/sh
# Runs the game headless through the screens and checks the trace: the order of the scene, panel,
# button, level and ad lines against the expected list, and the success screen's end delay (0.5 s
# after the collect at 8 s, before the next level is asked for).
# Usage: screens_flow.sh <palomir> <input script> <expected lines> <data folder>
set -u
palomir=$1 input=$2 expected=$3 data=$4
rm -rf "$data"
out=$("$palomir" --headless --input "$input" --seconds 17 --trace --data-dir "$data" 2>&1)
rc=$?
[ $rc -eq 0 ] || { echo "palomir exited with $rc"; echo "$out"; exit 1; }
actual=$(echo "$out" | sed -n 's/^\[trace\] \(scene\|ui\|panel\|button\|level\|ad\) /\1 /p' | sed 's/ at .*$//')
want=$(grep -v '^#' "$expected")
if [ "$actual" != "$want" ]; then
  echo "screens trace differs from $expected:"
  echo "$want" > "$data/expected.txt"
  echo "$actual" | diff "$data/expected.txt" -
  exit 1
fi
echo "$out" | awk '
  / level destroying 0 at / { if ($NF < 8.5 || $NF > 8.6) { print "next level asked for at " $NF ", wanted 8.5"; bad = 1 } }
  END { exit bad }' || exit 1
echo "screens trace as expected"
