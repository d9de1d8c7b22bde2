#pragma once
// Puts the browser's outside services into an engine: the local test-ad provider (on the engine's
// clock, as on the desktop), HTTPS through the browser's fetch, SDL2_image pictures, links opened by
// the browser, reminders and analytics kept in the page. The settings are the defaults with the
// page address's options over them (there is no data directory to hold a settings file).
#include "app/CommandLine.h"

namespace kd {
class Engine;
}

namespace kd::app {

// The storage entries of the browser build.
// The game's data root inside the page's preloaded file system (app/web/CMakeLists.txt puts it
// there): data/, sounds/, catalogue/ and fonts/.
inline constexpr const char* kDataRoot = "/content";
inline constexpr const char* kProgressEntry = "kickduel.progress";
inline constexpr const char* kRemindersEntry = "kickduel.reminders";

void installWebServices(Engine& engine, const Options& options);

}  // namespace kd::app
