#!/usr/bin/env python3
"""Draws the side view (y-z plane) of a level scene to a PNG: rails, coins, magnets, stick pieces,
gates, slicers, trampolines, the initiator and the level-end zones, with the path of a scripted
run over it when a run's trace is given (the rider's positions from its --trace lines).

  tools/levelview/levelview.py assets/scenes/Level_4.json out.png [--trace run.txt] [--scale 4]

For a run's trace: palomir --headless --trace --level N --input tests/e2e/levels/<scene>.input > run.txt
"""
import argparse
import json
import re
import struct
import zlib

COLOURS = {
    "sky": (206, 228, 250), "grid": (186, 210, 236), "fail": (230, 90, 90), "rail": (60, 60, 90),
    "endrail": (200, 40, 120), "coin": (240, 180, 20), "magnet": (220, 30, 50), "stick": (250, 210, 60),
    "gate+": (40, 190, 60), "gate-": (220, 50, 50), "slicer": (120, 120, 140), "trampoline": (30, 110, 240),
    "initiator": (140, 60, 200), "path": (20, 20, 20), "zone": (120, 200, 255),
}


class Canvas:
    def __init__(self, zmin, zmax, ymin, ymax, scale):
        self.zmin, self.ymax, self.scale = zmin, ymax, scale
        self.w, self.h = int((zmax - zmin) * scale) + 1, int((ymax - ymin) * scale) + 1
        self.px = bytearray(COLOURS["sky"] * (self.w * self.h))

    def xy(self, z, y):
        return int((z - self.zmin) * self.scale), int((self.ymax - y) * self.scale)

    def dot(self, z, y, colour, r=1):
        cx, cy = self.xy(z, y)
        for dy in range(-r, r + 1):
            for dx in range(-r, r + 1):
                x, yy = cx + dx, cy + dy
                if 0 <= x < self.w and 0 <= yy < self.h and dx * dx + dy * dy <= r * r:
                    i = (yy * self.w + x) * 3
                    self.px[i:i + 3] = bytes(colour)

    def line(self, a, b, colour, r=1):
        steps = max(1, int(max(abs(b[0] - a[0]), abs(b[1] - a[1])) * self.scale))
        for s in range(steps + 1):
            t = s / steps
            self.dot(a[0] + (b[0] - a[0]) * t, a[1] + (b[1] - a[1]) * t, colour, r)

    def rect(self, z0, y0, z1, y1, colour):
        for z in (z0, z1):
            self.line((z, y0), (z, y1), colour, 0)
        for y in (y0, y1):
            self.line((z0, y), (z1, y), colour, 0)

    def png(self, path):
        rows = b"".join(b"\0" + bytes(self.px[y * self.w * 3:(y + 1) * self.w * 3]) for y in range(self.h))
        chunk = lambda kind, data: struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))
        with open(path, "wb") as f:
            f.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", self.w, self.h, 8, 2, 0, 0, 0))
                    + chunk(b"IDAT", zlib.compress(rows, 9)) + chunk(b"IEND", b""))


def bezier(points, steps=12):
    out = []
    for i in range(0, len(points) - 3, 3):
        p0, p1, p2, p3 = points[i:i + 4]
        for s in range(steps + 1):
            t = s / steps
            u = 1 - t
            out.append(tuple(u * u * u * a + 3 * u * u * t * b + 3 * u * t * t * c + t * t * t * d
                             for a, b, c, d in zip(p0, p1, p2, p3)))
    return out


