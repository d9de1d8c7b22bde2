#pragma once
// The one start-up of a game, for the window, the headless run and the page: whatever each runner
// brings (its store, its audio device, its outside services), the game is brought up in the same
// order, so a stored setting or a damaged number means the same on every platform.
#include <filesystem>
#include <functional>

#include "app/CommandLine.h"

namespace kd {
class Engine;
}

namespace kd::app {

// What a runner puts into the engine before the content: its audio device (the content otherwise
// installs a silent one) and its outside services (the start scene reads them).
using PlatformParts = std::function<void(Engine&)>;

// The stored numbers checked, the seed, the preference for reduced motion (--prefer-reduced-motion,
// else what the system says), the platform's parts, the content from `dataRoot` and the player's
// volumes, in that order. Throws content::DataError when the game's data is not right.
void startGame(Engine& engine, const Options& options, const std::filesystem::path& dataRoot,
               bool systemPrefersReducedMotion, const PlatformParts& platform);

}  // namespace kd::app
