#!/bin/sh
# Runs the game headless through four levels (three completed, one failed, each left through its
# result screen) and checks the trace:
# the order of the scene and level lines, "Main" after 2 s of game time, and the result delays
# of the level-system settings (1 s after a completion, 0.5 s after a failure).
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
  / level resulting .* success$/ { n++; want = (n == 1 ? 4.0 : n == 2 ? 10.0 : 17.0) + 1.0
                                   if ($5 < want - 0.05 || $5 > want + 0.1) { print "success result at " $5 ", wanted " want; bad = 1 } }
  / level resulting .* failure$/ { if ($5 < 14.45 || $5 > 14.6) { print "failure result at " $5; bad = 1 } }
  END { exit bad }' || exit 1
echo "level cycle trace as expected"
