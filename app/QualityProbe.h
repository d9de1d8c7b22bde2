#pragma once
// The quick timing behind `--quality auto` on a GPU: a few full-screen passes of a shader about as
// heavy as the lit one, into a 4x multisampled picture of the window's size, timed to the end of
// the GPU's work (a pixel read back waits for it, in the window and in the page). Wall-clock time
// decides only how frames are drawn, never what the game does.
#include <glm/vec2.hpp>

namespace kd::app {

// Milliseconds the passes took; negative when the probe could not run.
double timeQualityProbe(glm::ivec2 size);

}  // namespace kd::app
