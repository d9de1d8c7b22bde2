/*
 * Tries to give a run its data directory to itself, and turns a refusal into one printed line and
 * an exit code. A game or replay goes through claimForGame, which prepares the folders, locks the
 * state folder, moves old files and only then opens the log; claimDataDirectory is the locking
 * step alone. Both answer 0 for "go on", and the lock ends up in the caller's `held`.
 */
#include "app/DataDirectoryClaim.h"

#include <string>

#include "app/PlayerFolders.h"
#include "engine/log/Log.h"

namespace kd::app {

int claimDataDirectory(const std::filesystem::path& directory, bool goOnUnlocked,
                       std::optional<DataDirectoryLock>& held) {
    LockAttempt a = DataDirectoryLock::take(directory);
    switch (a.outcome) {
        case DataDirectoryLock::Outcome::Held:
            // Moved out because `a` ends with this call, while the lock has to last as long as the
            // caller's run.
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
                // `held` stays as it was, so an answer of 0 does not prove that a lock was taken.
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
    const auto folders = preparePlayerFolders(options.dataDir);
    if (!folders) return 1;  // the line saying why is written
    // A refusal is passed on unchanged, before any old file is moved.
    if (const int refused = claimDataDirectory(folders->state, options.noLock, held)) return refused;
    // Held, so no other game of this version is moving the same files. The log is opened once its
    // old file has moved, and what was moved is written down in it.
    const LayoutMove moved = moveOldLayout(*folders);
    if (moved.outcome == LayoutMove::Outcome::Busy) {
        const std::string who = moved.holder > 0 ? " (process " + std::to_string(moved.holder) + ")" : "";
        log::say("an older kickduel" + who + " is still running on " + folders->data.string() +
                 "; close it first");
        // The lock taken above is still in `held` on this way out; letting it go is up to the
        // caller.
        return kBusyExit;
    }
    log::openFile(folders->state);
    for (const std::string& line : moved.lines) log::info(line);
    return 0;
}

}  // namespace kd::app
