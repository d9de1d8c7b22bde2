#!/usr/bin/env bash
# Fails when a file includes across the layering: app -> drivers -> content -> game -> engine,
# never back (drivers/ holds what plays the game as a person would: the autoplay bot).
#   engine/  includes nothing of game/, content/, drivers/ or app/, and no SDL, OpenGL or curl
#            header (the window, the drawing and the web are the app's);
#   game/    nothing of content/, drivers/ or app/, and no SDL, OpenGL, curl, SQLite or Bullet
#            header (it talks to the engine and to the service interfaces only);
#   content/ nothing of drivers/ or app/, drivers/ nothing of app/, and neither any of those
#            libraries (the engine keeps its database and physics libraries to itself);
#   and no include spelled with "../" leaves the folder of its own layer: a path that climbs
#   would reach around every rule above (the build refuses the libraries' headers by itself).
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
climbers=""
for layer in engine game content drivers app; do
    [ -d "$layer" ] || continue
    while IFS=: read -r file line text; do
        [ -n "$file" ] || continue
        include=$(sed -E 's/^[^"]*"([^"]*)".*$/\1/' <<<"$text")
        reached=$(realpath -m --relative-to=. "$(dirname "$file")/$include")
        case "$reached" in
            "$layer"/*) ;;
            *) climbers+="$file:$line:$text (reaches $reached)"$'\n' ;;
        esac
    done < <(grep -rnE '^[[:space:]]*#[[:space:]]*include[[:space:]]*"[^"]*[.][.]/' --include='*.cpp' --include='*.h' \
             "$layer" || true)
done
if [ -n "$climbers" ]; then
    echo "includes that climb out of their layer (spell them from the root, down the layering):"
    printf '%s' "$climbers"
    status=1
fi
[ "$status" -eq 0 ] && echo "layers: every include goes down the layering"
exit "$status"
