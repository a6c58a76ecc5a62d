#!/usr/bin/env python3
"""Screenshots of the world's looks under Xvfb, each checked against its environment settings:
a level of each of the four zones (City, Sea, Forest, Desert), Level 2 in fever mode, and a
bonus level. Each zone's picture must show more of its own scenery colours (the look's default
material colours, by hue) than of any other zone's, a tie going to the zone whose fog colour the
far end of the track is nearer; the fever picture must show its zone's fever fog colour, and the
bonus picture's far end must be nearest to the bonus look's fog.

  zone_screenshots.py <palomir> <assets folder> <output folder>
Exits 77 (skipped) without xvfb-run.
"""
import colorsys
import json
import os
import shutil
import struct
import subprocess
import sys
import zlib

W, H = 540, 960
TAP = "3.0 tap 540 960\n"
# The bonus level opens with its video pop-up: the video is watched (ads filling), then the launch.
BONUS_TAPS = "3.6 tap 270 290\n6.5 tap 540 960\n"
# name, level index, frames, input script (None: one launch tap; a text: those inputs), look
# (settings/Environment/<look>), ads mode. Level 11 offers a skin in a pop-up, so the forest is level 13.
SHOTS = [
    ("City", 3, 330, None, "City", "none"),
    ("Sea", 5, 330, None, "Sea", "none"),
    ("Forest", 12, 330, None, "Forest", "none"),
    ("Desert", 15, 330, None, "Desert", "none"),
    ("Fever", 1, 1290, "tests/e2e/levels/Level_2.input", "City", "none"),
    ("Bonus", 7, 540, BONUS_TAPS, "BonusLow", "fill"),
]
ZONES = ["City", "Sea", "Forest", "Desert"]
DEFAULT_FOG = [31 / 255, 224 / 255, 1.0]  # FogVisualSettings.fogColorDefault
NEAR = 0.06  # RGB distance (0..1) counted as the same colour
MIN_SHARE = 0.03  # of the picture's pixels below the HUD


