#!/usr/bin/python3
"""Lays out the page's folder, ready for any static web server:

- the program's three files named by their content (kickduel.<hash>.js, .wasm, .data), so a cached
  old file can never be taken for a new one; the page (index.html) and its offline keeper (sw.js)
  keep their names and list this version's files;
- the web app manifest, the icons (drawn by tools/icon) and favicon.ico;
- beside each file but the pictures, a .br and a .gz copy for servers that send them as they are.

    make_site.py --program DIR --page DIR --icons DIR --out DIR
"""
import argparse
import gzip
import hashlib
import json
import os
import shutil
import struct
import sys

import brotli

PROGRAM = ("kickduel.js", "kickduel.wasm", "kickduel.data")
ICONS = {"icon-192.png": 192, "icon-512.png": 512, "apple-touch-icon.png": 180}
FAVICON_SIZES = (16, 32, 48)
PLAIN = (".png", ".ico")  # already compressed


def content_name(path):
    with open(path, "rb") as f:
        digest = hashlib.sha256(f.read()).hexdigest()[:12]
    stem, ext = os.path.splitext(os.path.basename(path))
    return "%s.%s%s" % (stem, digest, ext)


def favicon(icons, out):
    """An ICO file holding PNG pictures, which every browser reads."""
    pictures = [open(os.path.join(icons, "kickduel-%d.png" % s), "rb").read() for s in FAVICON_SIZES]
    head = struct.pack("<HHH", 0, 1, len(pictures))
    offset = 6 + 16 * len(pictures)
    entries = b""
    for size, data in zip(FAVICON_SIZES, pictures):
        entries += struct.pack("<BBBBHHII", size % 256, size % 256, 0, 0, 1, 32, len(data), offset)
        offset += len(data)
    with open(out, "wb") as f:
        f.write(head + entries + b"".join(pictures))


def fill(template, values):
    for key, value in values.items():
        if key not in template:
            raise SystemExit("make_site: %s has no place for %s" % (template[:40], key))
        template = template.replace(key, value)
    return template


def write_if_changed(path, data):
    if os.path.exists(path):
        with open(path, "rb") as f:
            if f.read() == data:
                return
    with open(path + ".part", "wb") as f:
        f.write(data)
    os.replace(path + ".part", path)


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--program", required=True)
    ap.add_argument("--page", required=True)
    ap.add_argument("--icons", required=True)
    ap.add_argument("--out", required=True)
    a = ap.parse_args()
    os.makedirs(a.out, exist_ok=True)

    names = {}
    sizes = {}
    for f in PROGRAM:
        src = os.path.join(a.program, f)
        names[f] = content_name(src)
        sizes[f] = os.path.getsize(src)
        dst = os.path.join(a.out, names[f])
        if not os.path.exists(dst):
            shutil.copyfile(src, dst + ".part")
            os.replace(dst + ".part", dst)
    for name, size in ICONS.items():
        shutil.copyfile(os.path.join(a.icons, "kickduel-%d.png" % size), os.path.join(a.out, name))
    favicon(a.icons, os.path.join(a.out, "favicon.ico"))
    manifest = open(os.path.join(a.page, "manifest.webmanifest"), "rb").read()
    write_if_changed(os.path.join(a.out, "manifest.webmanifest"), manifest)

    files = {"js": names["kickduel.js"], "wasm": names["kickduel.wasm"], "data": names["kickduel.data"],
             "sizes": {names[f]: sizes[f] for f in PROGRAM}}
    page = fill(open(os.path.join(a.page, "index.html"), encoding="utf-8").read(),
                {"{/*site files*/}": json.dumps(files, sort_keys=True)})
    # The version is everything the page is made of: a change to any file is a new version.
    kept = ["./", "index.html", "manifest.webmanifest", "favicon.ico"] + list(ICONS) + [names[f] for f in PROGRAM]
    version = hashlib.sha256((page + manifest.decode() + " ".join(kept)).encode()).hexdigest()[:12]
    worker = fill(open(os.path.join(a.page, "sw.js"), encoding="utf-8").read(),
                  {"/*version*/": version, "[/*kept files*/]": json.dumps(kept)})
    write_if_changed(os.path.join(a.out, "index.html"), page.encode())
    write_if_changed(os.path.join(a.out, "sw.js"), worker.encode())

    # Old versions' program files go; a server keeps whatever it was given.
    current = set([names[f] for f in PROGRAM])
    for f in os.listdir(a.out):
        base = f[:-3] if f.endswith(".br") or f.endswith(".gz") else f
        if base.startswith("kickduel.") and base not in current:
            os.remove(os.path.join(a.out, f))

    for f in sorted(os.listdir(a.out)):
        if f.endswith((".br", ".gz", ".part")) or f.endswith(PLAIN):
            continue
        path = os.path.join(a.out, f)
        stamp = os.path.getmtime(path)
        data = None
        for ext, pack in ((".gz", lambda d: gzip.compress(d, 9, mtime=0)),
                          (".br", lambda d: brotli.compress(d, quality=11))):
            packed = path + ext
            if os.path.exists(packed) and os.path.getmtime(packed) >= stamp:
                continue
            if data is None:
                data = open(path, "rb").read()
            with open(packed + ".part", "wb") as out:
                out.write(pack(data))
            os.replace(packed + ".part", packed)
    return 0


if __name__ == "__main__":
    sys.exit(main())
