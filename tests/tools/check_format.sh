#!/usr/bin/env bash
# Fails when a C++ file is not laid out by the repository's .clang-format; names each such file and
# the first lines clang-format would change.
set -euo pipefail
root="${1:-$(cd "$(dirname "$0")/../.." && pwd)}"
style="$(realpath "${2:-$root/.clang-format}")"
cd "$root"
command -v clang-format >/dev/null || { echo "format: clang-format is not installed (scripts/deps installs it)"; exit 1; }

# At a checkout's top, the files git tracks or would track (the fixture of this check is unformatted
# on purpose and is checked on its own); in any other folder, every file below it.
if [ "$(git rev-parse --show-toplevel 2>/dev/null)" = "$(pwd -P)" ]; then
    mapfile -t files < <(git ls-files --cached --others --exclude-standard -- '*.cpp' '*.h' \
        ':!:tests/tools/format_fixture/*')
else
    mapfile -t files < <(find . -name '*.cpp' -o -name '*.h' | sed 's|^\./||' | sort)
fi

status=0
for f in "${files[@]}"; do
    [ -f "$f" ] || continue
    if ! out=$(clang-format --style="file:$style" --dry-run --Werror "$f" 2>&1); then
        echo "$f is not formatted (clang-format -i $f):"
        echo "$out" | head -6
        status=1
    fi
done
[ "$status" -eq 0 ] && echo "format: ${#files[@]} files laid out by .clang-format"
exit "$status"
