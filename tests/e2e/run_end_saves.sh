#!/bin/sh
# Every way a headless run ends saves first. The run completes the first level, then is ended by
# MODE: seconds or frames (the limit runs out), sigint or sigterm (sent once the result is in).
# It must exit 0 with "app ending", "app paused" and "save wrote" in that order, and a second start
# on the same data folder must set up the next level (index 1).
# Usage: run_end_saves.sh <palomir> <input script> <data folder> <mode>
set -u
palomir=$1 input=$2 data=$3 mode=$4
out="$data.out"
rm -rf "$data" "$out"
run() { "$palomir" --headless --input "$input" --trace --data-dir "$data" "$@" >"$out" 2>&1; }
case $mode in
  seconds) run --seconds 6; rc=$? ;;
  frames) run --frames 360; rc=$? ;;
  sigint|sigterm)
    "$palomir" --headless --input "$input" --trace --data-dir "$data" --seconds 100000 >"$out" 2>&1 &
    pid=$!
    tries=0
    until grep -q 'level resulted index 0 ' "$out" 2>/dev/null; do
      tries=$((tries + 1))
      if [ $tries -gt 600 ]; then kill -KILL $pid; echo "no level result within 60 s"; cat "$out"; exit 1; fi
      sleep 0.1
    done
    if [ "$mode" = sigint ]; then kill -s INT $pid; else kill -s TERM $pid; fi
    wait $pid; rc=$? ;;
  *) echo "unknown mode $mode"; exit 2 ;;
esac
[ $rc -eq 0 ] || { echo "exit code $rc, expected 0"; cat "$out"; exit 1; }
order=$(grep -n -E ' app ending: | app paused$| save wrote ' "$out" | tail -3 | sed 's/^\([0-9]*\):.* \(app ending\|app paused\|save wrote\).*/\2/' | tr '\n' ',')
if [ "$order" != "app ending,app paused,save wrote," ]; then
  echo "the end of the run did not pause and save (got: $order)"; cat "$out"; exit 1
fi
"$palomir" --headless --seconds 3 --trace --data-dir "$data" >"$out" 2>&1 || { cat "$out"; exit 1; }
grep -q 'level created index 1 scene Level_2$' "$out" || { echo "the second start did not continue at index 1"; cat "$out"; exit 1; }
rm -f "$out"
echo "ended by $mode: paused, saved, continued"
