#!/bin/sh
# The daily login over starts on set dates, one data folder: three days in a row, a start again on
# the same day, a day skipped, the clock set back a day and then right again. Each start's "daily"
# trace line must match, and each start continues from what the previous one saved.
# Usage: daily_login.sh <palomir> <data folder>
set -u
palomir=$1 data=$2
out="$data.out"
rm -rf "$data" "$out"
mkdir -p "$(dirname "$data")"
got=""
for date in 2024-03-10 2024-03-10 2024-03-11 2024-03-12 2024-03-14 2024-03-13 2024-03-14; do
  "$palomir" --headless --seconds 1 --trace --data-dir "$data" --date "$date" >"$out" 2>&1 || { cat "$out"; exit 1; }
  got="$got$(grep -o 'daily .*' "$out")
"
done
expected="daily login 2024-03-10 first start total 1 day 1/7
daily login 2024-03-10 same day total 1 day 1/7
daily login 2024-03-11 new day total 2 day 2/7
daily login 2024-03-12 new day total 3 day 3/7
daily login 2024-03-14 new day total 4 day 4/7
daily login 2024-03-13 clock set back 1 day(s) total 4 day 4/7
daily login 2024-03-14 new day total 5 day 5/7
"
if [ "$got" != "$expected" ]; then
  echo "daily lines differ"; echo "got:"; printf '%s' "$got"; echo "expected:"; printf '%s' "$expected"; exit 1
fi
rm -f "$out"
echo "login days counted across seven starts"
