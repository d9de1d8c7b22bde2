#!/bin/sh
# The Debian package as a user gets it: made by cpack, checked for its dependencies and files (and by
# lintian, when it is installed), unpacked into a scratch root (dpkg -x), and played from there — a
# headless match and a screenshot — with the source tree's data and the build tree's copy of it
# hidden (an empty folder mounted over each, in a mount namespace of this test alone). Then the
# same build installed with `cmake --install` into a home's ~/.local, as the README says.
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

# What a Debian game package is checked for. Left aside: the maintainer address is a placeholder
# until the project has a mailing list, and the build machine's own compiler flags are not those of
# a distribution build (dpkg-buildflags), which lintian cannot tell from the program alone.
if command -v lintian >/dev/null; then
    lintian --fail-on error,warning --no-tag-display-limit --suppress-tags bogus-mail-host \
        "$deb" >"$scratch/lintian.log" 2>&1 ||
        { cat "$scratch/lintian.log"; fail "lintian finds errors or warnings in the package"; }
    echo "lintian: $(wc -l <"$scratch/lintian.log") lines (informational only)"
    cat "$scratch/lintian.log"
else
    echo "note: lintian is not installed; the package is not checked by it"
fi

root="$scratch/root"
dpkg -x "$deb" "$root"
for f in usr/games/kickduel usr/share/games/kickduel/data/levels.json usr/share/games/kickduel/data/characters.json \
    usr/share/games/kickduel/data/themes.json usr/share/games/kickduel/sounds/music_menu.ogg \
    usr/share/games/kickduel/catalogue/Apps.xml usr/share/games/kickduel/icons/kickduel-256.png \
    usr/share/applications/org.kickduel.game.desktop usr/share/metainfo/org.kickduel.game.metainfo.xml \
    usr/share/icons/hicolor/16x16/apps/org.kickduel.game.png \
    usr/share/icons/hicolor/256x256/apps/org.kickduel.game.png \
    usr/share/icons/hicolor/512x512/apps/org.kickduel.game.png \
    usr/share/man/man6/kickduel.6.gz usr/share/doc/kickduel/copyright usr/share/doc/kickduel/changelog.gz; do
    [ -f "$root/$f" ] || fail "the package has no $f"
done
# The fonts are the font packages' (its dependencies); nothing is left in the player's kind of folder.
[ ! -e "$root/usr/share/games/kickduel/fonts" ] || fail "the package bundles fonts its dependencies hold"
[ ! -e "$root/usr/bin" ] && [ ! -e "$root/usr/share/kickduel" ] || fail "the package has files in usr/bin or usr/share/kickduel"
grep -qx 'Exec=/usr/games/kickduel' "$root/usr/share/applications/org.kickduel.game.desktop" ||
    fail "the desktop entry does not start /usr/games/kickduel"
grep -q '^License: Expat' "$root/usr/share/doc/kickduel/copyright" || fail "the copyright file names no licence"
grep -q '<project_license>MIT</project_license>' "$root/usr/share/metainfo/org.kickduel.game.metainfo.xml" ||
    fail "the metainfo names no MIT licence"
# The release date is the commit's, not the day of the build.
if [ -z "${SOURCE_DATE_EPOCH:-}" ] && day=$(TZ=UTC git -C "$src" log -1 --format=%cd --date=format-local:%Y-%m-%d 2>/dev/null); then
    grep -q "date=\"$day\"" "$root/usr/share/metainfo/org.kickduel.game.metainfo.xml" ||
        fail "the metainfo's release date is not the commit's ($day)"
fi
desktop-file-validate "$root/usr/share/applications/org.kickduel.game.desktop" || fail "the desktop file is not valid"
appstreamcli validate --no-net "$root/usr/share/metainfo/org.kickduel.game.metainfo.xml" >"$scratch/appstream.log" 2>&1 ||
    { cat "$scratch/appstream.log"; fail "the metainfo is not valid"; }
# Nothing of the source or build tree is written into the program.
if grep -q -a -F "$src/" "$root/usr/games/kickduel"; then fail "the program names the source tree"; fi

# Played from the unpacked files, from a folder of its own, with nothing else to find the data in.
cat >"$scratch/play.sh" <<'PLAY'
set -eu
root=$1
scratch=$2
cd "$scratch"
bin="$root/usr/games/kickduel"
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
grep -F "Game data from $root/usr/share/games/kickduel" "$scratch/data-window/kickduel.log" >/dev/null ||
    { echo "FAIL: the game did not read the installed data" >&2; exit 1; }
# A place named for the data that holds none: one line, exit 1.
if "$bin" --headless --autoplay --data-root "$scratch" --data-dir "$scratch/data-bad" >/dev/null 2>"$scratch/bad.err"; then
    echo "FAIL: a wrong --data-root was taken" >&2
    exit 1
fi
grep -F -- "--data-root $scratch does not hold the game's data" "$scratch/bad.err" >/dev/null ||
    { cat "$scratch/bad.err"; echo "FAIL: no line for the wrong --data-root" >&2; exit 1; }
[ "$(grep -c 'game.s data' "$scratch/bad.err")" -eq 1 ] ||
    { cat "$scratch/bad.err"; echo "FAIL: the wrong --data-root is told in more than one line" >&2; exit 1; }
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

# Installed as the README says, into a home's ~/.local: the program in bin/, its files apart from the
# player's, a desktop entry that starts it by its full path, and the fallback fonts bundled.
home="$scratch/home"
mkdir -p "$home"
(
    export HOME="$home"
    unset XDG_DATA_HOME XDG_STATE_HOME XDG_CONFIG_HOME XDG_CACHE_HOME KICKDUEL_DATA_ROOT
    cmake --install "$build" --prefix "$home/.local" >"$scratch/install.log" 2>&1 ||
        { cat "$scratch/install.log"; fail "cmake --install into ~/.local failed"; }
    [ -x "$home/.local/bin/kickduel" ] && [ -f "$home/.local/share/games/kickduel/data/levels.json" ] ||
        fail "~/.local has no bin/kickduel or share/games/kickduel"
    grep -qx "Exec=$home/.local/bin/kickduel" "$home/.local/share/applications/org.kickduel.game.desktop" ||
        fail "the desktop entry does not start $home/.local/bin/kickduel"
    desktop-file-validate "$home/.local/share/applications/org.kickduel.game.desktop" || fail "the desktop file is not valid"
    # A player who deletes the progress folder to start over keeps the game.
    env -u DISPLAY -u WAYLAND_DISPLAY "$home/.local/bin/kickduel" --headless --autoplay --seed 5 >/dev/null 2>&1 ||
        fail "the game installed in ~/.local does not play"
    [ -f "$home/.local/share/kickduel/progress.db" ] || fail "no progress in ~/.local/share/kickduel"
    rm -rf "$home/.local/share/kickduel"
    env -u DISPLAY -u WAYLAND_DISPLAY "$home/.local/bin/kickduel" --headless --autoplay --seed 5 >/dev/null 2>&1 ||
        fail "the game no longer starts once the progress folder is deleted"
    # A prefix that would mix the game's files with the player's is refused.
    if cmake --install "$build" --prefix "$home/.local/share/kickduel" >"$scratch/install-bad.log" 2>&1; then
        fail "an install into the player's folder was taken"
    fi
    grep -q "where the player's own files are" "$scratch/install-bad.log" ||
        { cat "$scratch/install-bad.log"; fail "no line for an install into the player's folder"; }
) || exit 1
echo "installed into ~/.local, apart from the player's files"
