#pragma once
// What `--quality auto` picks for the display the window got. A software rasterizer (the GL
// renderer's name says so) draws at low quality; a GPU at high, unless a quick timing at start
// shows it struggles with a few full-screen passes, then at medium. Plain C++ (no GL), so the
// choice is tested headless; the timing itself is QualityProbe's.
#include <string>
#include <string_view>

#include "engine/render/RenderQuality.h"

namespace kd::app {

// Milliseconds the probe may take on a GPU before auto steps down to medium.
inline constexpr double kProbeBudgetMs = 12.0;

bool isSoftwareRenderer(std::string_view renderer);

struct AutoChoice {
    DrawQuality level = DrawQuality::High;
    std::string reason;  // for the log line
};

// `probeMs` < 0: not timed (a software rasterizer needs no timing, a screenshot takes none).
AutoChoice autoQuality(std::string_view renderer, double probeMs);

}  // namespace kd::app
