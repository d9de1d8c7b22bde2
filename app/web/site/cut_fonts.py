#!/usr/bin/python3
"""Cuts the page's fonts down to the characters it can show: the game's own words are ASCII plus a
few signs, and the catalogue's words (from a server) may be any European Latin text, so each face
keeps Latin-1, Latin Extended-A and the common punctuation and signs, plus every character of the
given text files. Layout tables and hinting stay, so the letters look as on the desktop.

    cut_fonts.py OUT_DIR --text FILE... --font FILE...
"""
import argparse
import os
import sys

from fontTools import subset

RANGES = [(0x20, 0x7E), (0xA0, 0x17F), (0x2010, 0x2027), (0x2030, 0x203A), (0x20AC, 0x20AC),
          (0x2122, 0x2122), (0x2190, 0x2193), (0x2212, 0x2212)]


def characters(text_files):
    chars = set()
    for lo, hi in RANGES:
        chars.update(range(lo, hi + 1))
    for path in text_files:
        with open(path, encoding="utf-8") as f:
            chars.update(ord(c) for c in f.read() if ord(c) >= 0x20)
    return sorted(chars)


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("out")
    ap.add_argument("--text", nargs="*", default=[])
    ap.add_argument("--font", nargs="+", required=True)
    a = ap.parse_args()
    os.makedirs(a.out, exist_ok=True)
    unicodes = characters(a.text)
    options = subset.Options()
    options.layout_features = ["*"]
    options.name_IDs = ["*"]  # the names and the licence text stay with the face
    options.notdef_outline = True
    for path in a.font:
        font = subset.load_font(path, options)
        cutter = subset.Subsetter(options)
        cutter.populate(unicodes=unicodes)
        cutter.subset(font)
        out = os.path.join(a.out, os.path.basename(path))
        subset.save_font(font, out + ".part", options)
        os.replace(out + ".part", out)
        font.close()
    return 0


if __name__ == "__main__":
    sys.exit(main())
