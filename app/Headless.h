#pragma once
// Play without a window: `kickduel --headless`.
#include "app/CommandLine.h"

namespace kd::app {

// Returns the process exit code.
int runHeadless(const Options& options);

}  // namespace kd::app
