#!/usr/bin/env python3
"""Draws the screens' icons and panel shapes into assets/sprites/ui/ (RGBA PNG).

Every shape is a signed distance field sampled at pixel centres with a one-pixel smooth edge,
so running it again gives the same bytes. Shapes meant to be tinted by an image colour are
white with grey shading; the coin, the video badge and the sky carry their own colours. The
palette is the one in src/screens/UI/Look.h. Usage: tools/make_sprites.py [output folder]
"""

import math
import os
import struct
import sys
import zlib

# ---------------------------------------------------------------- palette (Look.h)

SKY_TOP = (0x1D, 0x27, 0x69)
SKY_BOTTOM = (0x4E, 0x3A, 0xA3)
INK = (0x0B, 0x0E, 0x24)
GOLD = (0xFF, 0xC8, 0x3D)
GOLD_DARK = (0xD9, 0x8A, 0x0B)
GOLD_LIGHT = (0xFF, 0xE8, 0x8A)
VIDEO = (0xFF, 0x3B, 0x6B)
WHITE = (0xFF, 0xFF, 0xFF)
GREY = (0xB4, 0xB4, 0xC0)


# ---------------------------------------------------------------- canvas and PNG

class Canvas:
    def __init__(self, width, height):
        self.w = width
        self.h = height
        self.px = [(0.0, 0.0, 0.0, 0.0)] * (width * height)  # straight alpha, 0..1

    def paint(self, sdf, colour, alpha=1.0):
        """Composites colour over the canvas where sdf(x, y) < 0 (a smooth one-pixel edge)."""
        r, g, b = (c / 255.0 for c in colour)
        for y in range(self.h):
            for x in range(self.w):
                d = sdf(x + 0.5, y + 0.5)
                if d >= 0.5:
                    continue
                cover = alpha * (1.0 if d <= -0.5 else 0.5 - d)
                i = y * self.w + x
                dr, dg, db, da = self.px[i]
                out_a = cover + da * (1.0 - cover)
                if out_a <= 0.0:
                    continue
                k = da * (1.0 - cover)
                self.px[i] = ((r * cover + dr * k) / out_a, (g * cover + dg * k) / out_a,
                              (b * cover + db * k) / out_a, out_a)

    def fill_vertical_gradient(self, top, bottom):
        for y in range(self.h):
            t = y / max(1, self.h - 1)
            c = tuple((top[i] + (bottom[i] - top[i]) * t) / 255.0 for i in range(3))
            for x in range(self.w):
                self.px[y * self.w + x] = (c[0], c[1], c[2], 1.0)

    def png(self):
        rows = bytearray()
        for y in range(self.h):
            rows.append(0)
            for x in range(self.w):
                r, g, b, a = self.px[y * self.w + x]
                rows.extend(int(round(max(0.0, min(1.0, v)) * 255)) for v in (r, g, b, a))

        def chunk(kind, data):
            body = kind + data
            return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

        header = struct.pack(">IIBBBBB", self.w, self.h, 8, 6, 0, 0, 0)
        return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(bytes(rows), 9)) +
                chunk(b"IEND", b""))


# ---------------------------------------------------------------- distance fields (y grows down)

def circle(cx, cy, r):
    return lambda x, y: math.hypot(x - cx, y - cy) - r


def ring(cx, cy, r, half_width):
    return lambda x, y: abs(math.hypot(x - cx, y - cy) - r) - half_width


def rounded_rect(x0, y0, x1, y1, r):
    cx, cy = (x0 + x1) / 2.0, (y0 + y1) / 2.0
    hx, hy = (x1 - x0) / 2.0 - r, (y1 - y0) / 2.0 - r

    def sdf(x, y):
        qx, qy = abs(x - cx) - hx, abs(y - cy) - hy
        outside = math.hypot(max(qx, 0.0), max(qy, 0.0))
        return outside + min(max(qx, qy), 0.0) - r
    return sdf


