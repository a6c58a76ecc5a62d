#!/bin/sh
# Runs the game headless through four levels (three completed, one failed, each left through its
# result screen) and checks the trace:
# the order of the scene and level lines, "Main" after 2 s of game time, and the result delays
# of the level-system settings (1 s after a completion, 0.5 s after a failure, in real time).
# Usage: levels_cycle.sh <palomir> <input script> <expected lines> <data folder>
set -u
palomir=$1 input=$2 expected=$3 data=$4
rm -rf "$data"
out=$("$palomir" --headless --input "$input" --seconds 21 --trace --data-dir "$data" 2>&1)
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
  / level resulting [0-9]+ success at / { n++; want = (n == 1 ? 4.0 : n == 2 ? 10.0 : 17.0) + 1.0
                                          if ($NF < want - 0.05 || $NF > want + 0.1) { print "success result at " $NF ", wanted " want; bad = 1 } }
  / level resulting [0-9]+ failure at / { if ($NF < 14.45 || $NF > 14.6) { print "failure result at " $NF; bad = 1 } }
  END { exit bad }' || exit 1
echo "level cycle trace as expected"
