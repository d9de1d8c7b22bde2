#!/usr/bin/env bash
# Fails when the game's code reads the wall clock, sleeps or starts a thread outside the few places
# that may: the log's and the analytics' stamps, the reminders' fire times, the name given to a
# damaged progress file (on the desktop and in the browser), the window's and the page's frame
# pacing, the frame report's and the drawing-quality probe's timings (they choose only how finely
# frames are drawn, never what happens in them; a screenshot takes no timing), and the audio device
# (it only renders what the game's sources say; their playing state runs on the engine's clock
# whether the device is up or not). Everything else that changes what the game does runs on the
# engine's clock, so the same input gives the same frames on any machine.
set -euo pipefail
root="${1:-$(cd "$(dirname "$0")/../.." && pwd)}"
cd "$root"

pattern='steady_clock|system_clock|high_resolution_clock|sleep_for|sleep_until|std::j?thread|std::async|SDL_GetTicks|SDL_Delay|SDL_GetPerformanceCounter|clock_gettime|gettimeofday|std::time\(|[^_a-z]time\(nullptr\)|usleep|nanosleep|emscripten_get_now|Date\.now|performance\.now'
allowed='^(engine/log/|engine/services/(LocalAnalytics|Analytics|Reminders|SqliteReminders|ServiceDoubles)\.|engine/store/SqliteStore\.cpp|app/web/BrowserStore\.cpp|app/WindowApp\.cpp|app/web/WebMain\.cpp|app/FrameReport\.h|app/QualityProbe\.cpp|app/audio/SdlMixer\.cpp)'

found=$(grep -rnE "$pattern" --include='*.cpp' --include='*.h' engine game content drivers app \
        | grep -vE '^[^:]+:[0-9]+:[[:space:]]*//' | grep -vE "$allowed" || true)
if [ -n "$found" ]; then
    echo "The wall clock, a sleep or a thread in the game's flow (run it on the engine's clock instead):"
    echo "$found"
    exit 1
fi
echo "one clock: nothing in the game's flow reads the wall clock, sleeps or starts a thread"
