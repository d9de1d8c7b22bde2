#!/bin/sh
# The CTest entry of the browser test: run_web_test.sh DESKTOP_APP OUT_DIR. Exits 77 (skipped) with
# one line when Emscripten or Chromium is missing; otherwise builds the browser version (cached)
# and plays it (tests/web/web_test.py), comparing frame times with the desktop build.
root="$(cd "$(dirname "$0")/../.." && pwd)"
for tool in emcc chromium; do
  command -v "$tool" >/dev/null 2>&1 || { echo "skipped: $tool is missing (./scripts/deps installs it)"; exit 77; }
done
rm -rf "$2"
KD_SKIP_DEPS=1 KD_DESKTOP_APP="$1" KD_WEB_TEST_OUT="$2" exec "$root/scripts/web" --test
