#!/usr/bin/env python3
"""check_png_pixel.py FILE.png WIDTH HEIGHT [X,Y=R,G,B ...]: checks a screenshot's size and that each
listed pixel (from the top-left) is within 40 of the colour on every channel. Prints what differs
and exits 1 on a mismatch."""
import struct
import sys
import zlib


def read_png(path):
    data = open(path, "rb").read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise ValueError("not a PNG")
    pos, idat, width, height, bpp = 8, b"", 0, 0, 0
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        if kind == b"IHDR":
            width, height, depth, colour = struct.unpack(">IIBB", body[:10])
            bpp = {2: 3, 6: 4}[colour] if depth == 8 else 0
        elif kind == b"IDAT":
            idat += body
        pos += 12 + length
    raw = zlib.decompress(idat)
    stride = width * bpp
    rows, prev, i = [], bytearray(stride), 0
    for _ in range(height):
        kind, line = raw[i], bytearray(raw[i + 1:i + 1 + stride])
        i += 1 + stride
        for x in range(stride):
            a = line[x - bpp] if x >= bpp else 0
            b = prev[x]
            c = prev[x - bpp] if x >= bpp else 0
            if kind == 1:
                line[x] = (line[x] + a) & 255
            elif kind == 2:
                line[x] = (line[x] + b) & 255
            elif kind == 3:
                line[x] = (line[x] + (a + b) // 2) & 255
            elif kind == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[x] = (line[x] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        rows.append(line)
        prev = line
    return width, height, bpp, rows


def main():
    path, want_w, want_h = sys.argv[1], int(sys.argv[2]), int(sys.argv[3])
    width, height, bpp, rows = read_png(path)
    bad = []
    if (width, height) != (want_w, want_h):
        bad.append(f"size {width}x{height}, wanted {want_w}x{want_h}")
    for check in sys.argv[4:]:
        where, colour = check.split("=")
        x, y = (int(v) for v in where.split(","))
        want = [int(v) for v in colour.split(",")]
        got = list(rows[y][x * bpp:x * bpp + 3])
        if any(abs(g - w) > 40 for g, w in zip(got, want)):
            bad.append(f"pixel {x},{y} is {got}, wanted about {want}")
    for line in bad:
        print(f"{path}: {line}")
    sys.exit(1 if bad else 0)


if __name__ == "__main__":
    main()
