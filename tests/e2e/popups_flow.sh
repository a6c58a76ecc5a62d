#!/bin/sh
# Headless runs of the HUD's pop-ups and cards (540 x 960 pixels, origin bottom-left), each
# checked on its trace lines:
#   bonus-accept   the bonus level (index 7) with ads filling: the video button, watched, the pop-up
#                  closes and the bonus level is played (not torn down);
#   bonus-decline  the no-thanks pressed twice (the second during the closing animation): the next
#                  level is set up once, and a second run on the same data starts from it;
#   card           level 1 played and collected, then the stick card bought before level 2: its
#                  price is taken, and a second run finds the level and the coins in the save file;
#   flips          level 3 played: the flip counter and its words.
# Usage: popups_flow.sh <palomir> <levels dir> <data folder> bonus-accept|bonus-decline|card|flips
set -u
palomir=$1 levels=$2 data=$3 mode=$4
rm -rf "$data"
mkdir -p "$data"
trace() { sed -n 's/^\[trace\] frame [0-9]* time \([0-9.]*\) /\1 /p'; }
run() {  # name input seconds [options]
  name=$1 script=$2 seconds=$3; shift 3
  printf '%b' "$script" > "$data/$name.input"
  "$palomir" --headless --ads fill --input "$data/$name.input" --seconds "$seconds" --trace --data-dir "$data/save" "$@" 2>&1 | trace
}
fail() { echo "$mode: $1"; echo "$out" | grep -E ' (popup|card|feedback|button|level (created|destroying)|analytics REWARDED) '; exit 1; }
has() { echo "$out" | grep -q -- "$1"; }
count() { echo "$out" | grep -c -- "$1"; }
case $mode in
bonus-accept)
  # The pop-up opens with the bonus level (2.07 s); its video button sits under the gift.
  out=$(run accept '3.6 tap 270 290\n' 10 --level 7)
  has ' popup PopUpBonusLevelRv opened' || fail "no bonus pop-up"
  has ' popup PopUpBonusLevelRv closed: video watched' || fail "not closed after the video"
  has 'REWARDED_VIDEO_FINISHED class 0 \[Rewarded_Type :: RV_BonusLevelStart\] \[Has_Finished_Watching :: True\]' || fail "no report"
  has ' level destroying index 7' && fail "the bonus level was torn down"
  ;;
bonus-decline)
  # No thanks shows 3 s after the pop-up opened; pressed, then pressed again while it shrinks.
  out=$(run decline '5.5 tap 270 215\n5.62 tap 270 215\n' 9 --level 7)
  [ "$(count ' popup PopUpBonusLevelRv closed: no thanks')" -eq 1 ] || fail "not closed once by no thanks"
  [ "$(count ' level destroying index 7 ')" -eq 1 ] || fail "the bonus level was not torn down once"
  [ "$(count ' level created index 8 ')" -eq 1 ] || fail "the next level was not set up once"
  has ' level created index 9 ' && fail "a level was skipped"
  out=$(run again '' 3)
  echo "$out" | grep ' level created ' | head -1 | grep -q ' index 8 ' || fail "the next run does not start from index 8"
  ;;
card)
  # Level 1: launch, ride to a zone, collect; then the stick card (left) before level 2's launch.
  out=$(run buy '4.0 tap 270 600\n15.5 tap 270 115\n19.0 tap 97 40\n' 21)
  bought=$(echo "$out" | sed -n 's/.* card Stick Length upgraded to level 1 for \([0-9,]*\)$/\1/p')
  [ -n "$bought" ] || fail "the stick card was not bought"
  bought=$(echo "$bought" | tr -d ,)
  banked=$(echo "$out" | sed -n 's/.* coins banked [0-9]* .* total \([0-9]*\)$/\1/p' | tail -1)
  [ -n "$banked" ] || fail "no coins banked on level 1"
  out=$(run after '' 3)
  want="card Stick Length at level 1, next [0-9,]*, coins $((banked - bought))"
  has "$want" || fail "the save file does not hold the upgrade (wanted '$want')"
  ;;
flips)
  opts=$(sed -n 's/^# options: //p' "$levels/Level_3.input")
  seconds=$(sed -n 's/^# seconds: //p' "$levels/Level_3.input")
  out=$("$palomir" --headless $opts --input "$levels/Level_3.input" --seconds "$seconds" --trace --data-dir "$data/save" 2>&1 | trace)
  flips=$(count ' rider flip ')
  [ "$flips" -gt 0 ] || fail "no flips on level 3"
  [ "$(count ' feedback flips x')" -eq "$flips" ] || fail "$flips flips, $(count ' feedback flips x') counter lines"
  has ' feedback flips x1 word NICE!' || fail "no word on the first flip"
  has ' feedback flips x2 word GREAT!' || fail "no word on the second flip"
  ;;
*) echo "unknown mode $mode"; exit 2 ;;
esac
echo "$mode: as expected"
