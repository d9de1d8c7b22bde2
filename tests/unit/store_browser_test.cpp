// The browser build's store, on a stand-in for the browser's local storage: a frame's writes land in
// one write, an entry that is not ours is set aside, a refused write is retried, storage that
// cannot be reached keeps the run in memory.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "app/web/BrowserStorage.h"
#include "app/web/BrowserStore.h"
#include "engine/log/Log.h"
#include "unit/fake_browser_storage.h"

namespace {

using FakeStorage = kdtest::FakeBrowserStorage;

// The member order matters: storage is built before use, which refers to it, and is destroyed
// after it.
struct BrowserStoreTest : ::testing::Test {
    FakeStorage storage;
    kdtest::UseBrowserStorage use{storage};
};

// Counts error lines only, so ordinary messages such as the one about progress being saved again
// do not disturb the checks.
std::size_t errorLines(const kd::log::Capture& c) {
    std::size_t n = 0;
    for (const auto& l : c.lines()) n += l.isError ? 1 : 0;
    return n;
}

// Values gather in memory and commit() writes them as a single entry, and only if something
// changed. The fake storage's write counter shows each step.
TEST_F(BrowserStoreTest, AFramesWritesLandInOneWriteAndComeBackNextVisit) {
    {
        kd::app::BrowserStore store("progress");
        store.setInt("Totallevels", 3);
        store.setString("Characterskey", "11000");
        store.setInt("Totalcoinskey", -20);
        store.setString("Powertutorialshown ", "true");  // a key with its trailing blank
        EXPECT_EQ(storage.writes, 0) << "nothing reaches storage before the frame's commit";
        EXPECT_TRUE(store.commit());
        EXPECT_EQ(storage.writes, 1);
        EXPECT_TRUE(store.commit());
        EXPECT_EQ(storage.writes, 1) << "a commit with nothing new writes nothing";
        store.setInt("Totallevels", 3);
        EXPECT_TRUE(store.commit());
        EXPECT_EQ(storage.writes, 1) << "writing the same value again is no change";
    }
    // The first store has closed by now, so these values can come only from the storage.
    kd::app::BrowserStore again("progress");
    EXPECT_EQ(again.getInt("Totallevels", 1), 3);
    EXPECT_EQ(again.getString("Characterskey", ""), "11000");
    EXPECT_EQ(again.getInt("Totalcoinskey", 0), -20);
    EXPECT_EQ(again.getString("Powertutorialshown ", "false"), "true");
    // Keys are matched exactly: without its trailing blank the name is a different key.
    EXPECT_EQ(again.getString("Powertutorialshown", "missing"), "missing");
    // A number is not a text and a text is not a number: each kind reads back as stored.
    EXPECT_EQ(again.getString("Totallevels", "default"), "default");
    // The text "11000" looks like a number but is not converted, so the caller gets its default.
    EXPECT_EQ(again.getInt("Characterskey", 7), 7);
}

// No commit is called here: closing the store has to save what is still pending.
TEST_F(BrowserStoreTest, TheLastWritesAreSavedWhenTheStoreCloses) {
    {
        kd::app::BrowserStore store("progress");
        store.setInt("Totallevels", 9);
    }
    EXPECT_EQ(kd::app::BrowserStore("progress").getInt("Totallevels", 1), 9);
}

TEST_F(BrowserStoreTest, AnEntryThatIsNotOursIsSetAsideAndTheGameStartsFresh) {
    // The value alone is as long as an entry may be, and the 8 characters of JSON around it push
    // the whole over the limit.
    const std::string tooLong = "{\"a\":\"" + std::string(kd::app::BrowserStore::kMaxBytes, 'x') + "\"}";
    const struct {
        const char* what;
        std::string text;
    } cases[] = {
        {"not JSON", "{\"Totallevels\": 3"},
        {"not an object", "[1, 2, 3]"},
        {"a fraction", "{\"Totallevels\": 2.5}"},
        {"a nested object", "{\"Totallevels\": {\"n\": 1}}"},
        {"a truth value", "{\"IsRated\": true}"},
        {"a number past int", "{\"Totalcoinskey\": 9999999999}"},
        {"too long", tooLong},
    };
    // One bad value spoils the whole entry. Nothing is salvaged or rounded, so the fraction 2.5
    // yields the default 1 and not 2.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Emptied each round, so the copies counted below belong to this case alone.
        storage.entries.clear();
        storage.entries["progress"] = c.text;
        // In place before the store is built, because the constructor reads the entry and reports
        // the damage.
        kd::log::Capture log;
        kd::app::BrowserStore store("progress");
        EXPECT_EQ(store.getInt("Totallevels", 1), 1);
        EXPECT_TRUE(store.entries().empty());
        EXPECT_EQ(errorLines(log), 1u);
        EXPECT_EQ(storage.entries.count("progress"), 0u) << "the damaged entry is not left in place";
        int aside = 0;
        // Looks for names that begin with the prefix, since the rest of the name is not fixed. The
        // copy has to hold the damaged text unchanged.
        for (const auto& [name, text] : storage.entries)
            if (name.rfind("progress.damaged-", 0) == 0) {
                ++aside;
                EXPECT_EQ(text, c.text);
            }
        // What cannot be kept whole (larger than an entry of ours may be) is not copied.
        EXPECT_EQ(aside, c.text.size() > kd::app::BrowserStore::kMaxBytes ? 0 : 1);
        // The game goes on and saves from the defaults.
        store.setInt("Totallevels", 2);
        EXPECT_TRUE(store.commit());
        // Read through a second store, so the value comes from storage and not from the first
        // store's memory.
        EXPECT_EQ(kd::app::BrowserStore("progress").getInt("Totallevels", 1), 2);
    }
}

