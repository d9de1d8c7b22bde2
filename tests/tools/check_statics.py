#!/usr/bin/env python3
"""Lists every static variable in game/ and content/ whose storage the process holds: a `static`
that is neither const nor engine-owned (kd::EngineValue, kd::EngineRef). Such a value would be
shared by two engines in one test and outlive the run that set it; the game's described statics
belong to the running engine instead. Exit status 1 when any is found."""
import pathlib
import re
import sys

ENGINE_OWNED = re.compile(r"\b(kd::)?(EngineValue|EngineRef)\s*<")
STATIC = re.compile(r"\bstatic\b(?!_)")


def strip_comments_and_strings(text):
    out, i, n = [], 0, len(text)
    while i < n:
        c = text[i]
        if text.startswith("//", i):
            j = text.find("\n", i)
            i = n if j < 0 else j
        elif text.startswith("/*", i):
            j = text.find("*/", i + 2)
            out.append("\n" * text.count("\n", i, n if j < 0 else j))
            i = n if j < 0 else j + 2
        elif c == '"' or c == "'":
            j = i + 1
            while j < n and text[j] != c:
                j += 2 if text[j] == "\\" else 1
            out.append(c + c)
            i = j + 1
        else:
            out.append(c)
            i += 1
    return "".join(out)


def without_templates(text):
    # Template arguments may hold parentheses (std::function<void()>); drop them, innermost first.
    previous = None
    while previous != text:
        previous = text
        text = re.sub(r"<[^<>;{}]*>", "", text)
    return text


def findings(root):
    for folder in ("game", "content"):
        for path in sorted((root / folder).rglob("*")):
            if path.suffix not in (".h", ".cpp"):
                continue
            text = strip_comments_and_strings(path.read_text(encoding="utf-8", errors="replace"))
            for match in STATIC.finditer(text):
                end = min([p for p in (text.find(";", match.end()), text.find("{", match.end())) if p >= 0] or [len(text)])
                declaration = text[match.end():end]
                head = declaration.split("=")[0]
                words = head.split()
                if not words:
                    continue
                if words[0] in ("constexpr", "const", "consteval") or "constexpr" in words:
                    continue
                if "const" in words[:3] and not head.strip().startswith("std::"):
                    continue
                if ENGINE_OWNED.search(head):
                    continue
                if "(" in without_templates(head):
                    continue  # a function
                line = text.count("\n", 0, match.start()) + 1
                yield f"{path.relative_to(root)}:{line}: static{' '.join([''] + head.split())}"


def main():
    root = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else pathlib.Path(__file__).resolve().parents[2])
    found = list(findings(root))
    if found:
        print("Statics the process holds, not the running engine (make them kd::EngineValue or kd::EngineRef):")
        print("\n".join(found))
        return 1
    print("statics: every static in game/ and content/ is const or belongs to the running engine")
    return 0


if __name__ == "__main__":
    sys.exit(main())
