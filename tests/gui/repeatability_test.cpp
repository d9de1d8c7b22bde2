// The same options, seed and starting data give the same run: the headless lines and a screenshot
// are compared byte for byte, once with the machine idle and once with every core kept busy. And a
// recorded run replays to the same result, from the bot headless or from clicks in the window.
#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "gui/game_process.h"

namespace {

namespace fs = std::filesystem;
using kdgui::lines;
using kdgui::Outcome;
using kdgui::runGame;
using kdgui::slurp;

// Busy workers on every core (and one more) for as long as it lives: a loaded machine.
class Load {
public:
    Load() {
        const unsigned n = std::max(2u, std::thread::hardware_concurrency() + 1);
        for (unsigned i = 0; i < n; ++i)
            workers_.emplace_back([this] {
                volatile std::uint64_t x = 0;
                while (!stop_.load(std::memory_order_relaxed)) x = x * 6364136223846793005ull + 1;
            });
    }
    ~Load() {
        stop_ = true;
        for (auto& w : workers_) w.join();
    }

private:
    std::atomic<bool> stop_{false};
    std::vector<std::thread> workers_;
};

struct Repeatable : kdgui::WindowTest {
    // A run from a fresh data directory of its own.
    Outcome fresh(const std::string& name, std::vector<std::string> args, bool headless) {
        const fs::path data = scratch / name;
        fs::remove_all(data);
        args.push_back("--data-dir");
        args.push_back(data.string());
        const fs::path out = scratch / (name + "-out");
        fs::create_directories(out);
        return runGame(
            args, out,
            headless ? std::vector<std::string>{"DISPLAY", "WAYLAND_DISPLAY"} : std::vector<std::string>{});
    }
};

TEST_F(Repeatable, HeadlessLinesAreTheSameIdleAndUnderLoad) {
    const std::vector<std::string> args = {"--headless", "--autoplay", "--matches", "4", "--seed", "5"};
    const Outcome idle = fresh("idle", args, true);
    ASSERT_EQ(idle.exitCode, 0) << idle.err;
    ASSERT_EQ(lines(idle.out).size(), 4u) << idle.out;
    Outcome loaded;
    {
        Load load;
        loaded = fresh("loaded", args, true);
    }
    ASSERT_EQ(loaded.exitCode, 0) << loaded.err;
    EXPECT_EQ(idle.out, loaded.out);
}

TEST_F(Repeatable, AScreenshotIsTheSamePictureIdleAndUnderLoad) {
    ASSERT_NE(std::getenv("DISPLAY"), nullptr) << "run under xvfb-run";
    // Frame 400: the start scene, the menu ad, the menu and the arena's first seconds are behind.
    auto shot = [&](const std::string& name) {
        const fs::path png = scratch / (name + ".png");
        const Outcome r = fresh(
            name, {"--autoplay", "--seed", "3", "--screenshot", png.string(), "--frames", "400"}, false);
        EXPECT_EQ(r.exitCode, 0) << r.err;
        return slurp(png);
    };
    const std::string idle = shot("idle");
    ASSERT_GT(idle.size(), 10000u);
    std::string loaded;
    {
        Load load;
        loaded = shot("loaded");
    }
    EXPECT_TRUE(idle == loaded) << "the pictures differ (" << idle.size() << " and " << loaded.size()
                                << " bytes)";
}

TEST_F(Repeatable, ABotsHeadlessRunReplaysToTheSameLines) {
    const fs::path file = scratch / "bot.rec";
    const Outcome recorded =
        fresh("record",
              {"--headless", "--autoplay", "--matches", "2", "--seed", "9", "--record", file.string()}, true);
    ASSERT_EQ(recorded.exitCode, 0) << recorded.err;
    const auto recordedLines = lines(recorded.out);
    ASSERT_EQ(recordedLines.size(), 3u) << recorded.out;  // two matches, then the end line
    EXPECT_EQ(recordedLines.back().rfind("end frame ", 0), 0u) << recorded.out;

    // Replayed on the data directory the recording left behind (two levels on): the replay starts
    // from the progress the recording started from, and leaves the stored progress as it was.
    const std::string data = (scratch / "record").string();
    const Outcome before = runGame({"--progress", "--data-dir", data}, scratch);
    EXPECT_NE(before.out.find("Totallevels = 3"), std::string::npos) << before.out;
    const Outcome replayed = runGame({"--headless", "--replay", file.string(), "--data-dir", data}, scratch,
                                     {"DISPLAY", "WAYLAND_DISPLAY"});
    ASSERT_EQ(replayed.exitCode, 0) << replayed.err;
    EXPECT_EQ(replayed.out, recorded.out);
    EXPECT_EQ(runGame({"--progress", "--data-dir", data}, scratch).out, before.out);
}

TEST_F(Repeatable, ClicksInTheWindowReplayHeadlessToTheSameResult) {
    ASSERT_NE(std::getenv("DISPLAY"), nullptr) << "run under xvfb-run";
    const fs::path file = scratch / "clicks.rec";
    // A screenshot run draws only its last frame; every frame before it is played and recorded.
    const Outcome recorded =
        fresh("window",
              {"--scene", "Levelentry", "--screenshot", (scratch / "clicks.png").string(), "--frames", "700",
               "--click", "200:640,420", "--click", "420:640,420", "--click", "640:640,420", "--record",
               file.string()},
              false);
    ASSERT_EQ(recorded.exitCode, 0) << recorded.err;
    std::string end;
    for (const std::string& l : lines(recorded.out))
        if (l.rfind("end frame ", 0) == 0) end = l;
    ASSERT_EQ(end.rfind("end frame 700 digest ", 0), 0u) << recorded.out;

    const Outcome replayed = fresh("headless", {"--headless", "--replay", file.string()}, true);
    ASSERT_EQ(replayed.exitCode, 0) << replayed.err;
    EXPECT_EQ(lines(replayed.out), std::vector<std::string>{end});
}

TEST_F(Repeatable, AReplayThatPartsFromItsRecordingSaysWhereInOneLine) {
    const fs::path file = scratch / "bot.rec";
    ASSERT_EQ(fresh("record", {"--headless", "--autoplay", "--seed", "4", "--record", file.string()}, true)
                  .exitCode,
              0);
    // Another build would play the same input differently: here, the first tap lands elsewhere.
    std::string text = slurp(file);
    const auto tap = text.find(" press ");
    ASSERT_NE(tap, std::string::npos);
    const auto lineEnd = text.find('\n', tap);
    text.replace(tap, lineEnd - tap, " press 5 5");
    std::ofstream(file, std::ios::binary | std::ios::trunc) << text;

    const Outcome replayed = fresh("replay", {"--headless", "--replay", file.string()}, true);
    EXPECT_EQ(replayed.exitCode, 3);
    std::vector<std::string> errLines;  // the game's own diagnostic lines aside
    for (const std::string& l : lines(replayed.err))
        if (l.rfind("kickduel: ", 0) == 0) errLines.push_back(l);
    ASSERT_EQ(errLines.size(), 1u) << replayed.err;
    EXPECT_NE(errLines[0].find("plays differently"), std::string::npos) << errLines[0];
    EXPECT_NE(errLines[0].find("at frame "), std::string::npos) << errLines[0];
}

TEST_F(Repeatable, ARecordingThatCannotBeReadIsOneLineAndExitTwo) {
    const fs::path file = scratch / "future.rec";
    std::ofstream(file) << "kickduel-recording 99\nseed 1\n";
    const Outcome r = fresh("future", {"--headless", "--replay", file.string()}, true);
    EXPECT_EQ(r.exitCode, 2);
    const auto errLines = lines(r.err);
    ASSERT_EQ(errLines.size(), 1u) << r.err;
    EXPECT_NE(errLines[0].find("format 99"), std::string::npos) << errLines[0];
}

}  // namespace
