#!/bin/sh
# popups_screenshots.sh PALOMIR LEVELS OUTDIR: under Xvfb at 540x960, screenshots of the HUD's
# power-up cards before a run, the flip counter during one, the bonus-level pop-up, and the skin
# offer and partial-unlock pop-ups on their own (preview scenes); each checked for its size and
# the colours of its main button. Exits 77 (skipped) when xvfb-run is not installed.
palomir="$1"; levels="$2"; out="$3"
here="$(dirname "$0")"
mkdir -p "$out"
shoot() {  # name frames [extra options]
  name=$1 frames=$2; shift 2
  rm -rf "$out/$name-data" "$out/$name.png"
  sh "$here/xvfb_run.sh" "$palomir" --window 540x960 --frames "$frames" --screenshot "$out/$name.png" \
    --data-dir "$out/$name-data" --trace "$@" >"$out/$name.log" 2>&1
  status=$?
  [ $status -eq 0 ] || { cat "$out/$name.log"; exit $status; }
}
GREEN=23,158,78 VIOLET=142,92,247
# The first level's HUD once "Main" and the start-loading screen are gone: three cards.
shoot Cards 260
python3 "$here/check_png_pixel.py" "$out/Cards.png" 540 960 150,895=$GREEN 320,895=$GREEN 490,895=$GREEN || exit 1
# Level 3 played as its search found it: the second flip's counter and word.
opts=$(sed -n 's/^# options: //p' "$levels/Level_3.input")
shoot Flips 420 $opts --input "$levels/Level_3.input"
grep -q ' feedback flips x2 word GREAT!' "$out/Flips.log" || { echo "no second flip before the screenshot"; exit 1; }
# The bonus level (index 7) in cohort B (no daily login pop-up over it), its pop-up faded in.
shoot BonusLevel 240 --level 7 --cohort B
grep -q ' popup PopUpBonusLevelRv opened' "$out/BonusLevel.log" || { echo "no bonus pop-up"; exit 1; }
python3 "$here/check_png_pixel.py" "$out/BonusLevel.png" 540 960 170,690=$GREEN 130,240=$VIOLET || exit 1
shoot SkinOffer 60 --scene SkinOfferPreview
shoot PartialUnlock 60 --scene PartialUnlockPreview
for name in SkinOffer PartialUnlock; do python3 "$here/check_png_pixel.py" "$out/$name.png" 540 960 170,690=$GREEN 130,240=$VIOLET || exit 1; done
echo "pop-up screenshots in $out"
