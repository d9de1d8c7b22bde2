#pragma once
// What `--quality auto` picks for the display the window got. A software rasterizer (the GL
// renderer's name says so) draws at low quality; a GPU at high, unless a quick timing at start
// shows it struggles with a few full-screen passes, then at medium, or at low when it is as slow as
// a software rasterizer (a browser may hide the renderer's name). Plain C++ (no GL), so the
// choice is tested headless; the timing itself is QualityProbe's.
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "engine/render/RenderQuality.h"

namespace kd::app {

// Milliseconds the probe may take on a GPU before auto steps down to medium.
inline constexpr double kProbeBudgetMs = 12.0;
// ... and past which it is taken for a software rasterizer (those take 50 ms and more here).
inline constexpr double kProbeSlowMs = 4.0 * kProbeBudgetMs;

bool isSoftwareRenderer(std::string_view renderer);

struct AutoChoice {
    DrawQuality level = DrawQuality::High;
    std::string reason;  // for the log line
};

// `probeMs` < 0: not timed (a software rasterizer needs no timing, a screenshot takes none).
AutoChoice autoQuality(std::string_view renderer, double probeMs);

// The level this run's frames are drawn at, set on the engine and logged once: `asked` (the command
// line) over the stored choice. Auto picks by `renderer` and, on a GPU, by what `probe` times (ms;
// none given: not timed); a screenshot is always drawn the same way, so auto means high there.
RenderQuality& chooseQuality(Engine& engine, std::optional<QualityChoice> asked, std::string_view renderer,
                             bool screenshot, const std::function<double()>& probe);

}  // namespace kd::app
