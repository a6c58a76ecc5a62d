#!/usr/bin/env python3
"""Draws the meta-game's sprites into assets/sprites/meta/ with the shapes and palette of
make_sprites.py: the chest room's chests and key, the settings and developer icons, the daily
login cells' marks, the world rank's badge and its 50 flags (simple made-up banners: bands,
crosses and emblems in a fixed palette, so that neighbours in the ranking look different).
Running it again gives the same bytes. Usage: tools/make_meta_sprites.py [output folder]
"""

import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from make_sprites import (GOLD, GOLD_DARK, GOLD_LIGHT, GREY, INK, WHITE, Canvas, circle,  # noqa: E402
                          intersect, polygon, ring, rounded_rect, segment, subtract, union, write_sprites)

WOOD = (0x9A, 0x5B, 0x2E)
WOOD_DARK = (0x6B, 0x3A, 0x1A)
GREEN = (0x17, 0x9E, 0x4E)
CORAL = (0xFF, 0x5A, 0x5F)


def chest(size=192, open_lid=False):
    c = Canvas(size, size)
    body = rounded_rect(22, 88, 170, 172, 14)
    c.paint(lambda x, y: body(x, y - 6), WOOD_DARK)
    c.paint(body, WOOD)
    c.paint(rounded_rect(22, 118, 170, 130, 3), WOOD_DARK, 0.8)
    if open_lid:
        c.paint(rounded_rect(26, 78, 166, 100, 10), INK, 0.85)          # the dark inside
        c.paint(circle(96, 84, 26), GOLD_LIGHT, 0.55)                   # the glow of the content
        c.paint(rounded_rect(30, 18, 162, 58, 14), WOOD_DARK)            # lid thrown back
        c.paint(rounded_rect(30, 14, 162, 52, 14), WOOD)
    else:
        lid = rounded_rect(18, 48, 174, 100, 20)
        c.paint(lambda x, y: lid(x, y - 5), WOOD_DARK)
        c.paint(lid, WOOD)
        c.paint(rounded_rect(18, 84, 174, 96, 3), GOLD_DARK)
    for x0 in (34, 146):                                                # gold corner bands
        c.paint(rounded_rect(x0, 50 if not open_lid else 90, x0 + 12, 172, 3), GOLD)
    c.paint(rounded_rect(82, 100, 110, 136, 6), GOLD)                    # the lock
    c.paint(circle(96, 114, 5), INK)
    c.paint(segment(96, 114, 96, 126, 2.5), INK)
    return c


def chest_open(size=192):
    return chest(size, True)


def key(size=128):
    c = Canvas(size, size)
    shape = union(ring(40, 64, 20, 9), segment(58, 64, 114, 64, 8), segment(92, 64, 92, 84, 7), segment(106, 64, 106, 80, 7))
    c.paint(lambda x, y: shape(x, y - 4), GOLD_DARK)
    c.paint(shape, GOLD)
    c.paint(intersect(ring(40, 64, 20, 4), lambda x, y: y - 60), GOLD_LIGHT, 0.6)
    return c


def icon_settings(size=128):
    c = Canvas(size, size)
    m = size / 2.0
    teeth = []
    for k in range(8):
        a = k * math.pi / 4
        teeth.append(segment(m + 30 * math.cos(a), m + 30 * math.sin(a), m + 46 * math.cos(a), m + 46 * math.sin(a), 9))
    gear = subtract(union(circle(m, m, 34), *teeth), circle(m, m, 14))
    c.paint(gear, WHITE)
    return c


def icon_wrench(size=128):
    c = Canvas(size, size)
    head = subtract(circle(40, 40, 26), union(circle(28, 28, 14), segment(28, 28, 10, 10, 10)))
    c.paint(union(head, segment(52, 52, 104, 104, 11)), WHITE)
    return c


def check(size=128):
    c = Canvas(size, size)
    c.paint(circle(64, 64, 56), GREEN)
    c.paint(union(segment(36, 66, 56, 86, 9), segment(56, 86, 94, 44, 9)), WHITE)
    return c


def cross(size=128):
    c = Canvas(size, size)
    c.paint(circle(64, 64, 56), CORAL)
    c.paint(union(segment(42, 42, 86, 86, 9), segment(86, 42, 42, 86, 9)), WHITE)
    return c


