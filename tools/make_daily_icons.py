# Writes the daily login reward icons (assets/sprites/daily_*.png): 128x128 RGBA PNGs drawn from
# simple shapes. Usage: python3 tools/make_daily_icons.py assets/sprites
import math, struct, zlib, sys
N = 128
def png(path, px):
    raw = b''.join(b'\x00' + bytes(sum((px[y][x] for x in range(N)), ())) for y in range(N))
    def chunk(t, d): return struct.pack('>I', len(d)) + t + d + struct.pack('>I', zlib.crc32(t + d) & 0xffffffff)
    data = b'\x89PNG\r\n\x1a\n' + chunk(b'IHDR', struct.pack('>IIBBBBB', N, N, 8, 6, 0, 0, 0)) + chunk(b'IDAT', zlib.compress(raw, 9)) + chunk(b'IEND', b'')
    open(path, 'wb').write(data)
def canvas(): return [[(0, 0, 0, 0)] * N for _ in range(N)]
def blend(px, x, y, c, a):
    if not (0 <= x < N and 0 <= y < N) or a <= 0: return
    r, g, b, al = px[y][x]; a = min(1.0, a); na = a + al / 255 * (1 - a)
    if na == 0: return
    mix = lambda s, d: int((s * a + d * (al / 255) * (1 - a)) / na)
    px[y][x] = (mix(c[0], r), mix(c[1], g), mix(c[2], b), int(na * 255))
def shape(px, inside, c):
    for y in range(N):
        for x in range(N):
            cov = sum(inside(x + (i + .5) / 4, y + (j + .5) / 4) for i in range(4) for j in range(4)) / 16
            blend(px, x, y, c, cov)
def circle(cx, cy, r): return lambda x, y: (x - cx) ** 2 + (y - cy) ** 2 <= r * r
def ring(cx, cy, r0, r1): return lambda x, y: r0 * r0 <= (x - cx) ** 2 + (y - cy) ** 2 <= r1 * r1
def rect(x0, y0, x1, y1): return lambda x, y: x0 <= x <= x1 and y0 <= y <= y1
def poly(pts):
    def f(x, y):
        inside = False
        for i in range(len(pts)):
            (x1, y1), (x2, y2) = pts[i], pts[i - 1]
            if (y1 > y) != (y2 > y) and x < (x2 - x1) * (y - y1) / (y2 - y1) + x1: inside = not inside
        return inside
    return f
out = sys.argv[1]
# Coins: a gold coin with a lighter rim and a stamped bar.
p = canvas(); shape(p, circle(64, 68, 52), (176, 116, 16)); shape(p, circle(64, 62, 52), (250, 196, 40))
shape(p, ring(64, 62, 38, 44), (255, 226, 120)); shape(p, rect(56, 38, 72, 86), (214, 150, 20)); png(out + '/daily_coins.png', p)
# Magnet: a red horseshoe with silver tips.
p = canvas()
horse = lambda x, y: (ring(64, 64, 22, 48)(x, y) and y >= 64) or rect(16, 20, 42, 64)(x, y) or rect(86, 20, 112, 64)(x, y)
shape(p, lambda x, y: horse(x, y + 4), (140, 20, 30)); shape(p, horse, (230, 50, 60))
shape(p, rect(16, 14, 42, 36), (220, 226, 236)); shape(p, rect(86, 14, 112, 36), (220, 226, 236)); png(out + '/daily_magnet.png', p)
# Upgrade: a green arrow up on a round badge.
p = canvas(); shape(p, circle(64, 64, 58), (30, 120, 200)); shape(p, circle(64, 60, 54), (60, 160, 240))
shape(p, poly([(64, 18), (104, 62), (80, 62), (80, 104), (48, 104), (48, 62), (24, 62)]), (120, 230, 90)); png(out + '/daily_upgrade.png', p)
# Legendary skin: a golden star on a purple badge.
p = canvas(); shape(p, circle(64, 64, 58), (90, 30, 150)); shape(p, circle(64, 60, 54), (150, 70, 220))
star = [(64 + (44 if i % 2 == 0 else 19) * math.sin(i * math.pi / 5), 62 - (44 if i % 2 == 0 else 19) * math.cos(i * math.pi / 5)) for i in range(10)]
shape(p, poly(star), (255, 210, 60)); png(out + '/daily_skin.png', p)
