#!/usr/bin/env bash
# Gives the engine's public names this engine's own words. Re-runnable: it looks for the old words in
# whatever files the tree has now (git's tracked and not-ignored files under the folders below), so it
# can be run again after other branches are merged in; a second run finds nothing left to change.
#   tools/rename/engine_words.sh [REPO]        rename in place
#   tools/rename/engine_words.sh --check [REPO] only list the files that still hold an old word
# Old words are matched whole (word boundaries, case kept). Game code keeps its own names: only the
# engine's identifiers below, and the same words in comments and data, change.
set -euo pipefail
check=0
if [ "${1:-}" = "--check" ]; then check=1; shift; fi
root="${1:-$(cd "$(dirname "$0")/../.." && pwd)}"
cd "$root"

# old new — identifiers (and the file stems named after them). Longer words that contain an old word
# come first.
words=(
  "keepAcrossScenes keepAcrossScenes"
  "keptAcrossScenes_ keptAcrossScenes_"
  "keptAcrossScenes keptAcrossScenes"
  "broadcast broadcast"
  "findAllInChildren findAllInChildren"
  "findInChildren findInChildren"
  "cancelDelayedCall cancelDelayedCall"
  "hasDelayedCall hasDelayedCall"
  "findFirstOfType findFirstOfType"
  "UiHitTester UiHitTester"
  "raycaster hitTester"
  "LightingTest LightingTest"
  "Lighting Lighting"
  "kBoneIdCount kBoneIdCount"
  "boneIdName boneIdName"
  "BoneId BoneId"
  "CameraBackdrop CameraBackdrop"
  "OverEarlier OverEarlier"
  "PlainColor PlainColor"
  "layerMask layerMask"
  "castRayTarget hitTestable"
  "keepAspect keepAspect"
  "uFillMode uFillMode"
  "FillMode FillMode"
  "fillMode fillMode"
  "UiPointerRouter UiPointerRouter"
  "AnimationGraphPtr AnimationGraphPtr"
  "AnimationGraph AnimationGraph"
  "activeInTree activeInTree"
  "MeshDrawer MeshDrawer"
)

# Perl substitutions for what a plain word cannot say: the UI event's argument-less invoke() fires it,
# a component's invoke(name, delay) is a delayed call (std::invoke is left alone); phrases in comments.
phrases=(
  's/(?<!std::)\binvoke\(\)/fire()/g'
  's/(?<!std::)\binvoke\b(?=\s*\()/callLater/g'
  's/\bgraphic raycasters?\b/UI hit tester/g'
  's/\bgraphic hitTester\b/UI hit tester/g'
  's/\b(is|not) a castRay target\b/$1 hit-testable/g'
  's/\braycast target\b/hit-testable graphic/g'
  's/\bTemplates of the resources folder\b/Templates, registered by name/g'
  's/\bresources folder\b/templates folder/g'
  's/\bWhat an editor would have made\b/The game'"'"'s content, made by code and data/g'
  's/\bwhat an editor would have made\b/the game'"'"'s content, made by code and data/g'
  's/\bhumanoid pose\b/pose by bone id/g'
)

folders=(engine game content drivers app tests bench tools README.md docs)
# This script names the old words itself: it is never rewritten.
self="tools/rename/engine_words.sh"

list_files() {
  local present=()
  for f in "${folders[@]}"; do [ -e "$f" ] && present+=("$f"); done
  [ ${#present[@]} -eq 0 ] && return 0
  if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
    git ls-files --cached --others --exclude-standard -- "${present[@]}"
  else
    find "${present[@]}" -type f
  fi | grep -vxF "$self" | while IFS= read -r f; do
    # Text files only (sounds and pictures are left as they are).
    [ -f "$f" ] && grep -Iq . "$f" 2>/dev/null && printf '%s\n' "$f"
  done
}

expr=""
pattern=""
for pair in "${words[@]}"; do
  read -r old new <<<"$pair"
  expr+="s/\\b${old}\\b/${new}/g;"
  pattern+="${pattern:+|}\\b${old}\\b"
done
for p in "${phrases[@]}"; do expr+="$p;"; done
pattern+='|(?<!std::)\binvoke\b\s*\(|\bgraphic raycaster|\braycast target\b|\braycaster\b|\bresources folder\b|[Ww]hat an editor would have made|\bhumanoid pose\b'

if [ "$check" -eq 1 ]; then
  left=$(list_files | while IFS= read -r f; do perl -ne "if (/$pattern/) { print \"\$ARGV\\n\"; exit }" "$f"; done)
  if [ -n "$left" ]; then echo "old engine words remain in:"; echo "$left"; exit 1; fi
  echo "no old engine word left"
  exit 0
fi

# 1. Files named after an old word take the new one (git mv where git tracks them).
for pair in "${words[@]}"; do
  read -r old new <<<"$pair"
  list_files | while IFS= read -r f; do
    base="$(basename "$f")"
    stem="${base%%.*}"
    [ "$stem" = "$old" ] || continue
    target="$(dirname "$f")/${new}${base#"$stem"}"
    [ -e "$target" ] && { echo "skip $f: $target exists" >&2; continue; }
    if git ls-files --error-unmatch "$f" >/dev/null 2>&1; then git mv "$f" "$target"; else mv "$f" "$target"; fi
    echo "renamed $f -> $target"
  done
done

# 2. The words inside every text file (includes of renamed files follow, since a path's stem is a word).
# A longer or shorter name can move a line past the column limit: rewritten C++ files are laid out
# again by the repository's .clang-format.
changed=0
while IFS= read -r f; do
  if perl -ne "if (/$pattern/) { \$hit = 1; exit } END { exit(\$hit ? 0 : 1) }" "$f"; then
    perl -pi -e "$expr" "$f"
    case "$f" in
      *.cpp | *.h) command -v clang-format >/dev/null && clang-format -i --style=file "$f" ;;
    esac
    changed=$((changed + 1))
  fi
done < <(list_files)
echo "engine words: $changed files rewritten"
