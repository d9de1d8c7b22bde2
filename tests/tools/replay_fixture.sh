#!/bin/sh
# Replays a recording kept in the tree and checks that this build ends it where the recording did:
# replay_fixture.sh PROGRAM RECORDING SCRATCH
set -eu
program="$1"; recording="$2"; scratch="$3"
expected=$(awk '$1 == "end" { print "end frame " $2 " digest " $3 }' "$recording")
[ -n "$expected" ] || { echo "$recording has no end line"; exit 1; }
rm -rf "$scratch"
out=$(env -u DISPLAY -u WAYLAND_DISPLAY "$program" --headless --replay "$recording" --data-dir "$scratch") || {
    echo "the replay failed (exit $?)"; exit 1; }
last=$(printf '%s\n' "$out" | tail -n 1)
if [ "$last" != "$expected" ]; then
    echo "expected: $expected"
    echo "got:      $last"
    exit 1
fi
echo "$last"
