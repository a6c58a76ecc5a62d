#!/bin/sh
# A first start, headless with --trace, shows the start-up in order: "Main" loaded, screens ready,
# the SDK's start-up result, the cohort report (with the given cohort name), the first level set up.
# Usage: startup_order.sh <palomir> <data folder> <expected cohort> [palomir options...]
set -u
palomir=$1 data=$2 cohort=$3
shift 3
rm -rf "$data"
out=$("$palomir" --headless --seconds 3 --trace --data-dir "$data" "$@" 2>&1) || { echo "$out"; exit 1; }
order=$(echo "$out" | grep -n -E '^\[trace\] frame [0-9]+ time [0-9.]+ (scene loaded Main|ui screens ready|sdk start-up finished|analytics AB_COHORT_ASSIGNED|level created index 0 )' | cut -d: -f1 | tr '\n' ' ')
count=$(echo "$order" | wc -w)
sorted=$(echo "$order" | tr ' ' '\n' | grep . | sort -n | tr '\n' ' ')
if [ "$count" -ne 5 ] || [ "$order" != "$sorted" ]; then
  echo "start-up lines missing or out of order:"; echo "$out"; exit 1
fi
echo "$out" | grep -q "AB_COHORT_ASSIGNED class 0 \[Cohort_Name :: $cohort\]" || { echo "cohort $cohort not reported"; echo "$out"; exit 1; }
echo "start-up order as expected"
