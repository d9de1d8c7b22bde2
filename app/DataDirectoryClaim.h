#pragma once
// A game, a replay and a reset have the data directory to themselves (engine/store/DataDirectoryLock.h).
#include <filesystem>
#include <optional>

#include "app/CommandLine.h"
#include "engine/store/DataDirectoryLock.h"

namespace kd::app {

// Takes the lock of `directory` into `held` and answers 0. When another kickduel has it, or no lock
// can be had there at all (a lock file that is a folder, a FIFO or a link; a directory that cannot
// be written; a file system that refuses locks), prints one line naming the directory and what to do
// and answers kBusyExit: a game that cannot know it is alone there does not start. `goOnUnlocked`
// (--no-lock) lets the second kind go on after a log line; another game holding it is never shared.
int claimDataDirectory(const std::filesystem::path& directory, bool goOnUnlocked,
                       std::optional<DataDirectoryLock>& held);

// For a game or a replay: prepares the folders the options name (1 after one line when one cannot
// be made), claims the state folder as above, and moves the files an earlier version kept in the
// progress folder to their places (kBusyExit, after one line, while an older game still runs there).
int claimForGame(const Options& options, std::optional<DataDirectoryLock>& held);

}  // namespace kd::app