def medal(size=128):
    c = Canvas(size, size)
    c.paint(polygon([(40, 8), (60, 8), (72, 60), (52, 60)]), CORAL)
    c.paint(polygon([(88, 8), (68, 8), (56, 60), (76, 60)]), (0x8E, 0x5C, 0xF7))
    c.paint(circle(64, 84, 36), GOLD_DARK)
    c.paint(circle(64, 80, 36), GOLD)
    c.paint(ring(64, 80, 24, 3), GOLD_DARK, 0.6)
    return c


def arrow_up(size=128):
    c = Canvas(size, size)
    c.paint(union(polygon([(64, 14), (110, 64), (18, 64)], 6), rounded_rect(46, 56, 82, 114, 8)), WHITE)
    return c


FLAG_COLOURS = [
    (0xE6, 0x39, 0x46), (0xF1, 0xFA, 0xEE), (0x1D, 0x35, 0x57), (0x2A, 0x9D, 0x8F), (0xE9, 0xC4, 0x6A),
    (0xF4, 0xA2, 0x61), (0x26, 0x46, 0x53), (0x8E, 0x5C, 0xF7), (0x17, 0x9E, 0x4E), (0x11, 0x11, 0x11),
]


def flag(index, width=96, height=64):
    """Flag number index (0..49): a layout and three colours picked from it, always distinct."""
    c = Canvas(width, height)
    a = FLAG_COLOURS[index % 10]
    b = FLAG_COLOURS[(index * 3 + 1) % 10]
    if b == a:
        b = FLAG_COLOURS[(index + 5) % 10]
    d = FLAG_COLOURS[(index * 7 + 4) % 10]
    if d in (a, b):
        d = FLAG_COLOURS[(index + 2) % 10] if FLAG_COLOURS[(index + 2) % 10] not in (a, b) else FLAG_COLOURS[(index + 8) % 10]
    layout = index // 10
    frame = rounded_rect(2, 2, width - 2, height - 2, 6)
    c.paint(frame, a)
    clip = lambda f: intersect(frame, f)  # noqa: E731
    if layout == 0:      # three vertical bands
        c.paint(clip(rounded_rect(width / 3, -10, 2 * width / 3, height + 10, 0)), b)
        c.paint(clip(rounded_rect(2 * width / 3, -10, width + 10, height + 10, 0)), d)
    elif layout == 1:    # three horizontal bands
        c.paint(clip(rounded_rect(-10, height / 3, width + 10, 2 * height / 3, 0)), b)
        c.paint(clip(rounded_rect(-10, 2 * height / 3, width + 10, height + 10, 0)), d)
    elif layout == 2:    # a cross
        c.paint(clip(union(rounded_rect(28, -10, 42, height + 10, 0), rounded_rect(-10, 25, width + 10, 39, 0))), b)
        c.paint(clip(union(rounded_rect(32, -10, 38, height + 10, 0), rounded_rect(-10, 29, width + 10, 35, 0))), d)
    elif layout == 3:    # a disc on a field with a band
        c.paint(clip(rounded_rect(-10, 44, width + 10, height + 10, 0)), d)
        c.paint(circle(width / 2, height / 2 - 4, 14), b)
    else:                # a hoist triangle over two bands
        c.paint(clip(rounded_rect(-10, height / 2, width + 10, height + 10, 0)), b)
        c.paint(clip(polygon([(-2, -2), (width * 0.45, height / 2), (-2, height + 2)])), d)
    c.paint(lambda x, y: abs(frame(x, y)) - 1.0, INK, 0.35)
    return c


SPRITES = [
    ("Chest", chest),
    ("ChestOpen", chest_open),
    ("Key", key),
    ("IconSettings", icon_settings),
    ("IconWrench", icon_wrench),
    ("Check", check),
    ("Cross", cross),
    ("Medal", medal),
    ("ArrowUp", arrow_up),
] + [("Flag_%02d" % i, (lambda i=i: flag(i))) for i in range(50)]


def main():
    write_sprites(SPRITES, "meta")


if __name__ == "__main__":
    main()