def read_png(path):
    data, pos, w, h, kind = b"", 8, 0, 0, 0
    raw = open(path, "rb").read()
    while pos < len(raw):
        length, tag = struct.unpack(">I4s", raw[pos:pos + 8])
        chunk = raw[pos + 8:pos + 8 + length]
        pos += 12 + length
        if tag == b"IHDR":
            w, h, _, kind = struct.unpack(">IIBB", chunk[:10])
        elif tag == b"IDAT":
            data += chunk
    bpp = {2: 3, 6: 4}[kind]
    pixels, stride, prev, at = zlib.decompress(data), w * bpp, bytearray(w * bpp), 0
    rows = []
    for _ in range(h):
        kind_of_filter, line = pixels[at], bytearray(pixels[at + 1:at + 1 + stride])
        at += 1 + stride
        for x in range(stride):
            a = line[x - bpp] if x >= bpp else 0
            b, c = prev[x], (prev[x - bpp] if x >= bpp else 0)
            if kind_of_filter == 1:
                line[x] = (line[x] + a) & 255
            elif kind_of_filter == 2:
                line[x] = (line[x] + b) & 255
            elif kind_of_filter == 3:
                line[x] = (line[x] + ((a + b) >> 1)) & 255
            elif kind_of_filter == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[x] = (line[x] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        rows.append([tuple(v / 255 for v in line[i:i + 3]) for i in range(0, stride, bpp)])
        prev = line
    return rows  # top row first


def hsv(c):
    return colorsys.rgb_to_hsv(*c)


def look_of(assets, look):
    settings = json.load(open(os.path.join(assets, "settings", "Environment", look + ".json")))
    fog = settings.get("defaultFogVisualSettings", {}).get("fogColorDefault", DEFAULT_FOG)[:3]
    fever = settings.get("feverModeVisualSettings", {})
    materials = [hsv(m["materialColorDefault"][:3]) for m in fever.get("feverModeMaterialDataArray", [])]
    return {"fog": fog, "fever fog": fever.get("feverModeFogVisualSettings", {}).get("fogColorDefault", [0.6, 0.2, 0.9])[:3],
            "materials": [m for m in materials if m[1] >= 0.2]}


def hue_distance(a, b):
    d = abs(a - b) * 360
    return min(d, 360 - d)


def material_share(pixels, look):
    """Share of the pixels shaded from one of the look's saturated scenery colours (same hue)."""
    hits = 0
    for h, s, v in map(hsv, pixels):
        if s >= 0.2 and v >= 0.2 and any(hue_distance(h, mh) < 10 and abs(s - ms) < 0.2 for mh, ms, _ in look["materials"]):
            hits += 1
    return hits / len(pixels)


def colour_share(pixels, colour):
    return sum(1 for p in pixels if sum((p[i] - colour[i]) ** 2 for i in range(3)) ** 0.5 < NEAR) / len(pixels)


def fog_distance(pixels, look):
    """How far the mean colour of the far end of the track is from the look's fog colour."""
    mean = [sum(p[i] for p in pixels) / len(pixels) for i in range(3)]
    return sum((mean[i] - look["fog"][i]) ** 2 for i in range(3)) ** 0.5


def main():
    palomir, assets, out = sys.argv[1:4]
    if shutil.which("xvfb-run") is None:
        print("xvfb-run not found: skipping")
        sys.exit(77)
    os.makedirs(out, exist_ok=True)
    env = dict(os.environ, LIBGL_ALWAYS_SOFTWARE="1", ASAN_OPTIONS="detect_leaks=0")
    runs = []
    for name, level, frames, script, _, ads in SHOTS:
        if script is None or "\n" in script:
            taps = TAP if script is None else script
            script = os.path.join(out, name + ".input")
            with open(script, "w") as f:
                f.write(taps)
        data = os.path.join(out, "data-" + name)
        shutil.rmtree(data, ignore_errors=True)
        png = os.path.join(out, name + ".png")
        if os.path.exists(png):
            os.remove(png)
        cmd = ["xvfb-run", "-a", "-s", "-screen 0 1280x1024x24", palomir, "--window", f"{W}x{H}", "--input", script,
               "--frames", str(frames), "--screenshot", png, "--data-dir", data, "--level", str(level), "--ads", ads]
        runs.append((name, png, subprocess.Popen(cmd, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)))
    failures = []
    looks = {z: look_of(assets, z) for z in ZONES + ["BonusLow", "BonusHigh"]}
    for (name, png, run), (_, _, _, _, look, _) in zip(runs, SHOTS):
        _, err = run.communicate(timeout=600)
        if run.returncode != 0 or not os.path.exists(png):
            failures.append(f"{name}: the run failed ({run.returncode}): {err.decode()[-400:]}")
            continue
        rows = read_png(png)
        scene = [p for row in rows[int(H * 0.1):int(H * 0.6)] for p in row[::3]]  # below the HUD bar
        far = [p for row in rows[int(H * 0.1):int(H * 0.3)] for p in row[int(W * 0.3):int(W * 0.7)]]
        if name == "Fever":
            own = colour_share(scene, looks[look]["fever fog"])
            line = f"{name}: {own:.1%} at its zone's fever fog {looks[look]['fever fog']}"
            ok = own >= MIN_SHARE
        elif name == "Bonus":
            distances = {z: fog_distance(far, looks[z]) for z in looks}
            line = f"{name}: far end " + ", ".join(f"{z} {d:.2f}" for z, d in distances.items()) + " from each fog"
            ok = min(distances, key=distances.get) == look
        else:
            shares = {z: material_share(scene, looks[z]) for z in ZONES}
            rivals = [z for z in ZONES if z != name and shares[z] > shares[name] - 0.01]
            # Zones that share a scenery hue (City's brick and the Desert's sand) are told apart by the fog.
            ok = shares[name] >= MIN_SHARE and all(
                shares[z] <= shares[name] + 0.01 and fog_distance(far, looks[name]) < fog_distance(far, looks[z])
                for z in rivals)
            line = f"{name}: scenery colours " + ", ".join(f"{z} {v:.1%}" for z, v in shares.items()) + \
                   f"; far end {fog_distance(far, looks[name]):.2f} from its fog"
        print(line)
        if not ok:
            failures.append(line)
    if failures:
        sys.exit("zone screenshots:\n" + "\n".join(failures))
    print("zone screenshots: every look is where its settings say")


if __name__ == "__main__":
    main()