def segment(ax, ay, bx, by, half_width):
    def sdf(x, y):
        px, py, dx, dy = x - ax, y - ay, bx - ax, by - ay
        t = max(0.0, min(1.0, (px * dx + py * dy) / (dx * dx + dy * dy)))
        return math.hypot(px - dx * t, py - dy * t) - half_width
    return sdf


def polygon(points, rounding=0.0):
    """Any simple polygon: the distance to its nearest edge, negative inside (even-odd rule),
    less `rounding`, which rounds its corners outwards."""
    n = len(points)

    def sdf(x, y):
        best = float("inf")
        inside = False
        for i in range(n):
            (ax, ay), (bx, by) = points[i], points[(i + 1) % n]
            dx, dy = bx - ax, by - ay
            t = max(0.0, min(1.0, ((x - ax) * dx + (y - ay) * dy) / (dx * dx + dy * dy)))
            best = min(best, math.hypot(x - ax - dx * t, y - ay - dy * t))
            if (ay > y) != (by > y) and x < ax + (y - ay) * dx / dy:
                inside = not inside
        return (-best if inside else best) - rounding
    return sdf


def union(*fields):
    return lambda x, y: min(f(x, y) for f in fields)


def subtract(a, b):
    return lambda x, y: max(a(x, y), -b(x, y))


def intersect(a, b):
    return lambda x, y: max(a(x, y), b(x, y))


def half_plane_below(y0):
    return lambda x, y: y0 - y


def arc(cx, cy, r, half_width, start_deg, end_deg):
    """A stroked arc from start to end (degrees, clockwise on screen, 0 = right)."""
    s, e = math.radians(start_deg), math.radians(end_deg)

    def sdf(x, y):
        a = math.atan2(y - cy, x - cx) % (2 * math.pi)
        span = (e - s) % (2 * math.pi)
        if (a - s) % (2 * math.pi) <= span:
            return abs(math.hypot(x - cx, y - cy) - r) - half_width
        ends = [(cx + r * math.cos(t), cy + r * math.sin(t)) for t in (s, e)]
        return min(math.hypot(x - px, y - py) for px, py in ends) - half_width
    return sdf


# ---------------------------------------------------------------- sprites

def coin(size=128):
    c = Canvas(size, size)
    m = size / 2.0
    c.paint(circle(m, m + 4, m - 6), GOLD_DARK)
    c.paint(circle(m, m, m - 6), GOLD)
    c.paint(ring(m, m, m - 20, 4), GOLD_DARK, 0.55)
    # a five-pointed star, embossed
    pts = []
    for k in range(10):
        rad = (m - 34) if k % 2 == 0 else (m - 34) * 0.45
        a = -math.pi / 2 + k * math.pi / 5
        pts.append((m + rad * math.cos(a), m + 3 + rad * math.sin(a)))
    star = polygon(pts, 2)
    c.paint(lambda x, y: star(x, y - 3), GOLD_DARK, 0.8)
    c.paint(star, GOLD_LIGHT)
    c.paint(intersect(circle(m - 14, m - 18, 16), circle(m, m, m - 10)), WHITE, 0.35)
    return c


def icon_restart(size=128):
    c = Canvas(size, size)
    m = size / 2.0
    c.paint(arc(m, m, 36, 9, 300, 240), WHITE)
    # arrow head at the arc's start (top right), pointing along the turn
    a = math.radians(300)
    hx, hy = m + 36 * math.cos(a), m + 36 * math.sin(a)
    c.paint(polygon([(hx - 4, hy - 26), (hx + 24, hy + 2), (hx - 8, hy + 14)], 2), WHITE)
    return c


def icon_store(size=128):
    c = Canvas(size, size)
    c.paint(rounded_rect(22, 44, 106, 112, 12), WHITE)
    c.paint(subtract(arc(64, 46, 22, 7, 180, 360), half_plane_below(46)), WHITE)
    c.paint(circle(44, 62, 6), GREY)
    c.paint(circle(84, 62, 6), GREY)
    return c


def icon_play(size=128):
    c = Canvas(size, size)
    c.paint(polygon([(42, 26), (104, 64), (42, 102)], 8), WHITE)
    return c


