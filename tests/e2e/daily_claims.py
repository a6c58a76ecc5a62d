#!/usr/bin/env python3
"""The daily login pop-up over starts on set dates, one data folder, cohort B (the daily login
switched on): each start opens the pop-up as the loading screen closes and the free reward is
claimed; three days in a row, a day skipped, then the clock set back a day, where the day's
reward is already claimed and the button only refreshes. The "daily" trace lines must say so,
and the save file must hold the coins the claims gave.

  daily_claims.py <palomir> <data folder>
"""
import os
import re
import shutil
import struct
import subprocess
import sys

CLAIM = (160, 185)   # the free claim button, pixels from the bottom left of the 540 x 960 screen
CLOSE = (475, 825)   # the pop-up's close control


def main():
    palomir, data = sys.argv[1:3]
    shutil.rmtree(data, ignore_errors=True)
    os.makedirs(data)
    script = os.path.join(data, "claim.input")
    with open(script, "w") as f:
        f.write(f"4.0 tap {CLAIM[0]} {CLAIM[1]}\n5.0 tap {CLOSE[0]} {CLOSE[1]}\n")
    got = []
    for date in ["2024-03-10", "2024-03-11", "2024-03-12", "2024-03-14", "2024-03-13"]:
        out = subprocess.run([palomir, "--headless", "--trace", "--seconds", "6", "--data-dir", os.path.join(data, "d"),
                              "--date", date, "--cohort", "B", "--level", "4", "--ads", "none", "--input", script],
                             capture_output=True, text=True, timeout=300)
        if out.returncode != 0:
            sys.exit(f"{date}: exit {out.returncode}\n{out.stdout[-3000:]}{out.stderr[-3000:]}")
        if "popup PopUpDailyLoginReward opened" not in out.stdout:
            sys.exit(f"{date}: the daily login pop-up did not open\n{out.stdout[-3000:]}")
        got += re.findall(r"\] ?[^\n]*? daily ([^\n]*)", out.stdout)
    expected = [
        "login 2024-03-10 first start total 1 day 1/7", "claim day 1 free Currency 250",
        "login 2024-03-11 new day total 2 day 2/7", "claim day 2 free Currency 300",
        "login 2024-03-12 new day total 3 day 3/7", "claim day 3 free Currency 400",
        "login 2024-03-14 new day total 4 day 4/7", "claim day 4 free Currency 500",
        "login 2024-03-13 clock set back 1 day(s) total 4 day 4/7",
    ]
    if got != expected:
        sys.exit("daily lines differ:\n got: " + "\n      ".join(got) + "\n want: " + "\n       ".join(expected))
    # The coins of the four claims are in the save file: a boxed Int32 (record 8, type 8).
    with open(os.path.join(data, "d", "playerData.dat"), "rb") as f:
        saved = f.read()
    if b"\x08\x08" + struct.pack("<i", 1450) not in saved:
        sys.exit("the save file does not hold the 1450 coins the claims gave")
    print("four days claimed in the pop-up, the set-back day refused, 1450 coins saved")


if __name__ == "__main__":
    main()
