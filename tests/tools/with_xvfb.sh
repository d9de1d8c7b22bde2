#!/usr/bin/env bash
# with_xvfb.sh COMMAND [ARG]...: runs COMMAND on a virtual X display of its own (1280x720, 24 bits)
# and passes on its exit code. Xvfb picks a free display number itself (-displayfd), so any number
# of these can start at once, where `xvfb-run -a` can race another for the same number.
set -uo pipefail
command -v Xvfb >/dev/null || { echo "with_xvfb: Xvfb is not installed (./scripts/deps test installs it)" >&2; exit 1; }
dir="$(mktemp -d "${TMPDIR:-/tmp}/kickduel-xvfb-XXXXXX")"
Xvfb -displayfd 3 -screen 0 1280x720x24 -nolisten tcp -noreset 3>"$dir/display" 2>"$dir/xvfb.log" &
xvfb=$!
cleanup() {
    kill "$xvfb" 2>/dev/null
    wait "$xvfb" 2>/dev/null
    rm -rf "$dir"
}
trap cleanup EXIT
trap 'exit 143' TERM INT
# Xvfb writes the display's number once it takes connections.
until grep -q '[0-9]' "$dir/display" 2>/dev/null; do
    if ! kill -0 "$xvfb" 2>/dev/null; then
        echo "with_xvfb: Xvfb did not start: $(tr '\n' ' ' <"$dir/xvfb.log")" >&2
        exit 1
    fi
    sleep 0.02
done
DISPLAY=":$(tr -dc '0-9' <"$dir/display")" "$@"
