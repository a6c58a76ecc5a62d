#!/bin/sh
# Runs the game headless through three tries of the first level (the rider, launched by a tap,
# falls off the empty level and fails it) and checks the trace: the order of the scene and level
# lines, "Main" after 2 s of game time, and each failure's result 0.5 s (the level-system
# settings' failure delay, in real time) after the rider's fall below the failure height.
# Usage: levels_cycle.sh <palomir> <input script> <expected lines> <data folder>
set -u
palomir=$1 input=$2 expected=$3 data=$4
rm -rf "$data"
out=$("$palomir" --headless --input "$input" --seconds 20 --trace --data-dir "$data" 2>&1)
rc=$?
[ $rc -eq 0 ] || { echo "palomir exited with $rc"; echo "$out"; exit 1; }
actual=$(echo "$out" | sed -n 's/^\[trace\] \(scene\|level\|ui\) /\1 /p' | sed 's/ at .*$//')
if [ "$actual" != "$(cat "$expected")" ]; then
  echo "level cycle trace differs from $expected:"
  echo "$actual" | diff "$expected" - 
  exit 1
fi
echo "$out" | awk '
  / scene loading Main at game time / { t = $NF; if (t < 2.0 || t > 2.1) { print "Main loaded at " t; bad = 1 } }
  / rider level end failure / { fell = n + 1 }
  / level resulting [0-9]+ failure at / { n++; want = (n == 1 ? 4.0 : n == 2 ? 7.0 : 13.0) + 1.95 + 0.5
                                          if (fell != n) { print "failure result " n " without the rider falling"; bad = 1 }
                                          if ($NF < want - 0.1 || $NF > want + 0.1) { print "failure result at " $NF ", wanted " want; bad = 1 } }
  / level resulting [0-9]+ success at / { print "a success without a track"; bad = 1 }
  END { exit bad }' || exit 1
echo "level cycle trace as expected"