def icon_close(size=128):
    c = Canvas(size, size)
    c.paint(union(segment(34, 34, 94, 94, 10), segment(94, 34, 34, 94, 10)), WHITE)
    return c


def badge_video(size=128):
    c = Canvas(size, size)
    c.paint(rounded_rect(8, 26, 120, 106, 22), (0xB0, 0x1E, 0x48))
    c.paint(rounded_rect(8, 20, 120, 100, 22), VIDEO)
    c.paint(polygon([(52, 40), (86, 60), (52, 80)], 4), WHITE)
    return c


def tutorial_hand(size=192):
    c = Canvas(size, size)
    # an index finger on the left, the other fingers curled beside it, lower step by step
    hand = union(rounded_rect(52, 18, 86, 130, 17),       # index finger
                 rounded_rect(44, 100, 158, 176, 30),     # palm
                 rounded_rect(84, 92, 112, 136, 14),      # curled fingers
                 rounded_rect(108, 102, 136, 142, 14),
                 rounded_rect(132, 112, 158, 148, 13),
                 segment(40, 120, 24, 98, 13))            # thumb
    c.paint(lambda x, y: hand(x, y) - 6, INK)
    c.paint(hand, WHITE)
    c.paint(rounded_rect(61, 26, 77, 46, 8), GREY, 0.6)   # nail
    return c


def button_primary(width=640, height=200):
    c = Canvas(width, height)
    r = 64
    c.paint(rounded_rect(4, 20, width - 4, height - 4, r), GREY)
    c.paint(rounded_rect(4, 4, width - 4, height - 20, r), WHITE)
    return c


def round_button(size=160):
    c = Canvas(size, size)
    m = size / 2.0
    c.paint(circle(m, m + 6, m - 6), GREY)
    c.paint(circle(m, m - 2, m - 6), WHITE)
    return c


def pill(width=360, height=110):
    c = Canvas(width, height)
    c.paint(rounded_rect(2, 2, width - 2, height - 2, (height - 4) / 2.0), WHITE)
    return c


def card(width=900, height=1100):
    c = Canvas(width, height)
    c.paint(rounded_rect(4, 4, width - 4, height - 4, 64), WHITE)
    return c


def bar_pointer(width=96, height=160, fill=WHITE, edge=INK):
    """The multiplier bar's cursor: a downward arrow head over a stem that crosses the bar."""
    c = Canvas(width, height)
    m = width / 2.0
    shape = union(polygon([(8, 8), (width - 8, 8), (m, 62)], 6), rounded_rect(m - 9, 40, m + 9, height - 6, 8))
    c.paint(lambda x, y: shape(x, y) - 5, edge)
    c.paint(shape, fill)
    return c


def bar_pointer_offer(width=96, height=160):
    return bar_pointer(width, height, GOLD, (0xB0, 0x1E, 0x48))


def sky(width=8, height=256):
    c = Canvas(width, height)
    c.fill_vertical_gradient(SKY_TOP, SKY_BOTTOM)
    return c


SPRITES = [
    ("Coin", coin),
    ("IconRestart", icon_restart),
    ("IconStore", icon_store),
    ("IconPlay", icon_play),
    ("IconClose", icon_close),
    ("BadgeVideo", badge_video),
    ("TutorialHand", tutorial_hand),
    ("ButtonPrimary", button_primary),
    ("RoundButton", round_button),
    ("Pill", pill),
    ("Card", card),
    ("Sky", sky),
    ("BarPointer", bar_pointer),
    ("BarPointerOffer", bar_pointer_offer),
]


def write_sprites(sprites, folder):
    """Draws each (name, draw) into <output folder>/<name>.png: the folder given on the command line,
    else assets/sprites/<folder>."""
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(root, "assets", "sprites", folder)
    os.makedirs(out, exist_ok=True)
    for name, draw in sprites:
        with open(os.path.join(out, name + ".png"), "wb") as f:
            f.write(draw().png())
        print(name)


def main():
    write_sprites(SPRITES, "ui")


if __name__ == "__main__":
    main()
