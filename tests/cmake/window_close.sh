#!/bin/sh
# window_close.sh PALOMIR DATA_DIR: plays the game in a window under Xvfb and closes it (SDL turns
# SIGTERM into the same quit request as the window's close button). The game must pause and save
# first ("app paused", then "save wrote" in the trace), then quit on its own with exit code 0,
# long before --seconds.
# Exits 77 (skipped) when xvfb-run is not installed.
palomir="$1"; data="$2"
here="$(dirname "$0")"
out="$(sh "$here/xvfb_run.sh" sh -c '
  "$0" --seconds 60 --trace --data-dir "$1" & pid=$!
  sleep 3
  kill -TERM $pid
  wait $pid' "$palomir" "$data" 2>&1)"
status=$?
echo "$out"
[ $status -eq 77 ] && exit 77
[ $status -eq 0 ] || { echo "exit code $status, expected 0"; exit 1; }
echo "$out" | grep -q "app paused" || { echo "no 'app paused' before quitting"; exit 1; }
echo "$out" | grep -A3 "app paused" | grep -q "save wrote" || { echo "no 'save wrote' after 'app paused'"; exit 1; }
