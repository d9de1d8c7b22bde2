#!/bin/sh
# The CTest entry of the browser test: run_web_test.sh OUT_DIR. Exits 77 (skipped) with one line
# when Emscripten or Chromium is missing, or when the browser libraries were not built beforehand
# (./scripts/test builds them before it runs any test; a test never changes the machine's apt
# sources or spends its time on third-party builds). Otherwise builds the browser version (cached:
# ./scripts/test has built it too) and plays it (tests/web/web_test.py).
root="$(cd "$(dirname "$0")/../.." && pwd)"
for tool in emcc chromium; do
  command -v "$tool" >/dev/null 2>&1 || { echo "skipped: $tool is missing (./scripts/deps web installs it)"; exit 77; }
done
"$root/scripts/web-libs" --check "$root/build/web/prefix" ||
  { echo "skipped: the browser libraries are not built (scripts/web-libs build/web/prefix, or ./scripts/test, builds them)"; exit 77; }
rm -rf "$1"
KD_SKIP_DEPS=1 KD_WEB_TEST_OUT="$1" exec "$root/scripts/web" --test
