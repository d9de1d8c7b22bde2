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

# One clang-format for all the files (a process per file made this the suite's slowest check); its
# complaints name file:line, and each file it names is reported once with its first complaints.
[ ${#files[@]} -eq 0 ] && { echo "format: no C++ files"; exit 0; }
existing=()
for f in "${files[@]}"; do [ -f "$f" ] && existing+=("$f"); done
out="$(clang-format --style="file:$style" --dry-run --Werror "${existing[@]}" 2>&1)" && rc=0 || rc=$?
if [ "$rc" -eq 0 ]; then
    echo "format: ${#existing[@]} files laid out by .clang-format"
    exit 0
fi
bad="$(printf '%s\n' "$out" | sed -n -E 's/^([^:]+):[0-9]+:[0-9]+: (error|warning):.*/\1/p' | awk '!seen[$0]++')"
[ -n "$bad" ] || { echo "format: clang-format failed:"; printf '%s\n' "$out" | head -20; exit 1; }
while IFS= read -r f; do
    echo "$f is not formatted (clang-format -i $f):"
    printf '%s\n' "$out" | grep -F -A2 "$f:" | head -6
done <<<"$bad"
exit 1
