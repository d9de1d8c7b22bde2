#!/usr/bin/env bash
# under_load.sh N COMMAND [ARG]...: runs COMMAND while N busy loops keep every core busy, and ends
# the loops with it; passes on COMMAND's exit code. For trying the suite as a loaded machine runs it:
#   tests/tools/under_load.sh 30 ./scripts/test
set -uo pipefail
n="${1:?usage: under_load.sh N COMMAND...}"
shift
case "$n" in '' | *[!0-9]*) echo "under_load: N must be a number" >&2; exit 2 ;; esac
loops=()
for ((i = 0; i < n; i++)); do
    (while :; do :; done) &
    loops+=($!)
done
trap 'kill "${loops[@]}" 2>/dev/null; wait 2>/dev/null' EXIT
trap 'exit 143' TERM INT
"$@"
