/*
 * Claims the data directory for one run and turns the outcome into an exit code, where 0 means the
 * run may go on. A game first has its directory prepared, then both entry points share the same
 * locking step.
 */
#include "app/DataDirectoryClaim.h"

#include <cstdio>
#include <string>

#include "engine/log/Log.h"
#include "engine/store/DataDirectory.h"

namespace kd::app {

int claimDataDirectory(const std::filesystem::path& directory, std::optional<DataDirectoryLock>& held) {
    LockAttempt a = DataDirectoryLock::take(directory);
    switch (a.outcome) {
        case DataDirectoryLock::Outcome::Held:
            // The lock moves into the caller's `held`, since `a` ends with this call.
            held = std::move(a.lock);
            return 0;
        case DataDirectoryLock::Outcome::Busy: {
            // The process number is named only when it is above 0.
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
            // Also 0, but `held` stays as it was, so 0 alone does not prove a lock.
            return 0;
    }
    return 0;
}

int claimForGame(const Options& options, std::optional<DataDirectoryLock>& held) {
    const auto dir = prepareDataDirectory(options.dataDir);
    if (!dir) return 1;  // the line saying why is written
    return claimDataDirectory(*dir, held);
}

}  // namespace kd::app
