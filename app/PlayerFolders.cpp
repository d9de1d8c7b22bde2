#include "app/PlayerFolders.h"

#include <cstdlib>
#include <system_error>

#include "app/WindowPlacement.h"
#include "engine/log/Log.h"
#include "engine/store/DataDirectory.h"
#include "engine/store/DataDirectoryLock.h"
#include "game/services/ServiceSettings.h"

namespace kd::app {

namespace fs = std::filesystem;

namespace {

// $VARIABLE/kickduel when the variable names an absolute folder, else ~/FALLBACK/kickduel.
fs::path baseFolder(const char* variable, const char* home, const char* fallback) {
    if (variable && *variable && fs::path(variable).is_absolute()) return fs::path(variable) / "kickduel";
    if (home && *home) return fs::path(home) / fallback / "kickduel";
    return {};
}

// What an earlier version kept in the data folder, and the folder each belongs in now.
struct OldFile {
    const char* name;
    fs::path PlayerFolders::*folder;
};
constexpr OldFile kOldFiles[] = {
    {"kickduel.log", &PlayerFolders::state},        {"kickduel.1.log", &PlayerFolders::state},
    {"kickduel.2.log", &PlayerFolders::state},      {kWindowPlacementFile, &PlayerFolders::state},
    {kServiceSettingsFile, &PlayerFolders::config}, {"shader-cache", &PlayerFolders::cache},
};

bool present(const fs::path& p) {
    std::error_code ec;
    return fs::symlink_status(p, ec).type() != fs::file_type::not_found && !ec;
}

}  // namespace

FolderEnvironment FolderEnvironment::ofThisProcess() {
    FolderEnvironment e;
    e.home = std::getenv("HOME");
    e.dataHome = std::getenv("XDG_DATA_HOME");
    e.stateHome = std::getenv("XDG_STATE_HOME");
    e.configHome = std::getenv("XDG_CONFIG_HOME");
    e.cacheHome = std::getenv("XDG_CACHE_HOME");
    return e;
}

std::optional<PlayerFolders> choosePlayerFolders(const std::optional<fs::path>& dataDir,
                                                 const FolderEnvironment& env, std::string& why) {
    PlayerFolders f;
    f.data = chooseDataDirectory(dataDir, env.dataHome, env.home, why);
    if (f.data.empty()) return std::nullopt;
    if (dataDir && !dataDir->empty()) {
        f.state = f.config = f.cache = f.data;
        return f;
    }
    f.state = baseFolder(env.stateHome, env.home, ".local/state");
    f.config = baseFolder(env.configHome, env.home, ".config");
    f.cache = baseFolder(env.cacheHome, env.home, ".cache");
    // With no HOME, a folder whose variable is missing goes with the progress rather than nowhere.
    for (fs::path* p : {&f.state, &f.config, &f.cache})
        if (p->empty()) *p = f.data;
    return f;
}

std::optional<PlayerFolders> preparePlayerFolders(const std::optional<fs::path>& dataDir) {
    std::string why;
    auto folders = choosePlayerFolders(dataDir, FolderEnvironment::ofThisProcess(), why);
    if (!folders) {
        log::error("The data directory cannot be chosen: " + why + ".");
        return std::nullopt;
    }
    for (const fs::path* dir : {&folders->data, &folders->state, &folders->config, &folders->cache}) {
        std::error_code ec;
        fs::create_directories(*dir, ec);
        if (!ec && !fs::is_directory(*dir, ec) && !ec) ec = std::make_error_code(std::errc::not_a_directory);
        if (ec) {
            log::error("The data directory " + dir->string() + " cannot be created: " + ec.message() + ".");
            return std::nullopt;
        }
    }
    return folders;
}

LayoutMove moveOldLayout(const PlayerFolders& folders) {
    LayoutMove out;
    std::vector<const OldFile*> found;
    for (const OldFile& f : kOldFiles)
        if (folders.*f.folder != folders.data && present(folders.data / f.name)) found.push_back(&f);
    if (found.empty()) return out;

    // An older game still running there would go on writing the files being moved. Its lock file is
    // looked at only when it is there (taking it would otherwise make one).
    std::optional<DataDirectoryLock> oldLock;
    if (present(folders.data / lockFileName)) {
        LockAttempt a = DataDirectoryLock::take(folders.data);
        if (a.outcome == DataDirectoryLock::Outcome::Busy) {
            out.outcome = LayoutMove::Outcome::Busy;
            out.holder = a.holder;
            return out;
        }
        oldLock = std::move(a.lock);
    }
    out.outcome = LayoutMove::Outcome::Moved;
    for (const OldFile* f : found) {
        const fs::path from = folders.data / f->name;
        const fs::path to = folders.*f->folder / f->name;
        if (present(to)) {
            out.lines.push_back("Left " + from.string() + " where it was: " + to.string() +
                                " is already there");
            continue;
        }
        std::error_code ec;
        fs::rename(from, to, ec);
        if (ec == std::errc::cross_device_link) {
            // Another file system: copied whole, then the old one removed.
            fs::copy(from, to, fs::copy_options::recursive | fs::copy_options::copy_symlinks, ec);
            if (!ec) fs::remove_all(from, ec);
        }
        if (ec)
            out.lines.push_back("Left " + from.string() + " where it was: it cannot be moved to " +
                                to.string() + " (" + ec.message() + ")");
        else
            out.lines.push_back("Moved " + from.string() + " to " + to.string());
    }
    // The old lock file goes too, while it is held here: no older game is on it, and a newer one
    // locks the state folder.
    if (oldLock) {
        std::error_code ec;
        fs::remove(oldLock->file(), ec);
    }
    return out;
}

}  // namespace kd::app
