#!/bin/sh
# The Debian package as a user gets it: made by cpack, checked for its dependencies and files,
# unpacked into a scratch root (dpkg -x), and played from there — a headless match and a screenshot
# — with the source tree's data and the build tree's copy of it hidden (an empty folder mounted over
# each, in a mount namespace of this test alone).
#   package_test.sh BUILD_DIR SOURCE_DIR SCRATCH   (on a virtual display, for the screenshot)
set -eu
build=$1
src=$2
scratch=$3
fail() {
    echo "FAIL: $*" >&2
    exit 1
}

rm -rf "$scratch"
mkdir -p "$scratch"
cpack --config "$build/CPackConfig.cmake" -G DEB -B "$scratch/pkg" >"$scratch/cpack.log" 2>&1 ||
    { cat "$scratch/cpack.log"; fail "cpack did not make the package"; }
deb=$(ls "$scratch"/pkg/kickduel_*.deb)
echo "package: $(basename "$deb")"

# The dependencies: the libraries it links (from dpkg-shlibdeps) and what it opens at run time.
depends=$(dpkg-deb -f "$deb" Depends)
echo "Depends: $depends"
for need in libsdl2-2.0-0 libsdl2-ttf-2.0-0 libsdl2-image-2.0-0 libsdl2-mixer-2.0-0 libepoxy0 libsqlite3-0 \
    libcurl4 libfontconfig1 libbullet libpugixml libspdlog libgl1 fonts-league-spartan fonts-dejavu-core; do
    case "$depends" in
        *"$need"*) ;;
        *) fail "Depends lacks $need" ;;
    esac
done
[ "$(dpkg-deb -f "$deb" Section)" = games ] || fail "the package is not in section games"

root="$scratch/root"
dpkg -x "$deb" "$root"
for f in usr/bin/kickduel usr/share/kickduel/data/levels.json usr/share/kickduel/data/characters.json \
    usr/share/kickduel/data/themes.json usr/share/kickduel/sounds/music_menu.ogg \
    usr/share/kickduel/catalogue/Apps.xml usr/share/kickduel/icons/kickduel-256.png \
    usr/share/applications/org.kickduel.game.desktop usr/share/metainfo/org.kickduel.game.metainfo.xml \
    usr/share/icons/hicolor/16x16/apps/org.kickduel.game.png \
    usr/share/icons/hicolor/256x256/apps/org.kickduel.game.png \
    usr/share/icons/hicolor/512x512/apps/org.kickduel.game.png; do
    [ -f "$root/$f" ] || fail "the package has no $f"
done
desktop-file-validate "$root/usr/share/applications/org.kickduel.game.desktop" || fail "the desktop file is not valid"
appstreamcli validate --no-net "$root/usr/share/metainfo/org.kickduel.game.metainfo.xml" >"$scratch/appstream.log" 2>&1 ||
    { cat "$scratch/appstream.log"; fail "the metainfo is not valid"; }
# Nothing of the source or build tree is written into the program.
if grep -q -a -F "$src/" "$root/usr/bin/kickduel"; then fail "the program names the source tree"; fi

# Played from the unpacked files, from a folder of its own, with nothing else to find the data in.
cat >"$scratch/play.sh" <<'PLAY'
set -eu
root=$1
scratch=$2
cd "$scratch"
bin="$root/usr/bin/kickduel"
export HOME="$scratch/home" XDG_DATA_HOME="$scratch/xdg-home" XDG_DATA_DIRS="$scratch/xdg-dirs"
unset KICKDUEL_DATA_ROOT
env -u DISPLAY -u WAYLAND_DISPLAY "$bin" --headless --autoplay --matches 1 --seed 5 \
    --data-dir "$scratch/data-headless" >"$scratch/headless.out" 2>"$scratch/headless.err" ||
    { cat "$scratch/headless.err"; echo "FAIL: the headless match did not run" >&2; exit 1; }
grep -E '^match 1 level [0-9]+ (won|lost) ' "$scratch/headless.out" >/dev/null ||
    { cat "$scratch/headless.out"; echo "FAIL: no match line" >&2; exit 1; }
"$bin" --autoplay --seed 2 --screenshot "$scratch/shot.png" --frames 600 --data-dir "$scratch/data-window" \
    >"$scratch/window.out" 2>"$scratch/window.err" ||
    { cat "$scratch/window.err"; echo "FAIL: the screenshot run failed" >&2; exit 1; }
grep -F "Game data from $root/usr/share/kickduel" "$scratch/data-window/kickduel.log" >/dev/null ||
    { echo "FAIL: the game did not read the installed data" >&2; exit 1; }
# A place named for the data that holds none: one line, exit 1.
if "$bin" --headless --autoplay --data-root "$scratch" --data-dir "$scratch/data-bad" >/dev/null 2>"$scratch/bad.err"; then
    echo "FAIL: a wrong --data-root was taken" >&2
    exit 1
fi
grep -F -- "--data-root $scratch does not hold the game's data" "$scratch/bad.err" >/dev/null ||
    { cat "$scratch/bad.err"; echo "FAIL: no line for the wrong --data-root" >&2; exit 1; }
PLAY
hide="mount -t tmpfs none '$src/content' && mount -t tmpfs none '$build/share'"
if unshare -rm sh -c "$hide" 2>/dev/null; then
    echo "the source tree's content/ and the build tree's share/ are hidden"
    unshare -rm sh -c "$hide && [ ! -e '$src/content/data/levels.json' ] && sh '$scratch/play.sh' '$root' '$scratch'" ||
        fail "playing from the package"
else
    # Without mount namespaces the check above (no source path in the program) stands in.
    echo "note: no mount namespace here; the source tree stays visible"
    sh "$scratch/play.sh" "$root" "$scratch" || fail "playing from the package"
fi
head -1 "$scratch/headless.out"

# The screenshot is a 1280 x 720 PNG.
set -- $(od -An -tu1 -j16 -N8 "$scratch/shot.png")
[ $(($1 * 16777216 + $2 * 65536 + $3 * 256 + $4)) -eq 1280 ] && [ $(($5 * 16777216 + $6 * 65536 + $7 * 256 + $8)) -eq 720 ] ||
    fail "the screenshot is not 1280 x 720"
echo "installed package plays"
