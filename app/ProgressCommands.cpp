#include "app/ProgressCommands.h"

#include <cstdio>
#include <cstdlib>

#include "app/DataDirectoryClaim.h"
#include "app/PlayerFolders.h"
#include "engine/log/Log.h"
#include "engine/log/Printable.h"
#include "engine/store/DataDirectory.h"
#include "engine/store/MemoryStore.h"
#include "engine/store/SqliteStore.h"
#include "game/progression/Progresslisting.h"

namespace kd::app {

int printProgress(const Options& o) {
    // Chosen, not created, and read without a lock: the listing changes nothing, so it may run
    // beside a game and shows the progress of the game's last finished frame.
    std::string why;
    const auto dir = chooseDataDirectory(o.dataDir, std::getenv("XDG_DATA_HOME"), std::getenv("HOME"), why);
    if (dir.empty()) {
        log::say("no data directory to list: " + why);
        return 1;
    }
    const auto file = dir / progressFileName;
    std::vector<StoredValue> values;
    if (SqliteStore::readSnapshot(file, values, why) == SqliteStore::Snapshot::Unreadable) {
        // The defaults printed here would pass for the stored progress.
        log::say("cannot read the progress in " + file.string() + " (" + why + ")");
        return 1;
    }
    MemoryStore snapshot;
    for (const StoredValue& v : values) {
        if (const int* i = std::get_if<int>(&v.value))
            snapshot.setInt(v.key, *i);
        else
            snapshot.setString(v.key, std::get<std::string>(v.value));
    }
    // The stored texts are the file's: a hand-edited one may hold a line break or an escape.
    for (const auto& [key, value] : Listprogress(snapshot))
        std::printf("%s = %s\n", printable(key).c_str(), printable(value).c_str());
    std::fflush(stdout);
    return 0;
}

int resetProgress(const Options& o) {
    // Chosen, not created: a reset must not leave a fresh directory behind.
    std::string why;
    const auto folders = choosePlayerFolders(o.dataDir, FolderEnvironment::ofThisProcess(), why);
    if (!folders) {
        log::say("no data directory to reset: " + why);
        return 1;
    }
    const std::filesystem::path& dir = folders->data;
    // Not under a running game, which would go on writing into the files removed here: a game
    // holds the state folder, an older version the progress folder itself. A folder that is not
    // there has no game in it, and is not made just to be locked.
    std::optional<DataDirectoryLock> lock, olderLock;
    std::error_code ec;
    if (std::filesystem::is_directory(folders->state, ec))
        if (const int refused = claimDataDirectory(folders->state, o.noLock, lock)) return refused;
    if (folders->state != dir && std::filesystem::exists(dir / lockFileName, ec))
        if (const int refused = claimDataDirectory(dir, o.noLock, olderLock)) return refused;
    if (Storedprogressfiles(dir).empty()) {
        std::printf("There is no stored progress in %s: nothing to remove.\n", dir.c_str());
        return 0;
    }
    std::printf("%s\n", Describereset(dir).c_str());
    if (!o.yes) {
        std::printf("Nothing was removed. Run again with --reset-progress --yes to remove these files.\n");
        std::fflush(stdout);
        return kUsageExit;
    }
    std::fflush(stdout);
    if (!SqliteStore::removeFiles(dir / progressFileName)) {
        std::fprintf(stderr,
                     "kickduel: the progress could not be removed completely (see the lines above)\n");
        return 1;
    }
    std::printf("Progress removed.\n");
    return 0;
}

}  // namespace kd::app
