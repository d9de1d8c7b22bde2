#!/bin/sh
# The window keeps its place across starts under a window manager that frames it (openbox): one that
# puts the frame where the window asked to be moves the window down by its title bar, and a game
# that kept that place would open lower at every start. Three starts, the same place each time.
#   window_keeps_its_place.sh GAME SCRATCH   (under xvfb-run; skipped, exit 77, without openbox)
set -eu
game=$1
scratch=$2
command -v openbox >/dev/null || { echo "skipped: openbox is missing (./scripts/deps test installs it)"; exit 77; }
rm -rf "$scratch"
mkdir -p "$scratch/data"
openbox >"$scratch/openbox.log" 2>&1 &
wm=$!
trap 'kill $wm 2>/dev/null || true' EXIT
# Until the window manager has the display (it names itself on the root window).
i=0
while ! xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; do
    i=$((i + 1))
    [ $i -lt 600 ] || { echo "FAIL: openbox did not start"; exit 1; }
    sleep 0.1
done
placed='{"width": 800, "height": 450, "x": 100, "y": 100, "fullscreen": false}'
printf '%s\n' "$placed" >"$scratch/data/window.json"
for start in 1 2 3; do
    # Esc closes the menu ad once its close control is up, then Esc twice on the menu quits.
    "$game" --data-dir "$scratch/data" --key 400:Escape --key 460:Escape --key 480:Escape \
        >"$scratch/out-$start.txt" 2>&1 || { cat "$scratch/out-$start.txt"; echo "FAIL: start $start"; exit 1; }
    kept=$(tr -d ' \n' <"$scratch/data/window.json")
    echo "after start $start: $kept"
    case "$kept" in
        *'"x":100,"y":100'*) ;;
        *) echo "FAIL: the window moved from 100,100 at start $start"; exit 1 ;;
    esac
done
echo "the window keeps its place"
