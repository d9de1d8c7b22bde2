#!/usr/bin/env bash
# Builds the synthesis tool on its own (it needs only the standard library) and rewrites every
# sound of the game in content/sounds/, printing each clip's level, brightness and length.
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT
g++ -std=c++20 -O2 -Wall -Wextra -I"$root" "$root/tools/sfx/sfx.cpp" "$root/engine/audio/WavFile.cpp" \
  "$root/engine/audio/ClipAnalysis.cpp" -o "$tmp/sfx"
"$tmp/sfx" "$root/content/sounds"
