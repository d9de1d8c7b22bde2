#pragma once
// What a recording keeps of a run's options, and the options a replay takes back from it. The
// options kept are those that change what the game does: where it starts, whether the bot plays,
// how many matches, and the outside services' settings as the run resolved them.
#include "app/CommandLine.h"
#include "engine/replay/Recording.h"
#include "game/services/ServiceSettings.h"

namespace kd {
class Engine;
}

namespace kd::app {

// The header of a recording of the run that `options` starts on `engine` (seeded, progress
// loaded, services installed).
Recording recordingOf(const Options& options, Engine& engine, const ServiceSettings& settings,
                      const std::string& bundledCatalogue);

// `options` with the recorded start, seed and services; false (with one line) when the recording
// asks for something this build does not know.
bool replayOptions(const Recording& recording, Options& options, std::string& why);

// "kickduel <version>", written into each recording.
std::string buildName();

}  // namespace kd::app
