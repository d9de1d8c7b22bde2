// Every runner brings the game up through one start-up: the window's session, the headless run's
// and the page's, each on its own store holding the same progress, leave the same state behind
// (the mixer's volumes, the stored numbers once checked, the player's switches).
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "app/FrameLoop.h"
#include "app/GameSession.h"
#include "app/GameStart.h"
#include "app/services/InstallServices.h"
#include "app/web/BrowserStore.h"
#include "app/web/WebServices.h"
#include "content/Install.h"
#include "drivers/autoplay/Autoplay.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/NullMixer.h"
#include "engine/core/Engine.h"
#include "engine/store/DataDirectory.h"
#include "engine/store/SqliteStore.h"
#include "game/progression/Database.h"
#include "game/progression/Progresslisting.h"
#include "unit/fake_browser_storage.h"

namespace kdtest {
namespace {

namespace fs = std::filesystem;
using Stored = std::vector<std::pair<std::string, std::variant<int, std::string>>>;

// Progress a player could bring back: the music turned all the way down, the effects low, sound off,
// and numbers no game writes (a hand-edited or damaged file), below and above their ranges.
const Stored kProgress = {
    {"Musicvolume", 0},
    {"Effectsvolume", 4},
    {"Soundstatus", "Off"},
    {"Vibratestatus", "Off"},
    {"Totalcoinskey", -50},
    {"Totallevels", 0},
    {"Playerpowerlevel", 5'000'000},
    {"Playerhealth", -7},
    {"Playerpower", 200'000'000},
    {"Playerselectedindex", 21},
};

void write(kd::KeyValueStore& store, const Stored& values) {
    for (const auto& [key, value] : values) {
        if (const int* i = std::get_if<int>(&value))
            store.setInt(key, *i);
        else
            store.setString(key, std::get<std::string>(value));
    }
    ASSERT_TRUE(store.commit());
}

struct StartedState {
    float music = -1.0f, effects = -1.0f;
    std::vector<std::pair<std::string, std::string>> progress;
};

// Ten seconds of the game from its start scene, stepped as the runners step it, then what it shows.
StartedState playTenSeconds(kd::Engine& engine) {
    kd::drivers::Autoplay bot(engine);
    bot.startGame(kd::content::kStartScene);
    kd::app::FrameLoop loop(engine, bot, /*botPlays=*/false);
    for (int i = 0; i < 600; ++i) loop.step(1.0f / 60.0f);
    StartedState s;
    const kd::AudioMixer* mixer = engine.subsystem<kd::AudioMixer>();
    if (mixer) {
        s.music = mixer->busVolume(kd::AudioBus::Music);
        s.effects = mixer->busVolume(kd::AudioBus::Effects);
    }
    s.progress = Listprogress(engine.store());
    return s;
}

struct StartupPathsTest : ::testing::Test {
    fs::path root = fs::temp_directory_path() /
                    ("kd-startup-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                     ::testing::UnitTest::GetInstance()->current_test_info()->name());
    FakeBrowserStorage storage;
    UseBrowserStorage useStorage{storage};

    void SetUp() override {
        fs::remove_all(root);
        fs::create_directories(root);
    }
    void TearDown() override { fs::remove_all(root); }

    kd::app::Options options(const std::string& dataDir) const {
        kd::app::Options o;
        o.headless = true;
        o.seed = 5;
        o.dataDir = root / dataDir;
        o.dataRoot = fs::path(KD_CONTENT_DIR);
        // No catalogue to be had: every path goes from the start scene to the menu at once.
        o.catalogue = "file://" + (root / "no-catalogue.xml").string();
        return o;
    }

    // The window's and the headless run's start-up: the session on the data directory's file.
    StartedState desktop(const std::string& dataDir, const kd::app::PlatformParts& device) {
        const kd::app::Options o = options(dataDir);
        fs::create_directories(*o.dataDir);
        {
            kd::SqliteStore file(*o.dataDir / kd::progressFileName);
            write(file, kProgress);
        }
        auto session = kd::app::GameSession::open(o, device);
        EXPECT_TRUE(session.has_value());
        if (!session) return {};
        return playTenSeconds(session->engine());
    }

    // The page's start-up on its storage entry; its own services only run in a browser, so the
    // desktop's stand in for them.
    StartedState page() {
        {
            kd::app::BrowserStore entry(kd::app::kProgressEntry);
            write(entry, kProgress);
        }
        const kd::app::Options o = options("page");
        fs::create_directories(*o.dataDir);
        kd::Engine engine(std::make_unique<kd::app::BrowserStore>(kd::app::kProgressEntry));
        kd::app::ServiceOverrides overrides;
        overrides.catalogue = o.catalogue;
        overrides.unattended = true;
        overrides.nothingDrawn = true;
        overrides.dataRoot = *o.dataRoot;
        kd::app::startGame(engine, o, *o.dataRoot, /*systemPrefersReducedMotion=*/false, [&](kd::Engine& e) {
            e.addSubsystem<kd::NullMixer>(e);  // where the page puts its device mixer
            kd::app::installServices(e, *o.dataDir, overrides);
        });
        const StartedState s = playTenSeconds(engine);
        return s;
    }
};

TEST_F(StartupPathsTest, TheWindowTheHeadlessRunAndThePageStartFromStoredProgressAlike) {
    const StartedState window = desktop("window", [](kd::Engine& e) { e.addSubsystem<kd::NullMixer>(e); });
    const StartedState headless = desktop("headless", {});
    const StartedState browser = page();

    // The stored volumes are heard from the first frame: a player who turned the music off does not
    // hear it after a reload.
    for (const auto& [name, s] : {std::pair{"window", window}, {"headless", headless}, {"page", browser}}) {
        SCOPED_TRACE(name);
        EXPECT_FLOAT_EQ(s.music, 0.0f);
        EXPECT_FLOAT_EQ(s.effects, 0.4f);
    }
    // The numbers out of range are brought back, and the switches kept, the same way everywhere.
    EXPECT_EQ(window.progress, headless.progress);
    EXPECT_EQ(browser.progress, headless.progress);
    const auto value = [&](const std::string& key) {
        for (const auto& [k, v] : headless.progress)
            if (k == key) return v;
        return std::string("(missing)");
    };
    EXPECT_EQ(value("Totalcoinskey"), "0");
    EXPECT_EQ(value("Totallevels"), "1");
    EXPECT_EQ(value("Playerpowerlevel"), "1000000");
    EXPECT_EQ(value("Playerhealth"), "100");
    EXPECT_EQ(value("Playerselectedindex"), "1");
    EXPECT_EQ(value("Soundstatus"), "Off");
    EXPECT_EQ(value("Vibratestatus"), "Off");
}

}  // namespace
}  // namespace kdtest
