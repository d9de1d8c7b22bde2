#!/usr/bin/env bash
# Fails when a file includes across the layering: app -> content -> game -> engine, never back.
#   engine/  includes nothing of game/, content/ or app/;
#   game/    nothing of content/ or app/, and no SDL, OpenGL, curl, SQLite or Bullet header
#            (it talks to the engine and to the service interfaces only);
#   content/ nothing of app/.
set -euo pipefail
root="${1:-$(cd "$(dirname "$0")/../.." && pwd)}"
cd "$root"

status=0
check() {  # folder, pattern of forbidden includes, what the rule says
    local found
    found=$(grep -rnE "^[[:space:]]*#[[:space:]]*include[[:space:]]*[<\"]($2)" --include='*.cpp' --include='*.h' "$1" || true)
    if [ -n "$found" ]; then
        echo "$1/ $3:"
        echo "$found"
        status=1
    fi
}
check engine 'game/|content/|app/' 'includes a layer above it'
check game 'content/|app/' 'includes a layer above it'
check game 'SDL|GL/|epoxy/|curl/|sqlite3|btBullet|Bullet(Collision|Dynamics)/|LinearMath/' \
    'includes a library only the engine or the app may use'
check content 'app/' 'includes the app'
[ "$status" -eq 0 ] && echo "layers: every include goes down the layering"
exit "$status"
