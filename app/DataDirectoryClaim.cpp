#include "app/DataDirectoryClaim.h"

#include <string>

#include "engine/log/Log.h"
#include "engine/store/DataDirectory.h"

namespace kd::app {

int claimDataDirectory(const std::filesystem::path& directory, bool goOnUnlocked,
                       std::optional<DataDirectoryLock>& held) {
    LockAttempt a = DataDirectoryLock::take(directory);
    switch (a.outcome) {
        case DataDirectoryLock::Outcome::Held:
            held = std::move(a.lock);
            return 0;
        case DataDirectoryLock::Outcome::Busy: {
            const std::string who = a.holder > 0 ? " (process " + std::to_string(a.holder) + ")" : "";
            log::say("the data directory " + directory.string() + " is in use by another kickduel" + who +
                     "; close it first, or give this one another --data-dir");
            return kBusyExit;
        }
        case DataDirectoryLock::Outcome::Unavailable:
            if (goOnUnlocked) {
                log::error(
                    "The data directory " + directory.string() + " cannot be locked (" + a.why +
                    "); with --no-lock this run goes on without keeping other kickduel processes out.");
                return 0;
            }
            log::say("the data directory " + directory.string() + " cannot be locked (" + a.why +
                     "), so another kickduel could play on it unseen; if none runs, remove " +
                     (directory / lockFileName).string() +
                     " or make the directory writable, or give another --data-dir (--no-lock starts anyway, "
                     "at your own risk)");
            return kBusyExit;
    }
    return 0;
}

int claimForGame(const Options& options, std::optional<DataDirectoryLock>& held) {
    const auto dir = prepareDataDirectory(options.dataDir);
    if (!dir) return 1;  // the line saying why is written
    return claimDataDirectory(*dir, options.noLock, held);
}

}  // namespace kd::app
