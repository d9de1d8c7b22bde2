// The real program under a virtual display: a screenshot of the arena checked pixel by pixel, the
// line and exit code without a display, and the commands that must work without any window.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <chrono>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "engine/store/MemoryStore.h"
#include "game/progression/Progresslisting.h"
#include "gui/game_process.h"
#include "gui/long_catalogue.h"

namespace {

namespace fs = std::filesystem;
using kdgui::lines;
using kdgui::Outcome;
using kdgui::runGame;
using kdgui::WindowTest;

struct Rgb {
    double r = 0, g = 0, b = 0;
};

double distance(const Rgb& a, const Rgb& b) {
    return std::sqrt((a.r - b.r) * (a.r - b.r) + (a.g - b.g) * (a.g - b.g) + (a.b - b.b) * (a.b - b.b));
}

TEST_F(WindowTest, ScreenshotShowsSkyAboveAndTheArenaBelow) {
    ASSERT_NE(std::getenv("DISPLAY"), nullptr) << "run under xvfb-run";
    const fs::path png = scratch / "out.png";
    // The game opens at its start scene; the autoplay bot goes through the menu into the first
    // arena, where ten seconds in the fight is on (only the last frame is drawn).
    const Outcome r = runGame({"--autoplay", "--seed", "2", "--screenshot", png.string(), "--frames", "600",
                               "--data-dir", (scratch / "data").string()},
                              scratch);
    ASSERT_EQ(r.exitCode, 0) << r.err;
    ASSERT_TRUE(fs::exists(png));

    SDL_Surface* loaded = IMG_Load(png.c_str());
    ASSERT_NE(loaded, nullptr) << IMG_GetError();
    SDL_Surface* s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    ASSERT_NE(s, nullptr);
    ASSERT_EQ(s->w, 1280);
    ASSERT_EQ(s->h, 720);
    auto px = [&](int x, int y) {
        const auto* p = static_cast<const std::uint8_t*>(s->pixels) + y * s->pitch + x * 4;
        return Rgb{double(p[0]), double(p[1]), double(p[2])};
    };
    auto mean = [&](int y0, int y1) {
        Rgb m;
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = 0; x < s->w; x += 2, ++n) {
                const Rgb c = px(x, y);
                m.r += c.r;
                m.g += c.g;
                m.b += c.b;
            }
        m.r /= n;
        m.g /= n;
        m.b /= n;
        return m;
    };

    // The top rows (above the interface) are sky: bright, and bluer than they are red.
    const Rgb sky = mean(0, 20);
    EXPECT_GT(sky.b, sky.r + 20) << "sky " << sky.r << "," << sky.g << "," << sky.b;
    EXPECT_GT(sky.b, 150);
    // The sky gets lighter towards the horizon: a gradient, not a flat clear colour. Lower down the
    // stands and the crowd cover much of it (where depends on who sits there), so only the pixels
    // there that are still sky count.
    Rgb lower;
    int skyBelow = 0;
    for (int y = 130; y < 160; ++y)
        for (int x = 0; x < s->w; x += 2) {
            const Rgb c = px(x, y);
            if (c.b <= c.r + 20 || c.b < 150) continue;
            lower.r += c.r;
            lower.g += c.g;
            lower.b += c.b;
            ++skyBelow;
        }
    ASSERT_GT(skyBelow, 200) << "no sky left below the top rows";
    EXPECT_GT((lower.r + lower.g + lower.b) / skyBelow, sky.r + sky.g + sky.b + 10);

    // The lower half is the arena: hardly a pixel there looks like the sky.
    int skyLike = 0, total = 0;
    std::set<int> colours;
    for (int y = 360; y < 720; y += 2)
        for (int x = 0; x < 1280; x += 2, ++total) {
            const Rgb c = px(x, y);
            if (distance(c, sky) < 30) ++skyLike;
            colours.insert((int(c.r) / 16) << 8 | (int(c.g) / 16) << 4 | (int(c.b) / 16));
        }
    EXPECT_LT(skyLike, total / 10);
    // Many colours: lit shapes, shadows and interface, not a single fill.
    EXPECT_GT(colours.size(), 60u);
    SDL_FreeSurface(s);
}

