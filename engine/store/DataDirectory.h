#pragma once
// Where the game keeps what outlives a run: the progress database and the log. The first that is
// given wins: the `--data-dir` of the command line, then $XDG_DATA_HOME/kickduel, then
// ~/.local/share/kickduel.
#include <filesystem>
#include <optional>
#include <string>

namespace kd {

// The progress database's file name inside the data directory.
inline constexpr const char* progressFileName = "progress.db";

// Chooses the directory without touching the disk. An $XDG_DATA_HOME that is empty or relative is
// ignored, as the base-directory convention asks. Empty when nothing names a place (no HOME
// either); `why` then says so.
std::filesystem::path chooseDataDirectory(const std::optional<std::filesystem::path>& fromCommandLine,
                                          const char* xdgDataHome, const char* home, std::string& why);

// Chooses the directory from the command line and the environment, and creates it. On failure
// writes one error line naming the directory and the reason, and returns nothing.
std::optional<std::filesystem::path> prepareDataDirectory(
    const std::optional<std::filesystem::path>& fromCommandLine);

}  // namespace kd
