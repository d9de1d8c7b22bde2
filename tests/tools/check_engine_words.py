#!/usr/bin/env python3
"""Fails when a name in the tree still speaks another engine's API instead of this engine's own
words (the engine's lifecycle, its object, time, placement, physics, interface, animation, sound
and routine calls). The words are held as salted hashes, never spelt out, so the check keeps no
list of them in the tree.

Every identifier of every scanned text file (and every file's path) is tested, case-insensitively:
  inside     the word anywhere inside the identifier (distinctive words);
  bounded    the word as a run of whole sub-words (camel-case humps or `_` parts), so a word that
             is also the start of an ordinary one does not count (`onEnabled`, `collectionEnabled`);
  part       as bounded, but only inside a longer identifier (alone it is plain English);
  emptycall  C++ only: the identifier itself, called or declared with no arguments (`x()`);
  call       C++ only: the identifier itself, followed by `(`.
The game's given names are allowed letter for letter. The page's scripts (.js, .html, .css) speak
the browser's API and are not scanned. Prints `path:line: identifier` per hit; exit status 1."""
import hashlib
import os
import re
import subprocess
import sys

SALT = b"kickduel-engine-words-2"
WORDS = [
    ("inside", 17, "0b8bbab6c4011371"),
    ("inside", 10, "2e98ce3728b0cffb"),
    ("inside", 12, "eddababacf80dfdf"),
    ("inside", 11, "8979620af7a978d6"),
    ("inside", 9, "e692253f9360b8e9"),
    ("inside", 9, "597cc88cdfa8bfc9"),
    ("inside", 18, "32de6261c6070d2f"),
    ("inside", 15, "62f8cbb208a98eff"),
    ("inside", 14, "159dba8b02b19c57"),
    ("inside", 11, "52b454a8147cf265"),
    ("inside", 12, "ac6c2e057ac44b5b"),
    ("inside", 11, "b8cff85f8f6a0dde"),
    ("inside", 12, "f690ea0b2964583a"),
    ("inside", 11, "bd60efbdfb7ddd9b"),
    ("inside", 9, "9e0dbc82b7e7f946"),
    ("inside", 17, "c01eae97985a984a"),
    ("inside", 11, "5f064ddd5c35d748"),
    ("inside", 11, "43305c3a3d293536"),
    ("inside", 10, "24d825de12f95ae8"),
    ("inside", 10, "aafae5696011815f"),
    ("inside", 16, "27bd0cf05c259409"),
    ("inside", 11, "3ad41f46718c7f6d"),
    ("inside", 12, "5c3b59159acfb531"),
    ("inside", 16, "38f9afbf316a708e"),
    ("inside", 11, "5632a7b2114a2a50"),
    ("inside", 9, "9ed8b0bc9fac8e07"),
    ("inside", 21, "2b7f5e0b660841c7"),
    ("inside", 18, "4e2351f3b7218cd8"),
    ("inside", 10, "e6f4de5eab0113de"),
    ("inside", 11, "f5593213c2d27393"),
    ("inside", 10, "334818b30963543c"),
    ("inside", 9, "fef0da94cfc26e23"),
    ("inside", 16, "78a089e6f6b6d070"),
    ("inside", 13, "67e49c63bce84b9d"),
    ("inside", 10, "388ec44e05ed4102"),
    ("inside", 12, "d76d41f0d91aee3a"),
    ("inside", 11, "41a9b7363621454b"),
    ("inside", 14, "69d55641786904e0"),
    ("inside", 10, "82ed66b072cf235f"),
    ("inside", 10, "62a57df433e90dc1"),
    ("inside", 13, "6df3d0a32f87d916"),
    ("inside", 19, "b4dfdf9ed5d56111"),
    ("inside", 14, "68c5f927fe4db73b"),
    ("inside", 11, "2d4699064e44999a"),
    ("inside", 9, "c968fd91689330f6"),
    ("inside", 10, "7dd63c72544d5f25"),
    ("inside", 14, "cb1580b409000c17"),
    ("inside", 12, "7d5f310fb3f7623d"),
    ("inside", 16, "3908b95ca80448d4"),
    ("inside", 9, "5aa05062c0d27309"),
    ("inside", 10, "dc1bb39f70af9812"),
    ("inside", 13, "c17ec1bcd79e7398"),
    ("inside", 11, "11bb66e4a1b62eeb"),
    ("inside", 9, "236654298990697c"),
    ("bounded", 9, "a7725b29bec34296"),
    ("bounded", 11, "f9121fbfec4bb76f"),
    ("bounded", 7, "97a221fb7179d1c9"),
    ("bounded", 9, "65d06fcf813c16a6"),
    ("bounded", 9, "69ce58a1ae6cf970"),
    ("bounded", 8, "d3424b06a80a2033"),
    ("bounded", 9, "6d505b76dfadf335"),
    ("bounded", 10, "e719c266c0a60fee"),
    ("part", 5, "e47db7600615135f"),
    ("emptycall", 5, "e47db7600615135f"),
    ("emptycall", 5, "e304ba69029cdf20"),
    ("emptycall", 6, "1333121d3174e0a5"),
    ("call", 11, "9cb035ebc65ea6d9"),
    ("call", 7, "53fee9c0b0470f79"),
]

