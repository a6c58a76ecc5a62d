#!/usr/bin/env python3
"""Keys over levels open the chest room: levels 5, 6 and 7 are played in turn on one data folder
with the scripts of tests/e2e/levels, each success collected; a key lies on each of them, so the
third success opens the room. Three chests are opened with the three keys, then the run is
killed in the room (SIGKILL: no pause, no final save). The keys must be spent in the settings
file and the coins the chests gave must be in the save file.

  chest_room.py <palomir> <levels script folder> <data folder>
"""
import json
import os
import re
import shutil
import signal
import struct
import subprocess
import sys
import time

COLLECT = (270, 115)  # the success screen's no-thanks (which collects), pixels from the bottom left
CHESTS = [(120, 587), (270, 587), (420, 587)]  # the first row of the room's grid
LEVELS = [("Level_5", "4"), ("Level_6", "5"), ("Level_7", "6")]


def run(palomir, data, script, level, seconds):
    return subprocess.run([palomir, "--headless", "--trace", "--seconds", str(seconds), "--data-dir", data, "--level", level,
                           "--ads", "none", "--input", script], capture_output=True, text=True, timeout=300)


def main():
    palomir, levels, data = sys.argv[1:4]
    shutil.rmtree(data, ignore_errors=True)
    os.makedirs(data)
    game = os.path.join(data, "game")
    for n, (scene, level) in enumerate(LEVELS):
        with open(os.path.join(levels, scene + ".input")) as f:
            script = f.read().rstrip("\n")
        # Where the level ends, found on a copy so that the key stays in the real folder.
        probe = os.path.join(data, "probe")
        shutil.rmtree(probe, ignore_errors=True)
        if os.path.isdir(game):
            shutil.copytree(game, probe)
        plain = os.path.join(data, scene + ".input")
        with open(plain, "w") as f:
            f.write(script + "\n")
        out = run(palomir, probe, plain, level, 30).stdout
        ended = re.search(r"rider level end success .* game time ([0-9.]+)", out)
        if ended is None:
            sys.exit(f"{scene}: the level did not end in success\n{out[-2000:]}")
        end = float(ended.group(1))
        with open(plain, "w") as f:
            f.write(f"{script}\n{end + 3.2:.3f} tap {COLLECT[0]} {COLLECT[1]}\n")
            if n == len(LEVELS) - 1:
                for i, (x, y) in enumerate(CHESTS):
                    f.write(f"{end + 9.0 + i * 0.8:.3f} tap {x} {y}\n")
        if n < len(LEVELS) - 1:
            out = run(palomir, game, plain, level, int(end + 8)).stdout
            if f"chest key collected level {level} keys {n + 1}" not in out:
                sys.exit(f"{scene}: the level's key was not collected\n{out[-3000:]}")
            if "chest room opened" in out:
                sys.exit(f"{scene}: the room opened with fewer than 3 keys")
            continue
        # The last level: the room opens; kill the run once three chests have given their reward.
        log = os.path.join(data, "last.out")
        with open(log, "w") as sink:
            proc = subprocess.Popen([palomir, "--headless", "--trace", "--seconds", "100000", "--data-dir", game, "--level", level,
                                     "--ads", "none", "--input", plain], stdout=sink, stderr=subprocess.STDOUT)
        deadline = time.time() + 240
        while time.time() < deadline:
            with open(log) as f:
                text = f.read()
            if len(re.findall(r"chest chest opened reward", text)) >= 3 or proc.poll() is not None:
                break
            time.sleep(0.2)
        proc.send_signal(signal.SIGKILL)
        proc.wait()
        with open(log) as f:
            text = f.read()
        if "chest room opened with 3 keys" not in text:
            sys.exit(f"the room did not open with 3 keys\n{text[-3000:]}")
        rewards = re.findall(r"chest chest opened reward (\d+) coins owned (\d+)|chest chest opened reward skin (\S+)", text)
        if len(rewards) < 3:
            sys.exit(f"three chests were not opened\n{text[-3000:]}")
        owned = [int(r[1]) for r in rewards if r[1]]
        with open(os.path.join(game, "settings.json")) as f:
            settings = json.load(f)
        keys = settings.get("Ombrel_Total_Collected_Key", {}).get("int")
        if keys != 0:
            sys.exit(f"the settings file holds {keys} keys after the room opened, not 0")
        with open(os.path.join(game, "playerData.dat"), "rb") as f:
            saved = f.read()
        if owned and b"\x08\x08" + struct.pack("<i", owned[-1]) not in saved:
            sys.exit(f"the save file does not hold the {owned[-1]} coins owned after the last chest")
        for skin in [r[2] for r in rewards if r[2]]:
            if skin.encode() not in saved:
                sys.exit(f"the save file does not name the skin {skin} the room gave")
        print(f"keys over {len(LEVELS)} levels opened the room; {len(rewards)} chests opened, "
              f"{owned[-1] if owned else 'no'} coins owned and saved before the kill")


if __name__ == "__main__":
    main()
