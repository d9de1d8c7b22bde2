/*
 * Picks the directory for the game's lasting files and makes sure it exists. The choice sees the
 * environment only as arguments and signals failure by an empty path, which the preparing step
 * turns into a log line and nullopt before it creates anything.
 */
#include "engine/store/DataDirectory.h"

#include <cstdlib>
#include <system_error>

#include "engine/log/Log.h"

namespace kd {

std::filesystem::path chooseDataDirectory(const std::optional<std::filesystem::path>& fromCommandLine,
                                          const char* xdgDataHome, const char* home, std::string& why) {
    namespace fs = std::filesystem;
    if (fromCommandLine && !fromCommandLine->empty()) {
        // Absolute, so that a later change of the working directory cannot move the progress.
        std::error_code ec;
        fs::path absolute = fs::absolute(*fromCommandLine, ec);
        return ec ? *fromCommandLine : absolute;
    }
    // A relative value such as data falls through to HOME, so with /home/x the result is
    // /home/x/.local/share/kickduel.
    if (xdgDataHome && *xdgDataHome && fs::path(xdgDataHome).is_absolute())
        return fs::path(xdgDataHome) / "kickduel";
    if (home && *home) return fs::path(home) / ".local" / "share" / "kickduel";
    why = "neither --data-dir, XDG_DATA_HOME nor HOME names a place for it";
    return {};
}

std::optional<std::filesystem::path> prepareDataDirectory(
    const std::optional<std::filesystem::path>& fromCommandLine) {
    namespace fs = std::filesystem;
    std::string why;
    fs::path dir =
        chooseDataDirectory(fromCommandLine, std::getenv("XDG_DATA_HOME"), std::getenv("HOME"), why);
    if (dir.empty()) {
        log::error("The data directory cannot be chosen: " + why + ".");
        return std::nullopt;
    }
    std::error_code ec;
    fs::create_directories(dir, ec);
    // is_directory sets ec itself, hence the second test: its own error is kept for the log line,
    // and only a plain no becomes not_a_directory.
    if (!ec && !fs::is_directory(dir, ec) && !ec) ec = std::make_error_code(std::errc::not_a_directory);
    if (ec) {
        log::error("The data directory " + dir.string() + " cannot be created: " + ec.message() + ".");
        return std::nullopt;
    }
    return dir;
}

}  // namespace kd
