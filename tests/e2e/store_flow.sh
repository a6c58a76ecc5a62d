#!/bin/sh
# The store across a restart: a headless run wins the first level, opens the store, watches the
# free-coins video, buys a rider skin by the random unlock and closes the store once the reveal
# has equipped it; a second run on the same data folder opens the store again. Checks that the
# unlock, its price and the equip are traced in the first run, and that after the restart the
# coins are what was earned less the price, the skin is still equipped and the rider wears it.
# Usage: store_flow.sh <palomir> <input script> <data folder>
set -u
palomir=$1 input=$2 data=$3
rm -rf "$data"
first=$("$palomir" --headless --ads fill --input "$input" --seconds 33 --trace --data-dir "$data" 2>&1)
[ $? -eq 0 ] || { echo "first run failed"; echo "$first"; exit 1; }
fail() { echo "$1"; exit 1; }
line() { echo "$1" | sed -n "s/^\[trace\] frame [0-9]* time [0-9.]* $2/\1/p" | head -n 1; }
banked=$(line "$first" 'coins banked [0-9]* .* total \([0-9]*\)$')
free=$(line "$first" 'store free coins \([0-9]*\) balance [0-9]*$')
price=$(line "$first" 'store coins -\([0-9]*\) for .*')
skin=$(line "$first" 'store coins -[0-9]* for \(.*\)$')
[ -n "$banked" ] && [ -n "$free" ] && [ -n "$price" ] && [ -n "$skin" ] || fail "first run: no banked coins, free coins or purchase traced"
echo "$first" | grep -q " store unlock $skin by StoreRandomUnlock" || fail "first run: no random unlock of $skin"
echo "$first" | grep -q " store equip $skin in class 0$" || fail "first run: $skin not equipped"

second=$(printf '3.0 tap 473 282\n' > "$data/reopen.input"; "$palomir" --headless --input "$data/reopen.input" --seconds 4 --trace --data-dir "$data" 2>&1)
[ $? -eq 0 ] || { echo "second run failed"; echo "$second"; exit 1; }
opened=$(line "$second" 'store open \(.*\)$')
want="coins $((banked + free - price)) equipped $skin"
case "$opened" in
  "$want "*) ;;
  *) fail "after the restart the store shows '$opened', wanted '$want ...'" ;;
esac
echo "$second" | grep -v " Display Rider wears" | grep -q " skin .* wears $skin" || fail "after the restart the rider does not wear $skin"
echo "store flow as expected: $skin for $price coins, $((banked + free - price)) left"
