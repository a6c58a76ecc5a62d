#!/usr/bin/env python3
"""Plays Level 2's input script headless and checks fever mode from the trace:

- fever starts once, in the frame of the third perfect jump of a run (a normal jump restarts it);
- its gravity line in that frame is the level's gravity times (1 - feverGravityDecreasePct);
- it ends by its timer, feverDuration later, with gravity back where it was;
- the level still ends in a multiplier zone.

  fever_run.py <palomir> <script.input> <data folder>
"""
import re
import shutil
import subprocess
import sys

FEVER_DURATION = 5.0  # FeverModeController.Settings
GRAVITY_FACTOR = 0.85  # 1 - PlayerMover.Settings.feverGravityDecreasePct
LINE = re.compile(r"^\[trace\] frame (\d+) time ([0-9.]+) (\w+) (.*)$")


def fail(what, out):
    sys.exit(f"fever run: {what}\n{out}")


def main():
    palomir, script, data = sys.argv[1:4]
    with open(script) as f:
        options = f.readline()[len("# options:"):].split()
        seconds = f.readline().split(":")[1].strip()
    shutil.rmtree(data, ignore_errors=True)
    out = subprocess.run([palomir, "--headless", "--trace", "--seconds", seconds, "--data-dir", data, "--input", script,
                          "--ads", "none"] + options, capture_output=True, text=True, timeout=300).stdout
    lines = [m.groups() for m in map(LINE.match, out.splitlines()) if m]
    shown = "\n".join(" ".join(l) for l in lines if l[2] in ("fever", "gravity") or l[3].startswith(("jump", "level end")))

    starts = [l for l in lines if l[2] == "fever" and l[3].startswith("start")]
    ends = [l for l in lines if l[2] == "fever" and l[3] == "end"]
    if len(starts) != 1 or len(ends) != 1:
        fail(f"{len(starts)} fever starts and {len(ends)} ends, one of each expected", shown)
    start_frame, end_frame = int(starts[0][0]), int(ends[0][0])

    run = 0
    for frame, _, category, text in lines:
        if category != "rider" or not text.startswith("jump") or int(frame) > start_frame:
            continue
        run = run + 1 if text.startswith("jump Perfect") else (0 if text.startswith("jump Normal") else run)
        if run == 3 and int(frame) != start_frame:
            fail(f"three perfect jumps by frame {frame}, fever started at frame {start_frame}", shown)
    if run != 3:
        fail(f"fever started after a run of {run} perfect jumps", shown)

    def gravity_at(frame):
        found = [l for l in lines if l[2] == "gravity" and int(l[0]) == frame]
        if not found:
            fail(f"no gravity line at frame {frame}", shown)
        return float(re.match(r"\(([-0-9.]+), ([-0-9.]+), ([-0-9.]+)\)", found[-1][3]).group(2))

    before = [l for l in lines if l[2] == "gravity" and int(l[0]) < start_frame][-1]
    level_gravity = float(re.match(r"\(([-0-9.]+), ([-0-9.]+)", before[3]).group(2))
    during, after = gravity_at(start_frame), gravity_at(end_frame)
    if abs(during - level_gravity * GRAVITY_FACTOR) > 1e-3 or abs(after - level_gravity) > 1e-3:
        fail(f"gravity {level_gravity} -> {during} -> {after}, expected x{GRAVITY_FACTOR} and back", shown)
    length = float(ends[0][1]) - float(starts[0][1])
    if abs(length - FEVER_DURATION) > 0.05:
        fail(f"fever lasted {length:.3f} s, not {FEVER_DURATION}", shown)
    if not any(l[2] == "rider" and l[3].startswith("level end success") for l in lines):
        fail("the level did not end in a multiplier zone", shown)
    print(shown)
    print(f"fever: three perfect jumps start it, gravity {level_gravity} -> {during} -> {after}, {length:.3f} s")


if __name__ == "__main__":
    main()
