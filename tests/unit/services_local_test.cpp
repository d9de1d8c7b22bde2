// The local services: reminders in the progress database on the local wall clock, the settings
// file, the test-ad provider's threads and overlay, local analytics.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <time.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "engine/core/Engine.h"
#include "engine/log/Log.h"
#include "engine/services/LocalAnalytics.h"
#include "engine/services/OutsideServices.h"
#include "engine/services/SqliteReminders.h"
#include "engine/store/SqliteStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/services/ServiceSettings.h"
#include "game/services/TestAds.h"
#include "store_tempdir.h"

namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::system_clock;

// Runs a test in a time zone with summer time (no zone files needed: a POSIX rule).
class LocalZone {
public:
    // Puts the zone in force for the rest of the scope. The old value is copied into a string
    // before setenv runs, because setenv may invalidate the pointer getenv returned. tzset then
    // makes the C library read TZ again.
    explicit LocalZone(const char* tz) {
        if (const char* old = getenv("TZ")) old_ = old;
        setenv("TZ", tz, 1);
        tzset();
    }
    // Runs on every way out of the test, also when an ASSERT returns early, so the zone does not
    // leak into the tests that follow.
    ~LocalZone() {
        if (old_.empty())
            unsetenv("TZ");
        else
            setenv("TZ", old_.c_str(), 1);
        tzset();
    }

private:
    std::string old_;
};

// Turns a wall-clock reading into a time point through mktime, so the result depends on the zone
// in force at the call: a LocalZone has to exist first. tm counts years from 1900 and months from
// 0, so 2026-06-10 goes in as 126, 5, 10.
Clock::time_point local(int y, int mo, int d, int h, int mi) {
    std::tm t{};
    t.tm_year = y - 1900;
    t.tm_mon = mo - 1;
    t.tm_mday = d;
    t.tm_hour = h;
    t.tm_min = mi;
    // Minus one leaves it to mktime to work out whether summer time applies on that date. A fixed
    // 0 or 1 would shift the readings of half the year by an hour.
    t.tm_isdst = -1;
    return Clock::from_time_t(mktime(&t));
}

// Adding hours here means moving the wall clock, not adding elapsed seconds, so a reminder set for
// 18:00 still fires at 18:00 after a clock change.
TEST(ServicesReminders, HoursCountOnTheLocalWallClockAcrossSummerTime) {
    // The rule reads: one hour ahead of UTC, summer time from the last Sunday of March to the last
    // Sunday of October at 03:00. In 2026 those are 29 March and 25 October, the nights used
    // below.
    LocalZone zone("CET-1CEST,M3.5.0,M10.5.0/3");
    // An ordinary day, the night the clocks go forward, the night they go back.
    EXPECT_EQ(kd::localTimeText(kd::addLocalHours(local(2026, 6, 10, 18, 0), 24)), "2026-06-11 18:00:00");
    // 18:00 on the 28th is 17:00 UTC, and 18:00 on the 29th is 16:00 UTC. Adding 24 elapsed hours
    // would give 19:00.
    EXPECT_EQ(kd::localTimeText(kd::addLocalHours(local(2026, 3, 28, 18, 0), 24)), "2026-03-29 18:00:00");
    // The other way round: 25 hours pass between the two readings, and 24 elapsed hours would give
    // 17:00.
    EXPECT_EQ(kd::localTimeText(kd::addLocalHours(local(2026, 10, 24, 18, 0), 24)), "2026-10-25 18:00:00");
    // 168 hours are seven days, so the date moves a week and the hour stays.
    EXPECT_EQ(kd::localTimeText(kd::addLocalHours(local(2026, 6, 10, 20, 0), 168)), "2026-06-17 20:00:00");
    EXPECT_EQ(kd::addLocalHours(local(2026, 6, 10, 18, 0), 0), local(2026, 6, 10, 18, 0));
    // The forward night is 23 hours long by the clock of the world.
    EXPECT_EQ(kd::addLocalHours(local(2026, 3, 28, 18, 0), 24) - local(2026, 3, 28, 18, 0), 23h);
}

