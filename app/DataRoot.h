#pragma once
// Where the game's own files are: the tables (data/), the sounds (sounds/), the bundled catalogue
// (catalogue/) and the fallback fonts (fonts/). An installed game keeps them in share/games/kickduel
// next to its bin/ (or games/); the build tree lays out the same shape, so one rule serves both.
// Never share/kickduel: under a data home that is the player's progress folder. The first place that
// holds them wins:
//   1. --data-root DIR, 2. $KICKDUEL_DATA_ROOT (both for development: a wrong one is an error, not
//   skipped), 3. ../share/games/kickduel beside the executable, 4. $XDG_DATA_HOME/games/kickduel (or
//   ~/.local/share/games/kickduel), 5. each of $XDG_DATA_DIRS (default /usr/local/share:/usr/share)
//   followed by games/kickduel.
// Plain C++ so it is tested headless.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace kd::app {

inline constexpr const char* kDataRootVariable = "KICKDUEL_DATA_ROOT";

struct DataRootPlaces {
    std::optional<std::filesystem::path> commandLine;  // --data-root
    const char* variable = nullptr;                    // $KICKDUEL_DATA_ROOT
    std::filesystem::path executable;                  // the running program; empty when unknown
    const char* xdgDataHome = nullptr;
    const char* home = nullptr;
    const char* xdgDataDirs = nullptr;
};

struct DataRootChoice {
    std::filesystem::path root;                // empty when none was found
    std::vector<std::filesystem::path> tried;  // in order, for the error line
    std::string error;                         // one line when `root` is empty
};

// True when `dir` holds the game's files (its level table is the mark).
bool holdsGameData(const std::filesystem::path& dir);

// Looks through the places in order, reading only the disk.
DataRootChoice chooseDataRoot(const DataRootPlaces& places);

// The same with this process's environment and executable path.
DataRootChoice findDataRoot(const std::optional<std::filesystem::path>& commandLine);

// The running program's own path (from /proc/self/exe), or empty.
std::filesystem::path executablePath();

}  // namespace kd::app
