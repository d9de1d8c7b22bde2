#pragma once
// A game, a replay and a reset have the data directory to themselves (engine/store/DataDirectoryLock.h).
#include <filesystem>
#include <optional>

#include "app/CommandLine.h"
#include "engine/store/DataDirectoryLock.h"

namespace kd::app {

// Takes the lock of `directory` into `held` and answers 0; when another kickduel has it, prints one
// line naming the directory on standard error and answers kBusyExit. A directory where no lock can
// be made (read-only, say) is one log line, and the run goes on without one: what it can save, it
// saves as before.
int claimDataDirectory(const std::filesystem::path& directory, std::optional<DataDirectoryLock>& held);

// For a game or a replay: prepares the folders the options name (1 after one line when one cannot
// be made), claims the state folder as above, and moves the files an earlier version kept in the
// progress folder to their places (kBusyExit, after one line, while an older game still runs there).
int claimForGame(const Options& options, std::optional<DataDirectoryLock>& held);

}  // namespace kd::app
