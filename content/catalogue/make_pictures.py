#!/usr/bin/env python3
"""Draws the pictures of the bundled catalogue (the menu ad and three mini ads) as PNG files.

Plain Python: shapes and a small block font, written with zlib. Run it from this folder.
"""
import math
import struct
import zlib

FONT = {  # 5 x 7 blocks
    'A': ["01110", "10001", "10001", "11111", "10001", "10001", "10001"],
    'D': ["11110", "10001", "10001", "10001", "10001", "10001", "11110"],
    'E': ["11111", "10000", "10000", "11110", "10000", "10000", "11111"],
    'M': ["10001", "11011", "10101", "10101", "10001", "10001", "10001"],
    'O': ["01110", "10001", "10001", "10001", "10001", "10001", "01110"],
    'P': ["11110", "10001", "10001", "11110", "10000", "10000", "10000"],
    'L': ["10000", "10000", "10000", "10000", "10000", "10000", "11111"],
    'Y': ["10001", "10001", "01010", "00100", "00100", "00100", "00100"],
    'N': ["10001", "11001", "10101", "10011", "10001", "10001", "10001"],
    'W': ["10001", "10001", "10001", "10101", "10101", "11011", "10001"],
    '1': ["00100", "01100", "00100", "00100", "00100", "00100", "01110"],
    '2': ["01110", "10001", "00001", "00110", "01000", "10000", "11111"],
    '3': ["11110", "00001", "00001", "01110", "00001", "00001", "11110"],
    ' ': ["00000"] * 7,
}


def png(path, w, h, pixel):
    rows = bytearray()
    for y in range(h):
        rows.append(0)
        for x in range(w):
            rows.extend(pixel(x, y))
    def chunk(kind, data):
        c = struct.pack(">I", len(data)) + kind + data
        return c + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)
    data = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", w, h, 8, 6, 0, 0, 0))
    data += chunk(b"IDAT", zlib.compress(bytes(rows), 9)) + chunk(b"IEND", b"")
    with open(path, "wb") as f:
        f.write(data)


def text_mask(text, x0, y0, cell):
    blocks = set()
    for i, ch in enumerate(text):
        for r, line in enumerate(FONT[ch]):
            for c, bit in enumerate(line):
                if bit == "1":
                    blocks.add((x0 + (i * 6 + c) * cell, y0 + r * cell))
    def hit(x, y):
        return ((x - x0) // cell * cell + x0 - 0, (y - y0) // cell * cell + y0) in blocks if x >= x0 and y >= y0 else False
    return hit


def mix(a, b, t):
    return tuple(int(a[i] + (b[i] - a[i]) * t) for i in range(3))


def rocket(cx, cy):
    """A rocket climbing to the upper right, with a window and a flame; None where there is none."""
    t = math.radians(-35)
    u = cx * math.cos(t) - cy * math.sin(t)
    v = cx * math.sin(t) + cy * math.cos(t)
    if 38 < v < 100 and abs(u) < 20 * (1 - (v - 38) / 62):
        return mix((255, 240, 120), (255, 120, 40), (v - 38) / 62)
    if 5 < v < 55 and 22 < abs(u) < 22 + (v - 5) * 0.55:
        return (210, 40, 50)
    if (u / 34) ** 2 + (v / 82) ** 2 < 1 and v < 42:
        if (u ** 2 + (v + 14) ** 2) < 15 ** 2:
            return (70, 170, 255) if u + v + 14 > -6 else (190, 235, 255)
        if (u ** 2 + (v + 14) ** 2) < 20 ** 2:
            return (60, 70, 100)
        if v < -48:
            return (230, 50, 60) if u > -8 else (255, 110, 110)
        return (255, 255, 255) if u < 12 else (214, 222, 236)
    return None


def gem(cx, cy):
    """A cut gem: a light crown over a darker pavilion, each split into two faces."""
    if cy < -10 and abs(cx) < 74 + (cy + 10) * 0.7 and cy > -56:
        return (235, 250, 255) if cx < 0 else (190, 230, 255)
    if -10 <= cy < 70 and abs(cx) < 74 * (1 - (cy + 10) / 80):
        return (140, 200, 255) if cx < 0 else (90, 150, 240)
    return None


def smiling_star(cx, cy):
    """A round five-pointed star with two eyes and a smile."""
    a = math.atan2(cy, cx) + math.pi / 2
    rad = 46 + 30 * (0.5 + 0.5 * math.cos(5 * a))
    if cx * cx + cy * cy >= rad * rad:
        return None
    for ex in (-17, 17):
        if (cx - ex) ** 2 + (cy + 8) ** 2 < 8 ** 2:
            return (40, 60, 40)
    if 14 ** 2 < cx * cx + (cy - 2) ** 2 < 19 ** 2 and cy > 10:
        return (40, 60, 40)
    return (255, 236, 90) if cx + cy < 20 else (250, 200, 40)


def icon(path, top, bottom, art, specks=False):
    size = 256
    def px(x, y):
        # a rounded square with a vertical gradient, the art a little above the middle, and a soft
        # gloss over the top half, as an app's icon
        r = 44
        dx = max(r - x, 0, x - (size - 1 - r))
        dy = max(r - y, 0, y - (size - 1 - r))
        if dx * dx + dy * dy > r * r:
            return (0, 0, 0, 0)
        c = mix(top, bottom, y / size)
        if specks and ((x * 7 + y * 13) % 211 == 0 or (x * 11 + y * 5) % 307 == 0):
            c = (255, 255, 255)
        drawn = art(x - 128, y - 124)
        if drawn is None and art(x - 128 - 6, y - 124 - 8) is not None:
            c = mix(c, (0, 0, 0), 0.28)  # the art's drop shadow
        if drawn is not None:
            c = drawn
        if y < size * 0.46:
            c = mix(c, (255, 255, 255), 0.12)
        return (*c, 255)
    png(path, size, size, px)


def banner(path):
    w, h = 800, 450
    title = text_mask("DEMO APP 1", 70, 60, 10)
    play = text_mask("PLAY NOW", 200, 330, 8)
    def px(x, y):
        c = mix((40, 120, 230), (120, 40, 200), (x + y) / (w + h))
        # rolling hills and a sun in the corner, clear of the title
        if y > 300 + 30 * math.sin(x / 70.0):
            c = mix((60, 180, 90), (30, 120, 60), (y - 300) / 150)
        if (x - 738) ** 2 + (y - 80) ** 2 < 40 ** 2:
            c = (255, 210, 60)
        if title(x, y):
            c = (255, 255, 255)
        if play(x, y):
            c = (255, 230, 80)
        return (*c, 255)
    png(path, w, h, px)


if __name__ == "__main__":
    banner("menu_ad.png")
    icon("app_1.png", (60, 50, 140), (20, 20, 60), rocket, specks=True)
    icon("app_2.png", (120, 90, 230), (60, 40, 160), gem)
    icon("app_3.png", (140, 230, 110), (40, 150, 80), smiling_star)
