#!/usr/bin/env python3
"""Finds an input script that completes a level, by playing the headless game.

The run is deterministic, so a script that completes a level keeps completing it until the
level or the rider's tuning changes; this is how a designer finds one again after a change.
Candidates are tried in order, simplest first: the launch tap alone, then the tap with one held
dive of rising length at rising start times. The first that ends the level in a multiplier zone
is written to tests/e2e/levels/<scene>.input with the options that reach the scene.

  tools/levelsearch/levelsearch.py <palomir> <scene> [--level N] [--cohort NAME] [--write]
"""
import argparse
import os
import re
import subprocess
import sys
import tempfile

LAUNCH = 3.0  # "Main" loads at 2 s and the first level starts right after it
X, Y = 540, 960


def candidates():
    yield []
    for start in (1.0, 2.0, 3.0, 4.0, 5.0, 6.0):
        for length in (0.5, 1.0, 2.0, 3.0):
            yield [(start, length)]


def script(holds):
    lines = [f"{LAUNCH:.2f} tap {X} {Y}"]
    for start, length in holds:
        lines.append(f"{LAUNCH + start:.2f} down {X} {Y}")
        lines.append(f"{LAUNCH + start + length:.2f} up")
    return "\n".join(lines) + "\n"


def play(palomir, options, text, seconds):
    with tempfile.TemporaryDirectory() as folder:
        path = os.path.join(folder, "run.input")
        with open(path, "w") as f:
            f.write(text)
        out = subprocess.run([palomir, "--headless", "--trace", "--seconds", str(seconds), "--data-dir",
                              os.path.join(folder, "data"), "--input", path] + options,
                             capture_output=True, text=True, timeout=120).stdout
    first = out.find("level resulted")
    return out if first < 0 else out[:out.find("\n", first) + 1]


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("palomir")
    parser.add_argument("scene")
    parser.add_argument("--level", type=int, required=True)
    parser.add_argument("--cohort")
    parser.add_argument("--seconds", type=float, default=30)
    parser.add_argument("--write", action="store_true")
    args = parser.parse_args()
    options = ["--level", str(args.level)] + (["--cohort", args.cohort] if args.cohort else [])
    for holds in candidates():
        text = script(holds)
        trace = play(args.palomir, options, text, args.seconds)
        if f"scene loaded {args.scene}\n" not in trace:
            sys.exit(f"levelsearch: the options {' '.join(options)} do not reach {args.scene}")
        zone = re.search(r"rider level end success \(zone x(\d+)\)", trace)
        ended = re.search(r"level resulted \d+ success at ([0-9.]+)", trace)
        if zone and ended:
            # The run is played for as long as the level takes, and a second more for the banking.
            seconds = int(float(ended.group(1))) + 2
            header = (f"# options: {' '.join(options)}\n# seconds: {seconds}\n"
                      f"# Found by tools/levelsearch: ends in a zone x{zone.group(1)}.\n")
            print(header + text, end="")
            if args.write:
                with open(os.path.join("tests", "e2e", "levels", args.scene + ".input"), "w") as f:
                    f.write(header + text)
            return
    sys.exit(f"levelsearch: no candidate script completes {args.scene}")


if __name__ == "__main__":
    main()
