#pragma once
// The window's first frame, shown before anything is loaded: the start scene's loading picture in
// its plainest form (its backdrop, the title's band, the loading panel), drawn with a few clears so
// it needs no shader, font or scene. Compiling the programs, opening the fonts and building the
// first scene then happen behind it.
#include <glm/vec2.hpp>

namespace kd::app {

// Draws into the window's framebuffer of `size` pixels; the caller presents it.
void drawLoadingFrame(glm::ivec2 size);

}  // namespace kd::app
