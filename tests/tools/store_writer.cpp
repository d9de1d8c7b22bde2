// Writes frames into a store until it is killed: the crash test's child. Each frame sets every key
// to values of the same frame number k, commits, and only then prints k, so every number on stdout
// is a frame the store reported finished.
//
//   store_writer FILE [full|normal]   continues from the frame stored in FILE; the store syncs
//                                     every commit (full, the default) or not (normal)
#include <cstdio>
#include <string>

#include "engine/store/SqliteStore.h"

int main(int argc, char** argv) {
    if (argc < 2 || argc > 3) {
        std::fprintf(stderr, "usage: store_writer FILE [full|normal]\n");
        return 2;
    }
    bool normal = argc == 3 && std::string(argv[2]) == "normal";
    kd::SqliteStore store(
        argv[1], normal ? kd::SqliteStore::Durability::ProcessCrash : kd::SqliteStore::Durability::PowerLoss);
    for (int k = store.getInt("level", 0) + 1;; ++k) {
        store.setInt("level", k);
        store.setInt("coins", k * 10);
        store.setString("name", "frame-" + std::to_string(k));
        // More keys make a frame span more pages, so a torn frame would have places to show.
        for (int i = 0; i < 8; ++i)
            store.setString("slot" + std::to_string(i), std::string(200, char('a' + k % 26)));
        if (!store.commit()) return 1;
        std::printf("%d\n", k);
        std::fflush(stdout);
    }
}