// The store and the reminders share one file. The store stays open throughout, so the reminders
// are written beside a live user of the same database.
TEST(ServicesReminders, OneRowPerIdentifierReplacedWhenScheduledAgainBesideTheStore) {
    LocalZone zone("CET-1CEST,M3.5.0,M10.5.0/3");
    kdtest::TempDir dir;
    const auto file = dir / "progress.db";
    kd::SqliteStore store(file);
    store.setString("Characterskey", "1000");
    // Committed before the reminders open the file, so they meet a database that already holds the
    // store's data.
    ASSERT_TRUE(store.commit());
    {
        kd::SqliteReminders reminders(file);
        ASSERT_TRUE(reminders.open());
        reminders.registerChannel({"channel_id", "Default Channel", "Generic notifications", 4});
        reminders.schedule(
            {"channel_id", 1, "kickduel", "first", kd::addLocalHours(local(2026, 6, 10, 18, 0), 24)});
        // The quotes and the SQL inside the text would break a statement put together by pasting
        // strings. The text has to come back character for character.
        reminders.schedule({"channel_id", 2, "kickduel", "it's \"quoted\"; DROP TABLE reminders;--",
                            local(2026, 6, 12, 9, 30)});
        // A later start: identifier 1 again, later.
        reminders.schedule(
            {"channel_id", 1, "kickduel", "first", kd::addLocalHours(local(2026, 6, 10, 20, 0), 24)});
        // Deleting a channel and registering it again must leave the scheduled rows alone: two
        // rows and one channel are expected afterwards.
        reminders.deleteChannel("channel_id");
        reminders.registerChannel({"channel_id", "Default Channel", "Generic notifications", 4});
        const auto rows = reminders.reminders();
        // Three calls to schedule with two identifiers make two rows, because the second call for
        // identifier 1 replaces the first.
        ASSERT_EQ(rows.size(), 2u);
        EXPECT_EQ(rows[0].id, 1);
        // The time of the later call wins: 20:00 on 10 June plus 24 hours, not the 18:00 of the
        // first call.
        EXPECT_EQ(rows[0].fireLocal, "2026-06-11 20:00:00");
        EXPECT_EQ(rows[1].text, "it's \"quoted\"; DROP TABLE reminders;--");
        ASSERT_EQ(reminders.channels().size(), 1u);
        EXPECT_EQ(reminders.channels()[0].importance, 4);
    }
    // The store's own values are untouched, and it still opens the file as its own.
    kd::SqliteStore again(file);
    EXPECT_EQ(again.getString("Characterskey", ""), "1000");
    EXPECT_TRUE(again.saving());
    // A fresh object reads the rows without an explicit call to open(), which also shows that they
    // outlived the object that wrote them.
    EXPECT_EQ(kd::SqliteReminders(file).reminders().size(), 2u);
}

// After a failed open() the object stays usable: schedule does nothing and reminders() returns an
// empty list.
TEST(ServicesReminders, AnUnusableDatabaseIsOneLineAndNoCrash) {
    // A folder where the file should be, and a FIFO nobody writes to (which must not hold the start).
    for (bool fifo : {false, true}) {
        SCOPED_TRACE(fifo ? "a FIFO" : "a folder");
        kdtest::TempDir dir;
        if (fifo)
            ASSERT_EQ(mkfifo((dir / "progress.db").c_str(), 0600), 0);
        else
            std::filesystem::create_directory(dir / "progress.db");
        // Capturing starts before the object is built, so a line logged by the constructor would
        // be counted too.
        kd::log::Capture log;
        kd::SqliteReminders reminders(dir / "progress.db");
        EXPECT_FALSE(reminders.open());
        reminders.schedule({"channel_id", 1, "t", "x", Clock::now()});
        EXPECT_TRUE(reminders.reminders().empty());
        // Three calls ran against the unusable file, yet the failure is reported once.
        EXPECT_EQ(log.lines().size(), 1u);
    }
}

