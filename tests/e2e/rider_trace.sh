#!/bin/sh
# Runs the first level headless twice with the same input script and seed and compares the rider
# trace: it must show the launch, the move states and the level's end, and both runs must print
# exactly the same rider lines.
# Usage: rider_trace.sh <palomir> <input script> <data folder>
set -u
palomir=$1 input=$2 data=$3
run() {
  rm -rf "$data"
  "$palomir" --headless --input "$input" --seconds 14 --seed 7 --trace --data-dir "$data" 2>&1
}
first=$(run) || { echo "first run failed"; echo "$first"; exit 1; }
second=$(run) || { echo "second run failed"; echo "$second"; exit 1; }
a=$(echo "$first" | grep -E '^\[trace\] frame [0-9]+ time [0-9.]+ rider ')
b=$(echo "$second" | grep -E '^\[trace\] frame [0-9]+ time [0-9.]+ rider ')
for want in 'rider launch at' 'rider state Airborne' 'rider level end'; do
  echo "$a" | grep -q "$want" || { echo "no '$want' line in the rider trace:"; echo "$first"; exit 1; }
done
if [ "$a" != "$b" ]; then
  echo "the rider trace differs between two runs with the same script and seed:"
  echo "$a" > "$data.first"; echo "$b" > "$data.second"; diff "$data.first" "$data.second"
  exit 1
fi
echo "$a"
echo "rider trace reproducible ($(echo "$a" | wc -l) lines)"
