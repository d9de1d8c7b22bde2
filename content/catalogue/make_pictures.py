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


def icon(path, top, bottom, number, shape):
    size = 256
    label = text_mask(str(number), 128 - 15 * 3 // 2 * 1 - 7, 168, 10)
    def px(x, y):
        # rounded square with a vertical gradient
        r = 44
        dx = max(r - x, 0, x - (size - 1 - r))
        dy = max(r - y, 0, y - (size - 1 - r))
        if dx * dx + dy * dy > r * r:
            return (0, 0, 0, 0)
        c = mix(top, bottom, y / size)
        cx, cy = x - 128, y - 100
        if shape == "circle" and cx * cx + cy * cy < 62 * 62:
            c = (255, 255, 255)
        if shape == "diamond" and abs(cx) + abs(cy) < 70:
            c = (255, 255, 255)
        if shape == "star":
            a = math.atan2(cy, cx)
            rad = 40 + 30 * (0.5 + 0.5 * math.cos(5 * a))
            if cx * cx + cy * cy < rad * rad:
                c = (255, 255, 255)
        if label(x, y):
            c = (255, 255, 255)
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
    icon("app_1.png", (255, 140, 60), (220, 60, 60), 1, "circle")
    icon("app_2.png", (80, 200, 255), (40, 90, 220), 2, "diamond")
    icon("app_3.png", (140, 230, 110), (40, 150, 80), 3, "star")
