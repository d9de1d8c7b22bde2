#include "app/ProgressCommands.h"

#include <cstdio>
#include <cstdlib>

#include "engine/store/DataDirectory.h"
#include "engine/store/SqliteStore.h"
#include "game/progression/Progresslisting.h"

namespace kd::app {

int printProgress(const Options& o) {
    const auto dir = prepareDataDirectory(o.dataDir);
    if (!dir) return 1;  // the line saying why is written
    SqliteStore store(*dir / progressFileName);
    for (const auto& [key, value] : Listprogress(store)) std::printf("%s = %s\n", key.c_str(), value.c_str());
    std::fflush(stdout);
    return 0;
}

int resetProgress(const Options& o) {
    // Chosen, not created: a reset must not leave a fresh directory behind.
    std::string why;
    const auto dir = chooseDataDirectory(o.dataDir, std::getenv("XDG_DATA_HOME"), std::getenv("HOME"), why);
    if (dir.empty()) {
        std::fprintf(stderr, "kickduel: no data directory to reset: %s\n", why.c_str());
        return 1;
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
