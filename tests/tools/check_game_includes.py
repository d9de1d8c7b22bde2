#!/usr/bin/env python3
"""The include graph of game/, from the sources: the folders depend one way and nothing goes round.

Usage: check_game_includes.py ROOT

Reads every .h and .cpp under ROOT/game, takes its includes of game files (spelled from the root,
"game/match/Gamemanager.h", or relative to the including file), and fails, one line each, on
  - an include against the folder order (a folder may include only the folders below it),
  - a circle among the folders,
  - a circle among the files of game/ (a header and its source count as one file: Tutorial.h and
    Tutorial.cpp are "Tutorial").
It always prints the folder graph, which is the one in the README's "Finding your way".
"""
import os
import re
import sys
from collections import defaultdict

# Each folder and the folders it may include. The match tells the interface and the sounds what
# happened (game/match/MatchNotices.h) instead of calling them; the screens of progression tell
# the match and the interface (game/progression/ProgressionNotices.h).
MAY_INCLUDE = {
    "utilities": set(),
    "services": {"utilities"},
    "progression": {"services", "utilities"},
    "match": {"progression", "services", "utilities"},
    "sound": {"match", "progression", "services", "utilities"},
    "interface": {"sound", "match", "progression", "services", "utilities"},
}
ORDER = "utilities <- services <- progression <- match <- sound <- interface"

INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"')


def game_files(root):
    game = os.path.join(root, "game")
    for dirpath, _, names in os.walk(game):
        for name in sorted(names):
            if name.endswith((".h", ".cpp")):
                yield os.path.relpath(os.path.join(dirpath, name), root).replace(os.sep, "/")


def included_game_file(root, including, spelled):
    """The root-relative path a quoted include names, if it is a file of game/."""
    if spelled.startswith("game/"):
        return os.path.normpath(spelled).replace(os.sep, "/")
    here = os.path.dirname(including)
    candidate = os.path.normpath(os.path.join(here, spelled)).replace(os.sep, "/")
    if candidate.startswith("game/") and os.path.exists(os.path.join(root, candidate)):
        return candidate
    return None


def folder_of(path):
    parts = path.split("/")
    return parts[1] if len(parts) > 2 else ""


def unit_of(path):
    return os.path.splitext(path)[0]


def circles(edges):
    """The strongly connected groups of more than one node (Tarjan), each as a walk round it."""
    index, low, on, stack, found = {}, {}, set(), [], []
    counter = [0]

    def visit(v):
        index[v] = low[v] = counter[0]
        counter[0] += 1
        stack.append(v)
        on.add(v)
        for w in sorted(edges.get(v, ())):
            if w not in index:
                visit(w)
                low[v] = min(low[v], low[w])
            elif w in on:
                low[v] = min(low[v], index[w])
        if low[v] == index[v]:
            group = []
            while True:
                w = stack.pop()
                on.discard(w)
                group.append(w)
                if w == v:
                    break
            if len(group) > 1:
                found.append(sorted(group))

    for v in sorted(edges):
        if v not in index:
            visit(v)
    return [(group, walk_round(edges, group)) for group in found]


def walk_round(edges, group):
    """One circle through the group's first node, by the shortest way back (breadth first)."""
    members = set(group)
    start = group[0]
    previous = {start: None}
    queue = [start]
    while queue:
        v = queue.pop(0)
        for w in sorted(edges.get(v, ())):
            if w not in members:
                continue
            if w == start:
                path = [v]
                while previous[path[-1]] is not None:
                    path.append(previous[path[-1]])
                return list(reversed(path)) + [start]
            if w not in previous:
                previous[w] = v
                queue.append(w)
    return group + [start]


def main():
    if len(sys.argv) != 2:
        print(__doc__.strip(), file=sys.stderr)
        return 2
    root = sys.argv[1]
    faults = []
    folder_edges = defaultdict(lambda: defaultdict(int))
    unit_edges = defaultdict(set)
    where = {}  # (from unit, to unit) -> the first include line that makes the edge

    files = list(game_files(root))
    if not files:
        print(f"{root}/game: no sources", file=sys.stderr)
        return 2
    for path in files:
        folder = folder_of(path)
        if folder and folder not in MAY_INCLUDE:
            faults.append(f"{path}: game/{folder} is not in the folder order ({ORDER}); give it a place there")
        with open(os.path.join(root, path), encoding="utf-8", errors="replace") as f:
            for number, line in enumerate(f, 1):
                m = INCLUDE.match(line)
                if not m:
                    continue
                target = included_game_file(root, path, m.group(1))
                if not target:
                    continue
                to_folder = folder_of(target)
                if to_folder != folder:
                    folder_edges[folder][to_folder] += 1
                    if folder in MAY_INCLUDE and to_folder not in MAY_INCLUDE[folder]:
                        faults.append(
                            f"{path}:{number}: includes {target}: {folder} may not include {to_folder} "
                            f"(the order is {ORDER}; tell it with a notice instead)")
                a, b = unit_of(path), unit_of(target)
                if a != b:
                    unit_edges[a].add(b)
                    where.setdefault((a, b), f"{path}:{number}")

    print("The folders of game/ and what they include (include count):")
    for folder in sorted(MAY_INCLUDE, key=lambda f: ORDER.split(" <- ").index(f)):
        targets = folder_edges.get(folder, {})
        listed = ", ".join(f"{t} ({n})" for t, n in sorted(targets.items())) or "(only the engine)"
        print(f"  {folder} -> {listed}")
    for folder in sorted(set(folder_edges) - set(MAY_INCLUDE)):
        print(f"  {folder} -> " + ", ".join(sorted(folder_edges[folder])))

    folder_graph = {f: set(t) for f, t in folder_edges.items()}
    for group, walk in circles(folder_graph):
        faults.append(f"folder circle among {', '.join(group)}: " + " -> ".join(walk))
    for group, walk in circles(unit_edges):
        steps = [f"{a} ({where[(a, b)]})" for a, b in zip(walk, walk[1:])]
        names = ", ".join(g.split("/")[-1] for g in group)
        faults.append(f"file circle among {names}: " + " -> ".join(steps) + " -> " + walk[-1])

    for fault in faults:
        print(fault)
    if faults:
        print(f"{len(faults)} fault(s) in the include graph of game/")
        return 1
    print("No circle; every include follows the folder order.")
    return 0


if __name__ == "__main__":
    sys.exit(main())
