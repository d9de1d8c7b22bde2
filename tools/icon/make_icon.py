#!/usr/bin/env python3
"""Draws the game's icon: a toy fighter's head with a red headband over the arena's mat, on a
rounded sky-coloured badge. Each size is drawn on its own from distance fields (edges anti-aliased
at that size), so small icons stay crisp. Plain Python, written with zlib.

    tools/icon/make_icon.py content/icons
"""
import math
import os
import struct
import sys
import zlib

SIZES = [16, 24, 32, 48, 64, 128, 180, 192, 256, 512]  # 180 and 192: the page's touch and app icons

INK = (0.07, 0.07, 0.16)
SKIN = (0.96, 0.76, 0.55)
HAIR = (0.17, 0.11, 0.08)
BAND = (0.91, 0.20, 0.24)
WHITE = (1.0, 1.0, 1.0)
GOLD = (1.0, 0.80, 0.16)
MAT_RED = (0.95, 0.33, 0.30)


def mix(a, b, t):
    return tuple(a[i] + (b[i] - a[i]) * t for i in range(3))


# Signed distances in icon units (0..1 across, y down); negative inside.
def d_round_box(x, y, cx, cy, hw, hh, r):
    qx = abs(x - cx) - hw + r
    qy = abs(y - cy) - hh + r
    return math.hypot(max(qx, 0.0), max(qy, 0.0)) + min(max(qx, qy), 0.0) - r


def d_circle(x, y, cx, cy, r):
    return math.hypot(x - cx, y - cy) - r


def d_ellipse(x, y, cx, cy, rx, ry):
    # Good enough near the edge for shapes this round.
    k = math.hypot((x - cx) / rx, (y - cy) / ry)
    return (k - 1.0) * min(rx, ry)


def d_capsule(x, y, ax, ay, bx, by, r):
    px, py, vx, vy = x - ax, y - ay, bx - ax, by - ay
    h = max(0.0, min(1.0, (px * vx + py * vy) / (vx * vx + vy * vy)))
    return math.hypot(px - vx * h, py - vy * h) - r


BADGE = lambda x, y: d_round_box(x, y, 0.5, 0.5, 0.47, 0.47, 0.2)
HEAD = lambda x, y: d_circle(x, y, 0.5, 0.53, 0.29)


def layers():
    """(distance, colour at x,y, outline width) from the back to the front."""
    sky = lambda x, y: mix((0.30, 0.74, 0.99), (0.42, 0.30, 0.90), max(0.0, min(1.0, y)))
    out = [
        (BADGE, sky, 0.035),
        # The mat: rings of the arena's centre, cut by the badge.
        (lambda x, y: max(d_ellipse(x, y, 0.5, 0.93, 0.50, 0.17), BADGE(x, y)), lambda x, y: (0.20, 0.55, 0.95), 0.0),
        (lambda x, y: max(d_ellipse(x, y, 0.5, 0.93, 0.34, 0.11), BADGE(x, y)), lambda x, y: GOLD, 0.0),
        (lambda x, y: max(d_ellipse(x, y, 0.5, 0.93, 0.22, 0.07), BADGE(x, y)), lambda x, y: MAT_RED, 0.0),
        # Headband tails fly out behind the head.
        (lambda x, y: d_capsule(x, y, 0.74, 0.44, 0.91, 0.36, 0.035), lambda x, y: BAND, 0.025),
        (lambda x, y: d_capsule(x, y, 0.74, 0.46, 0.90, 0.52, 0.032), lambda x, y: BAND, 0.025),
        # The head, its hair cap and the band across the forehead.
        (HEAD, lambda x, y: mix(SKIN, (0.88, 0.62, 0.42), max(0.0, (y - 0.5) * 2.0)), 0.035),
        (lambda x, y: max(HEAD(x, y), y - 0.40 - 0.04 * math.cos((x - 0.5) * 9.0)), lambda x, y: HAIR, 0.0),
        (lambda x, y: max(HEAD(x, y), abs(y - 0.435) - 0.045), lambda x, y: BAND, 0.0),
        # A determined face: brows down to the middle, eyes with a glint, a grin.
        (lambda x, y: d_capsule(x, y, 0.35, 0.515, 0.46, 0.545, 0.022), lambda x, y: INK, 0.0),
        (lambda x, y: d_capsule(x, y, 0.65, 0.515, 0.54, 0.545, 0.022), lambda x, y: INK, 0.0),
        (lambda x, y: d_ellipse(x, y, 0.415, 0.60, 0.036, 0.05), lambda x, y: INK, 0.0),
        (lambda x, y: d_ellipse(x, y, 0.585, 0.60, 0.036, 0.05), lambda x, y: INK, 0.0),
        (lambda x, y: d_circle(x, y, 0.425, 0.585, 0.013), lambda x, y: WHITE, 0.0),
        (lambda x, y: d_circle(x, y, 0.595, 0.585, 0.013), lambda x, y: WHITE, 0.0),
        (lambda x, y: max(d_ellipse(x, y, 0.5, 0.69, 0.085, 0.05), 0.69 - y), lambda x, y: (0.55, 0.10, 0.14), 0.018),
    ]
    return out


def render(size):
    px = 1.0 / size
    shapes = layers()
    rows = bytearray()
    for j in range(size):
        rows.append(0)
        for i in range(size):
            x, y = (i + 0.5) * px, (j + 0.5) * px
            r = g = b = a = 0.0
            for dist, colour, outline in shapes:
                d = dist(x, y)
                if d - outline > px:
                    continue
                # Coverage from the distance, a pixel wide: the outline, then the fill over it.
                for cov, c in ((min(1.0, max(0.0, 0.5 - (d - outline) / px)), INK),
                               (min(1.0, max(0.0, 0.5 - d / px)), None)):
                    if outline == 0.0 and c is INK:
                        continue
                    if cov <= 0.0:
                        continue
                    c = c or colour(x, y)
                    r, g, b = r + (c[0] - r) * cov, g + (c[1] - g) * cov, b + (c[2] - b) * cov
                    a = a + (1.0 - a) * cov
            # Blended premultiplied (over a transparent start); PNG wants straight alpha.
            if a > 0.0:
                r, g, b = min(1.0, r / a), min(1.0, g / a), min(1.0, b / a)
            rows.extend(bytes((int(r * 255 + 0.5), int(g * 255 + 0.5), int(b * 255 + 0.5), int(a * 255 + 0.5))))
    return bytes(rows)


def png(path, size, rows):
    def chunk(kind, data):
        c = struct.pack(">I", len(data)) + kind + data
        return c + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)
    data = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", size, size, 8, 6, 0, 0, 0))
    data += chunk(b"IDAT", zlib.compress(rows, 9)) + chunk(b"IEND", b"")
    with open(path, "wb") as f:
        f.write(data)


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else "."
    os.makedirs(out, exist_ok=True)
    for size in SIZES:
        png(os.path.join(out, "kickduel-%d.png" % size), size, render(size))


if __name__ == "__main__":
    main()
