#pragma once
// The windowed game: SDL2 window, OpenGL 3.3 core, input into the engine, the frame loop.
#include "app/CommandLine.h"

namespace kd::app {

// Returns the process exit code: 0 after a clean quit (or a written screenshot), 1 when no window
// can be opened or the screenshot cannot be written.
int runWindow(const Options& options);

}  // namespace kd::app