// Each drawing quality draws the same frame of the game: the arena, sky above; low differs from
// high in looks only. A screenshot without --quality is drawn at high whatever the display (auto
// takes no timing there), so it is the very same picture as one asked for at high.
TEST_F(WindowTest, EachQualityDrawsTheSameFrameAndAScreenshotsAutoIsHigh) {
    ASSERT_NE(std::getenv("DISPLAY"), nullptr) << "run under xvfb-run";
    auto shot = [&](const std::string& name, std::vector<std::string> extra) {
        const fs::path png = scratch / (name + ".png");
        std::vector<std::string> args = {
            "--scene",    "Theme1",   "--seed", "4",          "--screenshot",
            png.string(), "--frames", "150",    "--data-dir", (scratch / name).string()};
        args.insert(args.end(), extra.begin(), extra.end());
        const Outcome r = runGame(args, scratch);
        EXPECT_EQ(r.exitCode, 0) << r.err;
        return std::make_pair(kdgui::slurp(png), r.err);
    };
    const auto [high, highLog] = shot("high", {"--quality", "high"});
    const auto [automatic, autoLog] = shot("auto", {});
    const auto [low, lowLog] = shot("low", {"--quality", "low"});
    const auto [medium, mediumLog] = shot("medium", {"--quality", "medium"});
    ASSERT_GT(high.size(), 10000u);
    EXPECT_TRUE(automatic == high) << "auto in a screenshot is high";
    EXPECT_FALSE(low == high);
    EXPECT_FALSE(medium == high);
    EXPECT_NE(highLog.find("Drawing quality high (chosen on the command line)"), std::string::npos)
        << highLog;
    EXPECT_NE(autoLog.find("Drawing quality high (auto: a screenshot)"), std::string::npos) << autoLog;
    EXPECT_NE(lowLog.find("Drawing quality low (chosen on the command line)"), std::string::npos) << lowLog;
    // Every level shows the arena under its sky (see the first test for what that looks like).
    for (const std::string* png : {&low, &medium}) {
        SDL_RWops* rw = SDL_RWFromConstMem(png->data(), int(png->size()));
        SDL_Surface* loaded = IMG_Load_RW(rw, 1);
        ASSERT_NE(loaded, nullptr) << IMG_GetError();
        SDL_Surface* s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(loaded);
        ASSERT_NE(s, nullptr);
        double r = 0, g = 0, b = 0;
        for (int x = 0; x < s->w; x += 4) {
            const auto* p = static_cast<const std::uint8_t*>(s->pixels) + 4 * s->pitch + x * 4;
            r += p[0];
            g += p[1];
            b += p[2];
        }
        const int n = s->w / 4;
        EXPECT_GT(b / n, r / n + 20) << "the sky at the top";
        SDL_FreeSurface(s);
    }
}

// --frame-report in a window: a line when the first frame is up, one at the end with the
// presented frames' timing and what they drew (a benchmark reads them; the values are the
// machine's, so only their presence and form are checked).
TEST_F(WindowTest, FrameReportSaysWhenTheFirstFrameWasShownAndWhatTheFramesCost) {
    ASSERT_NE(std::getenv("DISPLAY"), nullptr) << "run under xvfb-run";
    const Outcome r = runGame({"--scene", "Theme1", "--frames", "90", "--quality", "low", "--frame-report",
                               "--data-dir", (scratch / "data").string()},
                              scratch);
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const std::vector<std::string> out = lines(r.out);
    ASSERT_GE(out.size(), 3u) << r.out;
    // The loading frame goes up first and is said apart from the game's own first frame.
    EXPECT_EQ(out[0], "frame-report loading-frame");
    EXPECT_EQ(out[1], "frame-report first-frame");
    const std::string& last = out.back();
    EXPECT_EQ(last.rfind("frame-report frames ", 0), 0u) << last;
    for (const char* field : {" median-ms ", " p90-ms ", " cpu-ms ", " main-ms ", " draws ", " triangles "})
        EXPECT_NE(last.find(field), std::string::npos) << field << " in " << last;
    EXPECT_NE(last.find(" quality low"), std::string::npos) << last;
}

