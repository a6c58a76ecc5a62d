#!/usr/bin/env python3
"""Draws the pop-ups' and the HUD widgets' icons into assets/sprites/popups/ (RGBA PNG): the three
power-up icons of the cards, the bonus level's gift and the distance tracker's rail.

Built on the shapes and palette of make_sprites.py, so the look stays one. Shapes meant to be
tinted are white with grey shading. Usage: tools/make_popup_sprites.py [output folder]
"""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from make_sprites import (GOLD, GOLD_DARK, GOLD_LIGHT, GREY, INK, WHITE, Canvas, circle, polygon,  # noqa: E402
                          rounded_rect, segment, subtract, union, write_sprites)

VIOLET = (0x8E, 0x5C, 0xF7)
CORAL = (0xFF, 0x5A, 0x5F)
GREEN = (0x17, 0x9E, 0x4E)


def power_stick(size=128):
    """A stick growing: a long bar with an arrow pointing up its length."""
    c = Canvas(size, size)
    c.paint(rounded_rect(20, 78, 108, 100, 11), GREY)
    c.paint(rounded_rect(20, 72, 108, 94, 11), WHITE)
    c.paint(segment(64, 58, 64, 22, 8), WHITE)
    c.paint(polygon([(40, 34), (64, 8), (88, 34)], 4), WHITE)
    return c


def power_jump(size=128):
    """A jump: an arc of dots rising to a chevron."""
    c = Canvas(size, size)
    for x, y, r in ((22, 104, 7), (34, 80, 8), (50, 60, 9)):
        c.paint(circle(x, y, r), WHITE)
    c.paint(polygon([(62, 58), (96, 22), (112, 62), (96, 48)], 5), WHITE)
    c.paint(rounded_rect(14, 110, 114, 120, 5), GREY)
    return c


def power_coins(size=128):
    """Coins multiplied: a stack of two coins with a small cross."""
    c = Canvas(size, size)
    for cy in (84, 62):
        c.paint(circle(58, cy + 4, 34), GOLD_DARK)
        c.paint(circle(58, cy, 34), GOLD)
        c.paint(circle(58, cy, 22), GOLD_LIGHT, 0.6)
    cross = union(segment(96, 22, 118, 44, 6), segment(118, 22, 96, 44, 6))
    c.paint(lambda x, y: cross(x, y) - 4, INK)
    c.paint(cross, WHITE)
    return c


def gift(size=256):
    """The bonus level's prize: a violet box with a gold ribbon and bow."""
    c = Canvas(size, size)
    c.paint(rounded_rect(36, 112, 220, 236, 18), (0x5E, 0x36, 0xC0))
    c.paint(rounded_rect(36, 104, 220, 226, 18), VIOLET)
    c.paint(rounded_rect(24, 84, 232, 124, 14), (0xA8, 0x80, 0xFF))
    c.paint(rounded_rect(112, 84, 144, 226, 4), GOLD)
    c.paint(rounded_rect(24, 96, 232, 112, 4), GOLD_DARK, 0.7)
    bow = union(polygon([(128, 86), (70, 40), (64, 82)], 10), polygon([(128, 86), (186, 40), (192, 82)], 10))
    c.paint(bow, GOLD)
    c.paint(circle(128, 80, 16), GOLD_DARK)
    c.paint(circle(128, 76, 14), GOLD_LIGHT)
    return c


def tracker_rail(width=64, height=256):
    """The distance tracker's rail: a rounded vertical track (tinted), filled from the bottom."""
    c = Canvas(width, height)
    c.paint(rounded_rect(4, 4, width - 4, height - 4, (width - 8) / 2.0), WHITE)
    return c


def star(size=128):
    """A five-pointed star for the word feedback and the skin offer's sparkle."""
    import math
    c = Canvas(size, size)
    m = size / 2.0
    pts = []
    for k in range(10):
        rad = (m - 6) if k % 2 == 0 else (m - 6) * 0.45
        a = -math.pi / 2 + k * math.pi / 5
        pts.append((m + rad * math.cos(a), m + 4 + rad * math.sin(a)))
    shape = polygon(pts, 4)
    c.paint(lambda x, y: shape(x, y - 4), GREY)
    c.paint(shape, WHITE)
    return c


SPRITES = [
    ("PowerStick", power_stick),
    ("PowerJump", power_jump),
    ("PowerCoins", power_coins),
    ("Gift", gift),
    ("TrackerRail", tracker_rail),
    ("Star", star),
]


def main():
    write_sprites(SPRITES, "popups")


if __name__ == "__main__":
    main()
