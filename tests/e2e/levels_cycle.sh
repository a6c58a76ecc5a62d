#!/bin/sh
# Runs the game headless through the levels that an input script of taps plays (a tap launches the
# rider; it ends the level in a zone or by a fall) and checks the trace: the order of the scene and
# level lines, "Main" after 2 s of game time, and each result the level-system settings' delay
# after the rider ended the level (1 s after a success, 0.5 s after a failure, in real time).
# Usage: levels_cycle.sh <palomir> <input script> <expected lines> <data folder>
set -u
palomir=$1 input=$2 expected=$3 data=$4
rm -rf "$data"
out=$("$palomir" --headless --input "$input" --seconds 21 --trace --data-dir "$data" 2>&1)
rc=$?
[ $rc -eq 0 ] || { echo "palomir exited with $rc"; echo "$out"; exit 1; }
# Every trace line reads "[trace] frame N time T <category> <text>": keep category and text.
actual=$(echo "$out" | sed -n 's/^\[trace\] frame [0-9]* time [0-9.]* \(scene\|level\|ui\) /\1 /p')
if [ "$actual" != "$(cat "$expected")" ]; then
  echo "level cycle trace differs from $expected:"
  echo "$actual" | diff "$expected" - 
  exit 1
fi
# Field 5 is the game time (the same as real time here: nothing changes the time scale).
echo "$out" | awk '
  / scene loading Main$/ { t = $5; if (t < 2.0 || t > 2.1) { print "Main loaded at " t; bad = 1 } }
  / rider level end (success|failure)/ { ended = $5; outcome = $9 }
  / level resulting index [0-9]+ scene [^ ]+ (success|failure)$/ {
      if (ended == "") { print "a level result without the rider ending the level"; bad = 1; next }
      if ($NF != outcome) { print "level result " $NF " after a rider " outcome; bad = 1 }
      want = ended + ($NF == "success" ? 1.0 : 0.5)
      if ($5 < want - 0.05 || $5 > want + 0.1) { print $NF " result at " $5 ", wanted " want; bad = 1 }
      ended = "" }
  END { exit bad }' || exit 1
echo "level cycle trace as expected"
