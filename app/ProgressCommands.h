#pragma once
// `--progress` and `--reset-progress`: work on the stored progress without opening a window.
#include "app/CommandLine.h"

namespace kd::app {

int printProgress(const Options& options);  // exit code
int resetProgress(const Options& options);  // exit code: 2 without --yes

}  // namespace kd::app