// A valid SQLite file that holds somebody else's table must be refused by open(), and a later
// schedule must not write to it either.
TEST(ServicesReminders, AnotherProgramsDatabaseIsNeverWrittenInto) {
    kdtest::TempDir dir;
    const auto file = dir / "progress.db";
    {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(db, "CREATE TABLE notes (text TEXT)", nullptr, nullptr, nullptr), SQLITE_OK);
        // Closed before the bytes are read, so the comparison starts from a finished file with no
        // connection left on it.
        sqlite3_close(db);
    }
    const std::string before = kdtest::readFile(file);
    kd::log::Capture log;
    kd::SqliteReminders reminders(file);
    EXPECT_FALSE(reminders.open());
    reminders.schedule({"channel_id", 1, "t", "x", Clock::now()});
    EXPECT_EQ(log.lines().size(), 1u);
    // Compared inside EXPECT_TRUE so that a failure prints the message and not the binary contents
    // of both files.
    EXPECT_TRUE(kdtest::readFile(file) == before) << "the file is as it was";
}

TEST(ServicesSettings, FileOverridesDefaultsAndBadFilesChangeNothing) {
    kdtest::TempDir dir;
    kd::ServiceSettings s;
    std::string why;
    // A missing file counts as success, unlike a file that is there but cannot be used.
    EXPECT_TRUE(kd::readServiceSettings(dir / "none.json", s, why));  // no file: the defaults
    EXPECT_TRUE(s.testMode);

    kdtest::writeFile(
        dir / "settings.json",
        R"({"ad_unit_id": "unit-7", "catalogue": "https://cdn.example/Apps.xml", "test_ads": false})");
    // From here on s holds values that differ from the defaults. The loop below relies on that: a
    // failed read that reset the settings would show up just as one that changed them halfway.
    ASSERT_TRUE(kd::readServiceSettings(dir / "settings.json", s, why)) << why;
    EXPECT_EQ(s.adUnitId, "unit-7");
    EXPECT_EQ(s.catalogueUrl, "https://cdn.example/Apps.xml");
    EXPECT_FALSE(s.testMode);

    // Each text breaks one rule: wrong value types, a misspelt key, a top level that is no object,
    // broken JSON, plain http, https without a host, a path to no file, and a file over the size
    // limit. The last one's value alone fills the limit, and the 18 characters around it push the
    // file past it.
    const std::string bad[] = {
        R"({"test_ads": "yes"})",
        R"({"ad_unit_id": 7})",
        R"({"cataloge": "x"})",
        "[1,2]",
        "{oops",
        R"({"catalogue": "http://cdn.example/Apps.xml"})",
        R"({"catalogue": "https://"})",
        R"({"catalogue": "/no/such/Apps.xml"})",
        R"({"ad_unit_id": ")" + std::string(kd::kMaxServiceSettingsBytes, 'u') + "\"}"};
    for (const std::string& text : bad) {
        // Cut to 60 characters, or the oversized case would fill the test output.
        SCOPED_TRACE(text.substr(0, 60));
        kd::ServiceSettings t = s;
        // Emptied each round, otherwise the message of the previous case would satisfy the check
        // that a reason was given.
        why.clear();
        kdtest::writeFile(dir / "settings.json", text);
        EXPECT_FALSE(kd::readServiceSettings(dir / "settings.json", t, why));
        EXPECT_FALSE(why.empty());
        EXPECT_EQ(why.find('\n'), std::string::npos) << "one line";
        EXPECT_EQ(t.adUnitId, "unit-7");
        EXPECT_EQ(t.catalogueUrl, "https://cdn.example/Apps.xml");
        EXPECT_FALSE(t.testMode);
    }
    // A local catalogue named in the file is taken as a file address.
    kdtest::writeFile(dir / "my apps.xml", "<apps/>");
    // The path carries no scheme, only a plain local name with a blank in it.
    kdtest::writeFile(dir / "settings.json", R"({"catalogue": ")" + (dir / "my apps.xml").string() + "\"}");
    ASSERT_TRUE(kd::readServiceSettings(dir / "settings.json", s, why)) << why;
    EXPECT_EQ(s.catalogueUrl, kd::fileAddressOf(dir / "my apps.xml"));
    // The blank has to be percent-encoded for the path to be a valid address.
    EXPECT_NE(s.catalogueUrl.find("my%20apps.xml"), std::string::npos) << s.catalogueUrl;
}

