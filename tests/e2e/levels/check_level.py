#!/usr/bin/env python3
"""Plays one level's input script headless, twice, and checks the run from its trace:

- the options on the script's first line ("# options: ...") reach the level's scene;
- the level ends in a multiplier zone with success;
- the coins banked are the tracker's sum: pickups + flips + good and perfect jumps, times the
  zone's, the power-ups' and the video's multipliers (the power-up product rounded to even);
- both runs print the same trace.
The run lasts the game time on the script's "# seconds: N" line (30 s without one). The coins are
banked by the success screen's collect button: a first run finds when the level ends, and the two
checked runs press the button (540 x 960 screen, no ads) a moment after the screen has opened.

  check_level.py <palomir> <script.input> <data folder>
"""
import os
import re
import shutil
import subprocess
import sys

PER_FLIP, PER_GOOD, PER_PERFECT = 1, 5, 10  # settings/CurrencyTrackerSystemSettings


def fail(scene, what):
    sys.exit(f"{scene}: {what}")


def play(palomir, script, options, seconds, data):
    shutil.rmtree(data, ignore_errors=True)
    os.makedirs(data)
    out = subprocess.run([palomir, "--headless", "--trace", "--seconds", seconds, "--data-dir", data, "--input", script]
                         + options, capture_output=True, text=True, timeout=300).stdout
    # The level's own part of the run: up to the banking after its result.
    end = out.find(" coins banked ")
    return out if end < 0 else out[:out.find("\n", end) + 1]


COLLECT_BUTTON = (270, 115)  # the success screen's collect (the no-thanks), pixels from the bottom left
COLLECT_AFTER = 3.2  # seconds after the rider's level end: the result comes after 1 s, the no-thanks 2 s later


def with_collect(script, data, end_time):
    """The level's script with a press on the collect button once the success screen is up."""
    os.makedirs(data, exist_ok=True)
    path = os.path.join(data, "with_collect.input")
    with open(script) as f:
        lines = f.read().rstrip("\n")
    with open(path, "w") as f:
        f.write(f"{lines}\n{end_time + COLLECT_AFTER:.3f} tap {COLLECT_BUTTON[0]} {COLLECT_BUTTON[1]}\n")
    return path


def main():
    palomir, script, data = sys.argv[1:4]
    scene = os.path.basename(script)[:-len(".input")]
    with open(script) as f:
        first = f.readline()
    if not first.startswith("# options:"):
        fail(scene, "the script's first line must be '# options: ...'")
    options = first[len("# options:"):].split() + ["--ads", "none"]
    with open(script) as f:
        given = re.search(r"^# seconds: (\d+)", f.read(), re.M)
    seconds = given.group(1) if given else "30"  # game time the level needs
    trace = play(palomir, script, options, seconds, os.path.join(data, "a"))
    if f"scene loaded {scene}\n" not in trace:
        fail(scene, f"the options {' '.join(options)} do not load the scene")
    result = re.search(r"rider level end (success \(zone x(\d+)\)|failure[^\n]*)", trace)
    if result is None:
        fail(scene, "the level did not end")
    if result.group(2) is None:
        fail(scene, "the level failed: " + result.group(1))
    zone = int(result.group(2))
    ended = re.search(r"rider level end success .* game time ([0-9.]+)", trace)
    script = with_collect(script, data, float(ended.group(1)))
    seconds = str(max(int(seconds), int(float(ended.group(1)) + COLLECT_AFTER + 2)))
    trace = play(palomir, script, options, seconds, os.path.join(data, "a"))
    banked = re.search(r"coins banked (\d+) \(coins (\d+) x zone (\d+) x power-up ([0-9.]+) x video (\d+)\)", trace)
    if banked is None:
        fail(scene, "no coins were banked after the success")
    amount, count, bankedZone, powerUp, video = (int(banked.group(1)), int(banked.group(2)), int(banked.group(3)),
                                                 float(banked.group(4)), int(banked.group(5)))
    pickups = sum(int(n) for n in re.findall(r"pickup coin \+(\d+)", trace))
    flips = len(re.findall(r"\[trace\] frame \d+ time [0-9.]+ rider flip \d+", trace))
    jumps = re.search(r"LEVEL_COMPLETED .*\[GoodJumpCount :: (\d+)\] \[PerfectJumpCount :: (\d+)\]", trace)
    good, perfect = (int(jumps.group(1)), int(jumps.group(2))) if jumps else (0, 0)
    expected = pickups + PER_FLIP * flips + PER_GOOD * good + PER_PERFECT * perfect
    if count != expected:
        fail(scene, f"the tracker counted {count} coins; the trace shows {pickups} picked up, {flips} flips, "
                    f"{good} good and {perfect} perfect jumps = {expected}")
    if bankedZone != zone:
        fail(scene, f"banked with zone x{bankedZone}, landed in x{zone}")
    if amount != video * round(powerUp * zone * count):  # Python rounds halves to even
        fail(scene, f"banked {amount}, expected {video} x round({powerUp} x {zone} x {count})")
    again = play(palomir, script, options, seconds, os.path.join(data, "b"))
    # Paths differ between the two runs, and the mesh generators log their wall-clock build time.
    strip = lambda t: re.sub(r"[^\n]* rendered in:\d+ ms\n", "", re.sub(r"/\S*/(a|b)/", "/", t)
                             .replace(os.path.join(data, "a"), "").replace(os.path.join(data, "b"), ""))
    if strip(trace) != strip(again):
        fail(scene, "two runs of the same script printed different traces")
    print(f"{scene}: success in zone x{zone}, {count} coins, banked {amount}; the second run is identical")


if __name__ == "__main__":
    main()