def world_positions(objects):
    """World (z, y) of every object id, following parents (positions only; scenes rarely rotate)."""
    by_id = {o["id"]: o for o in objects}
    cache = {}

    def pos(i):
        if i not in cache:
            o = by_id[i]
            p = o.get("position", [0, 0, 0])
            if o.get("parent"):
                pz, py = pos(o["parent"])
                cache[i] = (pz + p[2], py + p[1])
            else:
                cache[i] = (p[2], p[1])
        return cache[i]
    return {i: pos(i) for i in by_id}


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("scene")
    parser.add_argument("png")
    parser.add_argument("--trace")
    parser.add_argument("--scale", type=float, default=4)
    args = parser.parse_args()
    objects = json.load(open(args.scene))["objects"]
    where = world_positions(objects)
    marks, rails, zones = [], [], []
    for o in objects:
        z, y = where[o["id"]]
        for c in o.get("components", []):
            kind = c["type"].rsplit(".", 1)[-1]
            f = c.get("fields", {})
            if kind == "BezierSpline":
                end = any(cc.get("fields", {}).get("isLevelEndRail") for cc in o["components"])
                rails.append(([(p[2] + z, p[1] + y) for p in bezier(f["points"])], end))
            elif kind in ("CoinCollectible", "MagnetCollectible", "StickCollectible", "Slicer", "Trampoline",
                          "LevelEndInitiator"):
                marks.append((kind, z, y, f))
            elif kind == "StickLengthAdjusterGate":
                marks.append(("gate" + ("-" if f.get("settings", {}).get("adjusterType") == "Subtract" else "+"), z, y, f))
            elif kind == "LevelEndMultiplierZone":
                length = next((ob.get("scale", [1, 1, 1])[2] for ob in objects if ob["id"] == f["scaleRoot"]["ref"]), 10)
                zones.append((z, y, length, f.get("multiplierValue", 1), f.get("baseColor", [0.5, 0.7, 1, 1])))
    path = []
    if args.trace:
        for line in open(args.trace):
            m = re.search(r"\[trace\] rider .* at \(([-0-9.]+), ([-0-9.]+), ([-0-9.]+)\)", line)
            if m:
                path.append((float(m.group(3)), float(m.group(2))))
    zs = [p[0] for r, _ in rails for p in r] + [m[1] for m in marks] + [z + l / 2 for z, _, l, _, _ in zones][:12] + [0]
    ys = [p[1] for r, _ in rails for p in r] + [m[2] for m in marks] + [-16, 20] + [p[1] for p in path]
    zmax = max(zs + [p[0] for p in path]) + 10
    canvas = Canvas(min(zs) - 10, zmax, min(ys) - 4, max(ys) + 4, args.scale)
    for gz in range(int(min(zs) // 50) * 50, int(zmax) + 1, 50):
        canvas.line((gz, min(ys) - 4), (gz, max(ys) + 4), COLOURS["grid"], 0)
    canvas.line((min(zs) - 10, -15), (zmax, -15), COLOURS["fail"], 0)
    for z, y, length, value, colour in zones:
        c = tuple(int(255 * v) for v in colour[:3])
        canvas.line((z - length / 2 + 0.3, y), (z + length / 2 - 0.3, y), c, 2)
    for points, end in rails:
        for a, b in zip(points, points[1:]):
            canvas.line(a, b, COLOURS["endrail" if end else "rail"], 1)
    for kind, z, y, f in marks:
        if kind == "CoinCollectible":
            canvas.dot(z, y, COLOURS["coin"], 2)
        elif kind == "MagnetCollectible":
            canvas.dot(z, y, COLOURS["magnet"], 4)
        elif kind == "StickCollectible":
            canvas.dot(z, y, COLOURS["stick"], 3)
        elif kind.startswith("gate"):
            canvas.rect(z - 0.5, y - 2.5, z + 0.5, y + 2.5, COLOURS[kind])
        elif kind == "Slicer":
            canvas.rect(z - 1.5, y - 2.6, z + 1.5, y + 0.6, COLOURS["slicer"])
        elif kind == "Trampoline":
            canvas.rect(z - 2.5, y - 0.4, z + 2.5, y + 0.4, COLOURS["trampoline"])
        elif kind == "LevelEndInitiator":
            canvas.rect(z - 0.5, y - 5, z + 0.5, y + 5, COLOURS["initiator"])
    for a, b in zip(path, path[1:]):
        canvas.line(a, b, COLOURS["path"], 0)
    for p in path:
        canvas.dot(p[0], p[1], COLOURS["path"], 1)
    canvas.png(args.png)
    print(f"{args.png}: {canvas.w}x{canvas.h}, {len(rails)} rails, {len(marks)} objects, {len(zones)} zones,"
          f" {len(path)} path points")


if __name__ == "__main__":
    main()