TEST(ServicesSettings, ASettingsFileThatIsNoRegularFileIsOneLineAndNeverWaits) {
    kdtest::TempDir dir;
    const auto file = dir / "settings.json";
    // A FIFO nobody writes to: opening it the ordinary way would wait for ever.
    ASSERT_EQ(mkfifo(file.c_str(), 0600), 0);
    kd::ServiceSettings s;
    std::string why;
    EXPECT_FALSE(kd::readServiceSettings(file, s, why));
    EXPECT_NE(why.find("FIFO"), std::string::npos) << why;
    // A refused read leaves the settings at their defaults.
    EXPECT_EQ(s.adUnitId, kd::ServiceSettings{}.adUnitId);
    // The same path is used for the second case, so the FIFO has to go before a folder can take
    // its name.
    std::filesystem::remove(file);
    std::filesystem::create_directory(file);
    why.clear();
    EXPECT_FALSE(kd::readServiceSettings(file, s, why));
    EXPECT_NE(why.find("directory"), std::string::npos) << why;
}

// The test-ad provider with short times, on a bare engine whose services poll it.
struct TestAdsFixture : ::testing::Test {
    kd::Engine engine;
    // Not owned. The engine's OutsideServices holds the provider, so this pointer is good only
    // while the provider stays there.
    kd::TestAdProvider* provider = nullptr;

    TestAdsFixture() {
        // The view loads for half a second and the video lasts three, so the tests below count
        // about 30 and 180 frames.
        auto p = std::make_unique<kd::TestAdProvider>(engine, kd::TestAdTiming{0.5, 3.0});
        // Taken before the move, which leaves p empty.
        provider = p.get();
        kd::OutsideServices::of(engine).ads = std::move(p);
    }
    // Frames of 1/60 s until `done`, at most `limit` seconds of game time; the frames it took.
    template <class F>
    int stepUntil(F done, double limit = 10.0) {
        // The condition is checked before each step, so one that already holds gives 0 frames. If
        // it never holds, the loop gives up with -1 once the frames exceed the limit: 601 steps
        // for the usual 10 seconds.
        int frames = 0;
        while (!done()) {
            if (frames > limit * 60.0) return -1;
            engine.step(1.0f / 60.0f);
            ++frames;
        }
        return frames;
    }
};

// A video shown for nobody (the menu's test control) promises no reward.
TEST_F(TestAdsFixture, AVideoThatPaysNothingSaysSo) {
    auto ad = provider->createRewarded("unit-1");
    ad->load({});
    stepUntil([&] { return ad->isLoaded(); });
    // Set before show(), so the overlay is built for a view without a reward.
    ad->setPaysOut(false);
    ad->show();
    engine.step(1.0f / 60.0f);
    kd::SceneObject* overlay = engine.find(kd::kTestVideoName);
    ASSERT_NE(overlay, nullptr);
    // A paying view says "Reward in" at this place. One frame has passed and about 2.98 s remain,
    // which still reads as 3: the fraction is not cut off.
    EXPECT_EQ(overlay->findChild("Countdown")->findComponent<kd::Text>()->text, "Ends in 3 s");
    EXPECT_EQ(overlay->findChild("Note")->findComponent<kd::Text>()->text.find("reward."), std::string::npos);
}

TEST_F(TestAdsFixture, LoadsAndPlaysOnTheGameClockAndWatchingToTheEndEarnsOnce) {
    auto ad = provider->createRewarded("unit-1");
    ad->show();  // not loaded: nothing
    EXPECT_EQ(engine.find(kd::kTestVideoName), nullptr);
    ad->load({{"SIMULATOR", "test-device"}});
    EXPECT_FALSE(ad->isLoaded());
    // 0.5 s at 60 frames a second is 30 frames.
    EXPECT_EQ(stepUntil([&] { return ad->isLoaded(); }), 30) << "half a second of game time";
    ad->show();
    kd::SceneObject* overlay = engine.find(kd::kTestVideoName);
    ASSERT_NE(overlay, nullptr);
    EXPECT_FALSE(ad->isLoaded());  // a view shows once
    engine.step(1.0f / 60.0f);
    const kd::Text* countdown = overlay->findChild("Countdown")->findComponent<kd::Text>();
    EXPECT_EQ(countdown->text, "Reward in 3 s");
    EXPECT_NE(overlay->findChild("Badge"), nullptr);
    EXPECT_FALSE(ad->takeEarned());
    // Slow motion under the video does not stretch it: it counts unscaled time.
    engine.clock().setGameSpeed(0.1f);
    const int frames = stepUntil([&] { return ad->finished(); });
    // Three seconds are 180 frames and one has already run above, so about 179 remain. The range
    // leaves room for rounding in the sum of 1/60 steps.
    EXPECT_GE(frames, 178);
    EXPECT_LE(frames, 180);
    EXPECT_TRUE(ad->takeEarned());
    // Taking the reward uses it up, so asking on every frame cannot pay twice.
    EXPECT_FALSE(ad->takeEarned());
    EXPECT_GE(stepUntil([&] { return engine.find(kd::kTestVideoName) == nullptr; }), 0);
}