TEST_F(WindowTest, ClicksOnTheInterfaceNeverKickAndAClickOnTheArenaDoes) {
    ASSERT_NE(std::getenv("DISPLAY"), nullptr) << "run under xvfb-run";
    // Straight into the stored level's arena; by frame 300 the kick meter has long been showing.
    // Clicks go into SDL's queue as real button events: the player's health panel, the level
    // caption, the coin balance, then the open arena.
    const fs::path png = scratch / "click.png";
    const Outcome r = runGame({"--scene", "Levelentry", "--click", "300:250,70", "--click", "320:640,40",
                               "--click", "340:640,105", "--click", "400:640,420", "--screenshot",
                               png.string(), "--frames", "420", "--data-dir", (scratch / "data").string()},
                              scratch);
    ASSERT_EQ(r.exitCode, 0) << r.err;
    std::vector<std::string> reports;
    for (const std::string& line : lines(r.out))
        if (line.rfind("click ", 0) == 0) reports.push_back(line);
    const std::vector<std::string> expected = {"click 300 250,70 no kick", "click 320 640,40 no kick",
                                               "click 340 640,105 no kick", "click 400 640,420 kick"};
    EXPECT_EQ(reports, expected) << r.out;
}

// The window keeps and draws its pictures: a catalogue of two hundred apps with their own pictures,
// each as large as a picture may be, shown for a hundred frames, takes the window little past what
// the bundled catalogue does (the issue was one copy per app, of every picture, fetched or not).
TEST_F(WindowTest, ALongCatalogueOfLargePicturesTakesTheWindowLittleMoreMemory) {
    ASSERT_NE(std::getenv("DISPLAY"), nullptr) << "run under xvfb-run";
    const fs::path catalogue = kdgui::longCatalogue(scratch / "catalogue", 200, 2048, 1024);
    auto shown = [&](const std::string& name, std::vector<std::string> more) {
        std::vector<std::string> args = {"--seed", "5",          "--frames",
                                         "120",    "--data-dir", (scratch / name).string()};
        args.insert(args.end(), more.begin(), more.end());
        return kdgui::measureGame(args, scratch);
    };
    const Outcome bundled = shown("bundled", {});
    ASSERT_EQ(bundled.exitCode, 0) << bundled.err;
    const Outcome heavy = shown("heavy", {"--catalogue", catalogue.string()});
    ASSERT_EQ(heavy.exitCode, 0) << heavy.err;
    ASSERT_GT(bundled.peakKb, 0);
    const double ratio = double(heavy.peakKb) / double(bundled.peakKb);
    RecordProperty("bundled_peak_kib", std::to_string(bundled.peakKb));
    RecordProperty("long_catalogue_peak_kib", std::to_string(heavy.peakKb));
    std::printf(
        "window peak resident memory: bundled %ld KiB, 200 apps of 2048 x 1024 pictures %ld KiB (%.2fx)\n",
        bundled.peakKb, heavy.peakKb, ratio);
    EXPECT_LE(ratio, 1.5);
}

