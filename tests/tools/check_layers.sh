#!/usr/bin/env bash
# Fails when a file includes across the layering: app -> drivers -> content -> game -> engine,
# never back (drivers/ holds what plays the game as a person would: the autoplay bot).
#   engine/  includes nothing of game/, content/, drivers/ or app/, and no SDL, OpenGL or curl
#            header (the window, the drawing and the web are the app's);
#   game/    nothing of content/, drivers/ or app/, and no SDL, OpenGL, curl, SQLite or Bullet
#            header (it talks to the engine and to the service interfaces only);
#   content/ nothing of drivers/ or app/, drivers/ nothing of app/, and neither any of those
#            libraries (the engine keeps its database and physics libraries to itself).
set -euo pipefail
root="${1:-$(cd "$(dirname "$0")/../.." && pwd)}"
cd "$root"

status=0
check() {  # folder, pattern of forbidden includes, what the rule says
    local found
    [ -d "$1" ] || return 0
    found=$(grep -rnE "^[[:space:]]*#[[:space:]]*include[[:space:]]*[<\"]($2)" --include='*.cpp' --include='*.h' "$1" || true)
    if [ -n "$found" ]; then
        echo "$1/ $3:"
        echo "$found"
        status=1
    fi
}
libraries='SDL|GL/|epoxy/|curl/|sqlite3|btBullet|Bullet(Collision|Dynamics)/|LinearMath/'
check engine 'game/|content/|drivers/|app/' 'includes a layer above it'
check engine 'SDL|GL/|epoxy/|curl/' 'includes a library only the app may use'
check game 'content/|drivers/|app/' 'includes a layer above it'
check content 'drivers/|app/' 'includes a layer above it'
check drivers 'app/' 'includes the app'
for layer in game content drivers; do
    check "$layer" "$libraries" 'includes a library only the engine or the app may use'
done
[ "$status" -eq 0 ] && echo "layers: every include goes down the layering"
exit "$status"
