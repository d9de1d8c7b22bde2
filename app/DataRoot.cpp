#include "app/DataRoot.h"

#include <cstdlib>
#include <string_view>
#include <system_error>

namespace kd::app {

namespace fs = std::filesystem;

namespace {

bool named(const char* v) {
    return v && *v;
}

// Absolute and without dot segments, so the log and the error line name a real place.
fs::path tidy(const fs::path& p) {
    // The error_code form keeps a failure from throwing; the path is then normalised as given.
    // Normalising is textual and follows no links: /opt/kd/bin/../share/kickduel becomes
    // /opt/kd/share/kickduel.
    std::error_code ec;
    const fs::path a = fs::absolute(p, ec);
    return (ec ? p : a).lexically_normal();
}

std::string listed(const std::vector<fs::path>& dirs) {
    std::string out;
    for (const fs::path& d : dirs) out += (out.empty() ? "" : ", ") + d.string();
    return out;
}

}  // namespace

bool holdsGameData(const fs::path& dir) {
    std::error_code ec;
    return fs::is_regular_file(dir / "data" / "levels.json", ec);
}

DataRootChoice chooseDataRoot(const DataRootPlaces& p) {
    DataRootChoice c;
    // A place the developer named must hold the data: falling through to another copy would hide
    // the mistake behind the wrong files.
    auto insist = [&](const fs::path& dir, const std::string& what) {
        const fs::path d = tidy(dir);
        c.tried.push_back(d);
        if (holdsGameData(d))
            c.root = d;
        else
            c.error = what + " " + d.string() + " does not hold the game's data (no data/levels.json there)";
        return c;
    };
    if (p.commandLine && !p.commandLine->empty()) return insist(*p.commandLine, "--data-root");
    if (named(p.variable)) return insist(p.variable, kDataRootVariable);

    std::vector<fs::path> places;
    // games/kickduel under each: <data home>/kickduel itself is the player's progress folder.
    const fs::path own = fs::path("games") / "kickduel";
    if (!p.executable.empty()) places.push_back(p.executable.parent_path() / ".." / "share" / own);
    if (named(p.xdgDataHome) && fs::path(p.xdgDataHome).is_absolute())
        places.push_back(fs::path(p.xdgDataHome) / own);
    else if (named(p.home))
        places.push_back(fs::path(p.home) / ".local" / "share" / own);
    const std::string dirs = named(p.xdgDataDirs) ? p.xdgDataDirs : "/usr/local/share:/usr/share";
    for (std::size_t start = 0; start <= dirs.size();) {
        const std::size_t end = std::min(dirs.find(':', start), dirs.size());
        const fs::path d = std::string_view(dirs).substr(start, end - start);
        // Relative entries are ignored, as the base-directory convention asks.
        if (d.is_absolute()) places.push_back(d / own);
        start = end + 1;
    }
    for (const fs::path& place : places) {
        const fs::path d = tidy(place);
        c.tried.push_back(d);
        if (holdsGameData(d)) {
            c.root = d;
            return c;
        }
    }
    c.error = "the game's data (data/levels.json) is in none of " + listed(c.tried) +
              "; name it with --data-root DIR or " + kDataRootVariable;
    return c;
}

fs::path executablePath() {
    std::error_code ec;
    fs::path p = fs::read_symlink("/proc/self/exe", ec);
    return ec ? fs::path() : p;
}

DataRootChoice findDataRoot(const std::optional<fs::path>& commandLine) {
    DataRootPlaces p;
    p.commandLine = commandLine;
    // getenv's pointers are borrowed, so the environment must not change before chooseDataRoot
    // returns.
    p.variable = std::getenv(kDataRootVariable);
    p.executable = executablePath();
    p.xdgDataHome = std::getenv("XDG_DATA_HOME");
    p.home = std::getenv("HOME");
    p.xdgDataDirs = std::getenv("XDG_DATA_DIRS");
    return chooseDataRoot(p);
}

}  // namespace kd::app