// A refused commit keeps its changes pending. Both the log and the page are told when saving
// starts to fail and when it works again, not at each attempt in between.
TEST_F(BrowserStoreTest, ARefusedWriteIsOneLineAndIsTriedAgainUntilItWorks) {
    kd::log::Capture log;
    kd::app::BrowserStore store("progress");
    storage.refuseWrites = true;
    store.setInt("Totallevels", 4);
    EXPECT_FALSE(store.commit());
    // A new change between the two refusals, so the second commit fails with more to save than the
    // first.
    store.setInt("Totalcoinskey", 50);
    EXPECT_FALSE(store.commit());
    EXPECT_EQ(errorLines(log), 1u) << "a failure that goes on is reported once";
    using kd::app::storage::Saving;
    EXPECT_EQ(storage.told, std::vector<Saving>{Saving::Full}) << "the page says it once, too";
    EXPECT_EQ(store.getInt("Totallevels", 1), 4) << "the values stay in memory meanwhile";
    storage.refuseWrites = false;
    // Nothing was set since the last refusal, so this commit has work only because the earlier
    // changes were kept.
    EXPECT_TRUE(store.commit());
    EXPECT_TRUE(log.contains("Progress is saved again"));
    EXPECT_EQ(storage.told, (std::vector<Saving>{Saving::Full, Saving::Saved}))
        << "and takes its notice away";
    kd::app::BrowserStore again("progress");
    EXPECT_EQ(again.getInt("Totallevels", 1), 4);
    // Both values arrive, though each was first set before a different refused commit.
    EXPECT_EQ(again.getInt("Totalcoinskey", 0), 50);
}

// Unreachable storage is treated differently from a refused write: the store gives up on saving
// for the visit and does not retry.
TEST_F(BrowserStoreTest, UnreachableStorageKeepsTheVisitInMemoryAndTouchesNothing) {
    storage.entries["progress"] = "{\"Totallevels\": 7}";
    storage.unreachable = true;
    // The store finds out in its constructor that storage is blocked, so the capture has to exist
    // before it.
    kd::log::Capture log;
    kd::app::BrowserStore store("progress");
    EXPECT_EQ(errorLines(log), 1u);
    EXPECT_EQ(storage.told, std::vector<kd::app::storage::Saving>{kd::app::storage::Saving::Blocked});
    store.setInt("Totallevels", 8);
    EXPECT_EQ(store.getInt("Totallevels", 1), 8);
    // Returns true although nothing is written, where a refused write returns false.
    EXPECT_TRUE(store.commit());
    EXPECT_EQ(storage.writes, 0);
    // The visit began without knowing the stored level 7. Writing its own values over that entry
    // would lose the progress in it.
    EXPECT_EQ(storage.entries["progress"], "{\"Totallevels\": 7}")
        << "what could not be read is not overwritten";
}

}  // namespace
