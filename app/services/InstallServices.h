#pragma once
// Puts the real outside services into an engine: the local test-ad provider, HTTPS on libcurl,
// SDL2_image pictures, the desktop's link opener, reminders in the progress database and local
// analytics; and the settings of the build (defaults, then the data directory's settings file,
// then the command line).
#include <filesystem>
#include <optional>
#include <string>

#include "game/services/ServiceSettings.h"

namespace kd {
class Engine;
}

namespace kd::app {

struct ServiceOverrides {
    std::optional<std::string> catalogue, adUnit, package, testDevice, storePage, storeScheme;
    std::optional<bool> testAds;
    std::optional<std::filesystem::path> caFile;
    // Headless and screenshot runs: no other program is started (links are only logged) and each
    // frame waits for the web requests in flight, so the run is the same on any machine.
    bool unattended = false;
    // A replay: the settings above are the recorded ones; the settings file is not read.
    bool ignoreSettingsFile = false;
    // No window will draw (headless): pictures are checked and decoded but their pixels not kept.
    bool nothingDrawn = false;
    // The game's data root: the catalogue bundled there is the default one.
    std::filesystem::path dataRoot;
    // The folder of the settings file; empty: the data directory.
    std::filesystem::path settingsDir;
};

// The catalogue bundled with the game in `dataRoot`, as a file address.
std::string bundledCatalogue(const std::filesystem::path& dataRoot);

// The settings as the game will use them; a settings file that cannot be used is one log line.
ServiceSettings resolveSettings(const std::filesystem::path& dataDir, const ServiceOverrides& overrides);

void installServices(Engine& engine, const std::filesystem::path& dataDir, const ServiceOverrides& overrides);

}  // namespace kd::app