TEST_F(TestAdsFixture, ClosingEarlyBringsNothingAndDroppingAViewMidVideoEndsIt) {
    auto ad = provider->createRewarded("unit-1");
    ad->load({});
    ASSERT_GE(stepUntil([&] { return ad->isLoaded(); }), 0);
    ad->show();
    kd::SceneObject* close = engine.find(kd::kTestVideoCloseName);
    ASSERT_NE(close, nullptr);
    ASSERT_TRUE(close->findComponent<kd::Button>()->click());
    // A closed view counts as finished too, so finished() alone does not mean that a reward is
    // due.
    EXPECT_LE(stepUntil([&] { return ad->finished(); }), 1);
    // The condition is never true, so this simply runs a little over four seconds, longer than the
    // three of the video. A reward that still came at its usual end would be seen.
    stepUntil([] { return false; }, 4.0);  // past the video's length
    EXPECT_FALSE(ad->takeEarned());

    auto second = provider->createRewarded("unit-1");
    second->load({});
    ASSERT_GE(stepUntil([&] { return second->isLoaded(); }), 0);
    second->show();
    second.reset();  // the game drops it: the overlay goes at the next frame
    EXPECT_LE(stepUntil([&] { return engine.find(kd::kTestVideoName) == nullptr; }), 2);
}

// A caller can finish its own setup after initialise returns, since the callback cannot run in the
// middle of the call.
TEST_F(TestAdsFixture, TheProviderReportsItsStartAtTheNextFrameNotInsideTheCall) {
    int started = 0;
    provider->initialise([&] { ++started; });
    EXPECT_EQ(started, 0);
    engine.step(1.0f / 60.0f);
    EXPECT_EQ(started, 1);
    engine.step(1.0f / 60.0f);
    EXPECT_EQ(started, 1) << "once";
}

TEST(ServicesAnalytics, CollectionSwitchesOnFromTheCheckThread) {
    kdtest::TempDir dir;
    // Atomic because the check thread sets it while this thread polls it.
    std::atomic<bool> reported{false};
    std::thread::id checkThread;
    {
        kd::LocalAnalytics analytics(dir / "analytics.log");
        EXPECT_FALSE(analytics.collectionEnabled());
        analytics.checkDependencies([&](bool ok) {
            // A plain variable, written before reported is set and read here only after reported
            // was seen true. That order carries it from one thread to the other.
            checkThread = std::this_thread::get_id();
            EXPECT_TRUE(ok);
            // Switched on from inside the callback, so this call arrives on the check thread and
            // not on the one that built the object.
            analytics.setCollectionEnabled(true);
            reported = true;
        });
        // A time limit, so that a callback that never comes fails the test and does not hang it.
        const auto until = std::chrono::steady_clock::now() + 2s;
        while (!reported && std::chrono::steady_clock::now() < until) std::this_thread::sleep_for(1ms);
        ASSERT_TRUE(reported);
        EXPECT_TRUE(analytics.collectionEnabled());
    }
    EXPECT_NE(checkThread, std::this_thread::get_id());
    // Read after the analytics object is gone, when it can no longer be writing to the log.
    EXPECT_NE(kdtest::readFile(dir / "analytics.log").find("collection on"), std::string::npos);
}

}  // namespace