# The game's given names that hold such a word; matched exactly, case and all.
GIVEN = {
    "Metercanvasscaler", "Upgradecanvasscaler", "Upgradecanvasraycaster", "_Raycaster", "OnClick",
    "OnSceneLoaded", "Objecttoinstantiate", "Charactersinstantionpositions", "Triggername",
    "Checkfunnyanimtrigger", "Fillvalue", "Isgamestarted", "Startgamenow", "Meshrendererproperties",
    "_Eventsystemref",
}

FOLDERS = ["engine", "game", "content", "drivers", "app", "tests", "bench", "tools", "cmake", "scripts",
           "packaging", "docs", "README.md", "CMakeLists.txt"]
SKIP_SUFFIXES = (".js", ".html", ".css")
CPP_SUFFIXES = (".cpp", ".h", ".hpp", ".cc", ".inl")
# This check's own fixtures hold the words on purpose; they are checked on their own.
FIXTURES = "tests/tools/engine_words_fixture/"

IDENT = re.compile(r"[A-Za-z_][A-Za-z0-9_]*")
MODES = {}
for mode, length, digest in WORDS:
    MODES.setdefault(mode, {}).setdefault(length, set()).add(digest)


def hashed(word):
    return hashlib.blake2b(word.encode(), key=SALT, digest_size=8).hexdigest()


def holds(mode, text):
    table = MODES.get(mode, {})
    return len(text) in table and hashed(text) in table[len(text)]


def hump_starts(name):
    """Where each sub-word of a name begins, and the name's end."""
    starts = []
    for i, c in enumerate(name):
        if c == "_":
            continue
        prev = name[i - 1] if i else "_"
        nxt = name[i + 1] if i + 1 < len(name) else ""
        if (prev == "_" or (c.isupper() and (prev.islower() or prev.isdigit()))
                or (c.isupper() and prev.isupper() and nxt.islower())
                or (c.isdigit() and not prev.isdigit()) or (c.isalpha() and prev.isdigit())):
            starts.append(i)
    return starts


def word_in_name(name):
    """The first listed word the name holds by the name-only modes, or None."""
    if name in GIVEN:
        return False
    low = name.lower()
    inside = MODES.get("inside", {})
    for length in inside:
        for i in range(len(low) - length + 1):
            if hashed(low[i:i + length]) in inside[length]:
                return True
    starts = hump_starts(name)
    ends = set(starts) | {len(name)} | {i for i, c in enumerate(name) if c == "_"}
    for mode in ("bounded", "part"):
        table = MODES.get(mode, {})
        for s in starts:
            for length in table:
                e = s + length
                if e in ends and (mode == "bounded" or length != len(name.strip("_"))):
                    if hashed(low[s:e]) in table[length]:
                        return True
    return False


def scanned_files(root):
    present = [f for f in FOLDERS if os.path.exists(os.path.join(root, f))]
    try:
        out = subprocess.run(["git", "-C", root, "ls-files", "--cached", "--others", "--exclude-standard",
                              "--"] + present, capture_output=True, text=True, check=True).stdout.split("\n")
        if not any(out):
            raise OSError
    except (OSError, subprocess.CalledProcessError):
        out = []
        for f in present:
            p = os.path.join(root, f)
            if os.path.isfile(p):
                out.append(f)
            for d, dirs, files in os.walk(p):
                dirs[:] = [x for x in dirs if x != "build" and not x.startswith(".")]
                out += [os.path.relpath(os.path.join(d, x), root) for x in files]
    return sorted(f for f in out if f and not f.endswith(SKIP_SUFFIXES))


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else "."
    own_tree = os.path.isdir(os.path.join(root, FIXTURES))
    names = {}
    hits = []
    for rel in scanned_files(root):
        if own_tree and rel.startswith(FIXTURES):
            continue
        path = os.path.join(root, rel)
        try:
            with open(path, "rb") as f:
                data = f.read()
        except OSError:
            continue
        for part in IDENT.findall(rel):
            if names.setdefault(part, word_in_name(part)):
                hits.append(f"{rel}: file name holds '{part}'")
        if b"\0" in data:
            continue
        text = data.decode("utf-8", "replace")
        cpp = rel.endswith(CPP_SUFFIXES)
        for number, line in enumerate(text.split("\n"), 1):
            for m in IDENT.finditer(line):
                name = m.group(0)
                bad = names.get(name)
                if bad is None:
                    bad = names[name] = word_in_name(name)
                if not bad and cpp and name not in GIVEN:
                    after = line[m.end():].lstrip()
                    low = name.lower()
                    bad = (after.startswith("(") and holds("call", low)) or (
                        re.match(r"\(\s*\)", after) is not None and holds("emptycall", low))
                if bad:
                    hits.append(f"{rel}:{number}: '{name}' speaks another engine's API; use the engine's own word")
    for h in hits:
        print(h)
    if hits:
        print(f"engine words: {len(hits)} old word(s) left")
        return 1
    print("engine words: none of the old words left")
    return 0


if __name__ == "__main__":
    sys.exit(main())
