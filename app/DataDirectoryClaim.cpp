#include "app/DataDirectoryClaim.h"

#include <cstdio>
#include <string>

#include "app/PlayerFolders.h"
#include "engine/log/Log.h"

namespace kd::app {

int claimDataDirectory(const std::filesystem::path& directory, std::optional<DataDirectoryLock>& held) {
    LockAttempt a = DataDirectoryLock::take(directory);
    switch (a.outcome) {
        case DataDirectoryLock::Outcome::Held:
            held = std::move(a.lock);
            return 0;
        case DataDirectoryLock::Outcome::Busy: {
            const std::string who = a.holder > 0 ? " (process " + std::to_string(a.holder) + ")" : "";
            std::fprintf(stderr,
                         "kickduel: the data directory %s is in use by another kickduel%s; close it first, "
                         "or give this one another --data-dir\n",
                         directory.c_str(), who.c_str());
            return kBusyExit;
        }
        case DataDirectoryLock::Outcome::Unavailable:
            log::error("The data directory " + directory.string() + " cannot be locked (" + a.why +
                       "); this run goes on without keeping other kickduel processes out.");
            return 0;
    }
    return 0;
}

int claimForGame(const Options& options, std::optional<DataDirectoryLock>& held) {
    const auto folders = preparePlayerFolders(options.dataDir);
    if (!folders) return 1;  // the line saying why is written
    if (const int refused = claimDataDirectory(folders->state, held)) return refused;
    // Held, so no other game of this version is moving the same files. The log is opened once its
    // old file has moved, and what was moved is written down in it.
    const LayoutMove moved = moveOldLayout(*folders);
    if (moved.outcome == LayoutMove::Outcome::Busy) {
        const std::string who = moved.holder > 0 ? " (process " + std::to_string(moved.holder) + ")" : "";
        std::fprintf(stderr, "kickduel: an older kickduel%s is still running on %s; close it first\n",
                     who.c_str(), folders->data.c_str());
        return kBusyExit;
    }
    log::openFile(folders->state);
    for (const std::string& line : moved.lines) log::info(line);
    return 0;
}

}  // namespace kd::app
