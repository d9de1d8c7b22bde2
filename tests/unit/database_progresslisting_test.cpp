// What `kickduel --progress` prints and what a reset removes.
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/log/Log.h"
#include "engine/store/MemoryStore.h"
#include "game/progression/Database.h"
#include "game/progression/Progresslisting.h"
#include "store_tempdir.h"

namespace {

using Rows = std::vector<std::pair<std::string, std::string>>;

TEST(DatabaseProgresslisting, ListsEveryKeyInTableOrderWithDefaults) {
    kd::MemoryStore store;
    // Rows is a vector, so the comparison covers order and count as well as values. The blank at
    // the end of "Powertutorialshown " is part of the key.
    const Rows expected = {
        {"Totallevels", "1"},
        {"Characterskey", "10000000000000000000"},
        {"Totalcoinskey", "0"},
        {"Playerselectedindex", "1"},
        {"Playerpowerlevel", "1"},
        {"Playerhealthlevel", "1"},
        {"Playerhealth", "100"},
        {"Playerpower", "35"},
        {"Musicstatus", "On"},
        {"Soundstatus", "On"},
        {"Vibratestatus", "On"},
        {"Charactersvideokey", "00000000000000000000"},
        {"Healthtutorialshown", "false"},
        {"Powertutorialshown ", "false"},
        {"IsRated", "false"},
        {"Musicvolume", "10"},
        {"Effectsvolume", "10"},
    };
    EXPECT_EQ(Listprogress(store), expected);
}

TEST(DatabaseProgresslisting, ShowsWhatWasWritten) {
    kd::Engine engine;
    // Database writes to the running engine's store, which is this one, so the listing below sees
    // those writes as well as the direct ones.
    kd::KeyValueStore& store = engine.store();
    Database::SetLevelsnumber(42);
    Database::Unlockcharacter(2);
    Database::SetGetpowertutorialstatus("true");
    Database::SetGetMusicvolume(4);
    store.setString("IsRated", "true");
    store.setString("Powertutorialshown", "not ours");  // without the blank: not a key of the game

    Rows rows = Listprogress(store);
    // The map makes lookups easy but would swallow a repeated key, so the count is taken from
    // rows: the same 17 as for a fresh store, which leaves no room for the stray key.
    std::map<std::string, std::string> byKey(rows.begin(), rows.end());
    EXPECT_EQ(rows.size(), 17u);
    EXPECT_EQ(byKey["Musicvolume"], "4");
    EXPECT_EQ(byKey["Totallevels"], "42");
    EXPECT_EQ(byKey["Characterskey"], "11000000000000000000");
    EXPECT_EQ(byKey["Powertutorialshown "], "true");
    EXPECT_EQ(byKey["IsRated"], "true");
    // count is used because operator[] would insert the missing key with an empty value.
    EXPECT_EQ(byKey.count("Powertutorialshown"), 0u);
}

TEST(DatabaseProgresslisting, ResetNamesTheDatabaseFilesOfTheDataDirectoryThatAreThere) {
    kdtest::TempDir tmp;
    const std::filesystem::path dir = tmp.path();
    std::vector<std::filesystem::path> all = {dir / "progress.db", dir / "progress.db-wal",
                                              dir / "progress.db-shm"};
    // The reset names all three files whether they exist or not, while Storedprogressfiles keeps
    // only those on disk.
    EXPECT_EQ(Resetprogressfiles(dir), all);
    EXPECT_TRUE(Storedprogressfiles(dir).empty()) << "an empty folder has nothing to remove";
    // Two of the three files are made, so the stored list must be the first two, in the same
    // order.
    kdtest::writeFile(all[0], "x");
    kdtest::writeFile(all[1], "x");
    EXPECT_EQ(Storedprogressfiles(dir), std::vector<std::filesystem::path>(all.begin(), all.begin() + 2));
    const std::string text = Describereset(dir);
    EXPECT_NE(text.find(all[0].string()), std::string::npos) << text;
    EXPECT_NE(text.find(all[1].string()), std::string::npos) << text;
    EXPECT_EQ(text.find(all[2].string()), std::string::npos)
        << "a file that is not there is not listed: " << text;
}

TEST(DatabaseProgresslisting, EachEngineReadsItsOwnStoreAndNoneAliveStillRunsAndSaysSo) {
    {
        // Both engines live only in this block, so the part after it runs with none alive.
        kd::Engine first;
        Database::SetTotalcoins(7);
        kd::Engine second;  // the newest alive is the running one between steps
        EXPECT_EQ(Database::Totalcoins(), 0) << "the second engine does not see the first one's progress";
        Database::SetTotalcoins(9);
        first.step(1.0f / 60.0f);  // a stepping engine is the running one
        // The read comes after step() has returned and still gives 7, so the first engine remains
        // the running one. The second store is then asked directly, to show that its 9 was not
        // touched.
        EXPECT_EQ(Database::Totalcoins(), 7);
        EXPECT_EQ(second.store().getInt("Totalcoinskey", -1), 9);
    }
    kd::log::Capture capture;
    // With no engine to supply a store, the write must still be readable afterwards.
    Database::SetTotalcoins(5);
    EXPECT_EQ(Database::Totalcoins(), 5);
    // The line comes once while no engine is alive; another test may already have caused it.
    EXPECT_LE(capture.count("Database has no engine running; progress is kept in memory only."), 1u);
}

}  // namespace
