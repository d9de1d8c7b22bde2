#!/bin/sh
# What the game costs while nobody looks at it: processor seconds per second of the game's process,
# measured from /proc over a stretch of wall time, on the menu (drawing), paused by a lost focus, and
# minimised. Runs on a virtual display of its own with a window manager (openbox) and xdotool to
# move the focus and minimise (./scripts/deps test installs them). Run on purpose, not in CTest:
#   bench/idle_cpu.sh build/release/app/kickduel [SECONDS]
set -eu
game=$(realpath "$1")
seconds=${2:-10}
here=$(cd "$(dirname "$0")" && pwd)
for tool in openbox xdotool xmessage; do
    command -v $tool >/dev/null || { echo "idle_cpu: $tool is missing (./scripts/deps test installs it)" >&2; exit 1; }
done
if [ -z "${KD_IDLE_INNER:-}" ]; then
    KD_IDLE_INNER=1 exec "$here/../tests/tools/with_xvfb.sh" sh "$0" "$game" "$seconds"
fi
scratch=$(mktemp -d "${TMPDIR:-/tmp}/kickduel-idle-XXXXXX")
openbox >"$scratch/openbox.log" 2>&1 &
wm=$!
game_pid=""
other=""
cleanup() {
    [ -n "$game_pid" ] && kill "$game_pid" 2>/dev/null && wait "$game_pid" 2>/dev/null
    [ -n "$other" ] && kill "$other" 2>/dev/null
    kill "$wm" 2>/dev/null
    rm -rf "$scratch"
}
trap cleanup EXIT
sleep 1
"$game" --data-dir "$scratch/data" >"$scratch/game.out" 2>&1 &
game_pid=$!
win=$(xdotool search --sync --name '^Kickduel$' | head -1)
# The start scene's menu ad up, the game in its own stride.
sleep 8
ticks=$(getconf CLK_TCK)
cpu() { awk '{print $14 + $15}' "/proc/$game_pid/stat"; }
measure() {
    before=$(cpu)
    sleep "$seconds"
    after=$(cpu)
    echo "$1: $(echo "$after $before $ticks $seconds" | awk '{printf "%.3f", ($1 - $2) / $3 / $4}') CPU s/s"
}
xdotool windowactivate --sync "$win" 2>/dev/null || true
measure "shown, with the focus"
# Another window takes the focus: the game pauses.
xmessage -geometry 200x80+0+0 "focus elsewhere" &
other=$!
sleep 2
measure "paused (focus elsewhere)"
kill "$other" 2>/dev/null || true
other=""
sleep 1
xdotool windowminimize --sync "$win"
sleep 2
measure "minimised"
# Back: it draws (and plays) again.
xdotool windowmap --sync "$win" windowactivate --sync "$win" 2>/dev/null || true
sleep 2
measure "shown again"
# The game's own word that it paused (twice: the lost focus, then the minimised window).
echo "the game's log: $(grep -c 'Paused' "$scratch/data/kickduel.log") pauses, $(grep -c 'Resumed' "$scratch/data/kickduel.log") resumes"
kill -0 "$game_pid" || { echo "idle_cpu: the game is no longer running" >&2; exit 1; }