TEST_F(WindowTest, AWindowOnTheDataDirectoryOfARunningGameIsRefusedBeforeItOpens) {
    ASSERT_NE(std::getenv("DISPLAY"), nullptr) << "run under xvfb-run";
    const fs::path data = scratch / "data";
    kdgui::RunningGame headless(
        {"--headless", "--autoplay", "--matches", "100000", "--data-dir", data.string()}, scratch,
        {"DISPLAY", "WAYLAND_DISPLAY"}, "headless-");
    const std::string note = std::to_string(headless.pid()) + "\n";
    // However slow the machine, the game either takes the directory or ends.
    while (kdgui::slurp(data / "kickduel.lock") != note && headless.running())
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    ASSERT_EQ(kdgui::slurp(data / "kickduel.lock"), note) << "the headless game never took the directory";
    const Outcome r = runGame({"--frames", "10", "--data-dir", data.string()}, scratch);
    EXPECT_EQ(r.exitCode, 4);
    const auto err = lines(r.err);
    ASSERT_EQ(err.size(), 1u) << r.err;
    EXPECT_NE(err[0].find(data.string()), std::string::npos) << err[0];
}

TEST_F(WindowTest, WithoutADisplayItSaysHowToPlayHeadless) {
    const Outcome r = runGame({"--data-dir", (scratch / "data").string()}, scratch,
                              {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"});
    EXPECT_EQ(r.exitCode, 1);
    const auto errLines = lines(r.err);
    ASSERT_EQ(errLines.size(), 1u) << r.err;
    EXPECT_NE(errLines[0].find("no display"), std::string::npos);
    EXPECT_NE(errLines[0].find("kickduel --headless --autoplay"), std::string::npos);
    EXPECT_TRUE(r.out.empty());
}

TEST_F(WindowTest, ProgressPrintsTheDefaultsOfAFreshDataDirectoryWithoutAWindow) {
    // No display at all: the listing must not need one.
    const Outcome r = runGame({"--progress", "--data-dir", (scratch / "fresh").string()}, scratch,
                              {"DISPLAY", "WAYLAND_DISPLAY"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    kd::MemoryStore empty;
    std::vector<std::string> expected;
    for (const auto& [k, v] : Listprogress(empty)) expected.push_back(k + " = " + v);
    ASSERT_FALSE(expected.empty());
    EXPECT_EQ(lines(r.out), expected);
}

TEST_F(WindowTest, ResetProgressAsksForYesThenRemovesTheFiles) {
    const fs::path data = scratch / "data";
    // Make a store with something in it (the listing creates nothing).
    ASSERT_EQ(runGame({"--progress", "--data-dir", data.string()}, scratch).exitCode, 0);
    EXPECT_FALSE(fs::exists(data));
    ASSERT_EQ(
        runGame({"--headless", "--autoplay", "--seed", "3", "--data-dir", data.string()}, scratch).exitCode,
        0);
    const fs::path db = data / "progress.db";
    ASSERT_TRUE(fs::exists(db));

    Outcome r = runGame({"--reset-progress", "--data-dir", data.string()}, scratch);
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_NE(r.out.find(db.string()), std::string::npos) << r.out;  // says what it would remove
    EXPECT_TRUE(fs::exists(db));                                     // and removes nothing

    r = runGame({"--reset-progress", "--yes", "--data-dir", data.string()}, scratch);
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_NE(r.out.find(db.string()), std::string::npos);
    EXPECT_FALSE(fs::exists(db));
}

TEST_F(WindowTest, BadCommandLinesExitWithTwoAndOneLine) {
    struct Case {
        std::vector<std::string> args;
        int code;
    };
    const Case cases[] = {{{"--frames", "abc"}, 2}, {{"--teleport"}, 2}, {{"--help"}, 0}, {{"--version"}, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args.front());
        const Outcome r = runGame(c.args, scratch, {"DISPLAY", "WAYLAND_DISPLAY"});
        EXPECT_EQ(r.exitCode, c.code);
        if (c.code == 2) {
            EXPECT_EQ(lines(r.err).size(), 1u) << r.err;
            EXPECT_NE(r.err.find(c.args.front() == "--frames" ? "abc" : "--teleport"), std::string::npos);
        } else {
            EXPECT_FALSE(r.out.empty());
        }
    }
}

}  // namespace
