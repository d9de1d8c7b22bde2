// The game as a desktop program under a virtual display (1280 x 720): fullscreen on F11 and
// Alt+Enter and back to the window it was, the window's size and fullscreen kept between runs,
// the interface at other window sizes (a portrait phone's too) taking the taps where it is drawn,
// the pause on focus loss that loses nothing, and a match played from the menu to its end with the
// keyboard alone and with a virtual game controller plugged in and out.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

#include "gui/game_process.h"

namespace {

namespace fs = std::filesystem;
using kdgui::lines;
using kdgui::Outcome;
using kdgui::runGame;
using kdgui::slurp;

struct Picture {
    int w = 0, h = 0;
    std::vector<std::uint8_t> rgba;
    // Mean brightness (0..255) of a rectangle.
    double brightness(int x0, int y0, int x1, int y1) const {
        double sum = 0;
        int n = 0;
        for (int y = y0; y < y1; y += 2)
            for (int x = x0; x < x1; x += 2, ++n) {
                const std::uint8_t* p = &rgba[(std::size_t(y) * w + x) * 4];
                sum += (p[0] + p[1] + p[2]) / 3.0;
            }
        return n ? sum / n : 0;
    }
    // Pixels of the interface's gold (captions, the focus ring) in a rectangle.
    int gold(int x0, int y0, int x1, int y1) const {
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) {
                const std::uint8_t* p = &rgba[(std::size_t(y) * w + x) * 4];
                n += p[0] > 200 && p[1] > 170 && p[2] < 110;
            }
        return n;
    }
};

Picture load(const fs::path& png) {
    Picture pic;
    SDL_Surface* loaded = IMG_Load(png.c_str());
    if (!loaded) {
        ADD_FAILURE() << "cannot read " << png << ": " << IMG_GetError();
        return pic;
    }
    SDL_Surface* s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    pic.w = s->w;
    pic.h = s->h;
    pic.rgba.resize(std::size_t(s->w) * s->h * 4);
    for (int y = 0; y < s->h; ++y)
        std::memcpy(&pic.rgba[std::size_t(y) * s->w * 4],
                    static_cast<const std::uint8_t*>(s->pixels) + y * s->pitch, std::size_t(s->w) * 4);
    SDL_FreeSurface(s);
    return pic;
}

std::vector<std::string> with(std::vector<std::string> a, const std::vector<std::string>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// The keys of a match from the start scene: Esc closes the menu ad once its close control is there,
// Tab and Enter press Play, Space kicks every second through the fight, and on the level-complete
// screen four Tabs reach NEXT (the mini ad, the video offer, RETRY, NEXT) and Enter presses it.
std::vector<std::string> keyboardMatch() {
    std::vector<std::string> a = {"--key", "400:Escape", "--key", "600:Tab", "--key", "620:Return"};
    for (int f = 800; f <= 2400; f += 60) a.insert(a.end(), {"--key", std::to_string(f) + ":Space"});
    for (int f : {2610, 2620, 2630, 2640}) a.insert(a.end(), {"--key", std::to_string(f) + ":Tab"});
    a.insert(a.end(), {"--key", "2660:Return"});
    return a;
}

const std::regex kMatchLine(
    "match 1 level 1 (won|lost) player_hp -?[0-9]+ opponent_hp -?[0-9]+ kicks [0-9]+ .*");

struct Desktop : kdgui::WindowTest {
    void SetUp() override {
        kdgui::WindowTest::SetUp();
        ASSERT_NE(std::getenv("DISPLAY"), nullptr) << "run under xvfb-run";
    }
    // A run from a data directory of its own (kept across runs of the same name).
    Outcome run(const std::string& name, std::vector<std::string> args) {
        args.insert(args.end(), {"--data-dir", (scratch / name).string()});
        const fs::path out = scratch / (name + "-out");
        fs::create_directories(out);
        return runGame(args, out);
    }
    fs::path png(const std::string& name) { return scratch / (name + ".png"); }
    std::string matchLine(const Outcome& r) {
        for (const std::string& l : lines(r.out))
            if (std::regex_match(l, kMatchLine)) return l;
        return "";
    }
};

TEST_F(Desktop, F11AndAltEnterSwitchDesktopFullscreenAndBackToTheWindow) {
    const std::vector<std::string> arena = {"--scene", "Levelentry", "--window",
                                            "960x540", "--frames",   "200"};
    struct Case {
        const char* name;
        std::vector<std::string> keys;
        int w, h;
    };
    const Case cases[] = {
        {"window", {}, 960, 540},
        {"f11", {"--key", "100:F11"}, 1280, 720},  // the whole (virtual) desktop
        {"altenter", {"--key", "100:Alt+Return"}, 1280, 720},
        {"and-back", {"--key", "100:F11", "--key", "150:Alt+Return"}, 960, 540},
        {"started-full", {"--fullscreen"}, 1280, 720},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Outcome r = run(c.name, with(with(arena, c.keys), {"--screenshot", png(c.name).string()}));
        ASSERT_EQ(r.exitCode, 0) << r.err;
        const Picture p = load(png(c.name));
        EXPECT_EQ(p.w, c.w);
        EXPECT_EQ(p.h, c.h);
    }
}

TEST_F(Desktop, TheWindowsSizeAndFullscreenAreKeptBetweenRuns) {
    // Runs a person would make (not a screenshot): each closes the menu ad with Esc once its close
    // control is up, then quits with two presses of Esc on the menu, where nothing answers them.
    const std::vector<std::string> quit = {"--key",      "400:Escape", "--key",
                                           "460:Escape", "--key",      "480:Escape"};
    Outcome r = run("kept", with({"--window", "800x600"}, quit));
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const fs::path saved = scratch / "kept" / "window.json";
    const std::string first = slurp(saved);
    EXPECT_NE(first.find("\"width\": 800"), std::string::npos) << first;
    EXPECT_NE(first.find("\"fullscreen\": false"), std::string::npos) << first;

    // The next run opens at that size, goes fullscreen and quits so: the size to come back to stays.
    r = run("kept", with({"--key", "30:F11"}, quit));
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const std::string log = slurp(scratch / "kept" / "kickduel.log");
    EXPECT_NE(log.find("Window 800x600"), std::string::npos) << log;
    const std::string second = slurp(saved);
    EXPECT_NE(second.find("\"fullscreen\": true"), std::string::npos) << second;
    EXPECT_NE(second.find("\"width\": 800"), std::string::npos) << second;

    // And the one after starts fullscreen; a screenshot run ignores all this and is 1280 x 720.
    r = run("kept", quit);
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_NE(slurp(scratch / "kept" / "kickduel.log").find("Window 800x600 at"), std::string::npos);
    EXPECT_NE(slurp(scratch / "kept" / "kickduel.log").find(", fullscreen"), std::string::npos);
    r = run("kept", {"--scene", "Levelentry", "--screenshot", png("kept").string(), "--frames", "30"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(load(png("kept")).w, 1280);
    EXPECT_EQ(slurp(saved), second) << "an unattended run leaves the window settings alone";

    // A damaged file: one line, the default window.
    std::ofstream(saved, std::ios::trunc) << "{\"width\": 5";
    r = run("kept", quit);
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_NE(slurp(scratch / "kept" / "kickduel.log").find("window.json are not used"), std::string::npos);
}

TEST_F(Desktop, TheFirstWindowAndAStoredOneFitTheDisplay) {
    const std::vector<std::string> quit = {"--key",      "400:Escape", "--key",
                                           "460:Escape", "--key",      "480:Escape"};
    // No stored window: 16:9 with room for a frame round it on this 1280 x 720 display.
    Outcome r = run("first", quit);
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_NE(slurp(scratch / "first" / "kickduel.log").find("Window 1152x648 centred"), std::string::npos)
        << slurp(scratch / "first" / "kickduel.log");

    // Stored from a larger display, or off this one: brought inside it, and kept so.
    struct Case {
        const char* name;
        const char* stored;
        const char* opened;
    };
    const Case cases[] = {
        {"over-size", R"({"width": 8192, "height": 8192, "x": 0, "y": 0})", "Window 1280x720 at 0,0"},
        {"off-screen", R"({"width": 800, "height": 600, "x": 5000, "y": -3000})", "Window 800x600 at 480,0"},
        {"past-the-edge", R"({"width": 1000, "height": 600, "x": 900, "y": 500})",
         "Window 1000x600 at 280,120"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::create_directories(scratch / c.name);
        std::ofstream(scratch / c.name / "window.json") << c.stored;
        r = run(c.name, quit);
        ASSERT_EQ(r.exitCode, 0) << r.err;
        const std::string log = slurp(scratch / c.name / "kickduel.log");
        EXPECT_NE(log.find(c.opened), std::string::npos) << log;
        EXPECT_NE(log.find("brought inside the displays"), std::string::npos) << log;
    }
}

TEST_F(Desktop, EscOnTheMenuAdBeforeItsCloseControlDoesNothing) {
    // Esc, Esc in the first seconds, on the menu ad that cannot be closed yet: nothing (they used to
    // quit the game). Esc closes the ad once its close control is up (5 s), and two on the menu quit.
    const Outcome r = run("early-esc", {"--key", "60:Escape", "--key", "80:Escape", "--key", "400:Escape",
                                        "--key", "460:Escape", "--key", "480:Escape", "--frame-report"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    std::smatch m;
    const std::regex report("frame-report frames ([0-9]+) ");
    ASSERT_TRUE(std::regex_search(r.out, m, report)) << r.out;
    EXPECT_GT(std::stoi(m[1]), 400) << "the game quit on the unclosable ad: " << r.out;
}

TEST_F(Desktop, AtOtherSizesTheInterfaceIsDrawnAndTappedWhereItIs) {
    // The pause button sits in the bottom-left corner at every size, scaled with the window: a tap
    // at its middle opens the settings page, whose shade darkens the whole picture.
    for (const auto& [w, h] : std::vector<std::pair<int, int>>{{720, 1280}, {1920, 1080}, {1280, 720}}) {
        const std::string size = std::to_string(w) + "x" + std::to_string(h);
        SCOPED_TRACE(size);
        const float s = std::min(w / 1280.0f, h / 720.0f);
        const int px = int(60 * s), py = h - int(60 * s);
        const std::vector<std::string> base = {"--scene", "Levelentry", "--window", size, "--frames", "300"};
        Outcome r = run("plain-" + size, with(base, {"--screenshot", png("plain-" + size).string()}));
        ASSERT_EQ(r.exitCode, 0) << r.err;
        r = run("paused-" + size,
                with(base, {"--click", "250:" + std::to_string(px) + "," + std::to_string(py), "--screenshot",
                            png("paused-" + size).string()}));
        ASSERT_EQ(r.exitCode, 0) << r.err;
        EXPECT_NE(r.out.find("no kick"), std::string::npos) << "a tap on the interface never kicks";
        const Picture plain = load(png("plain-" + size)), paused = load(png("paused-" + size));
        ASSERT_EQ(plain.w, w);
        ASSERT_EQ(plain.h, h);
        // Lit scene and interface over the whole window, not a corner of it.
        EXPECT_GT(plain.brightness(0, 0, w, h / 2), 60.0);
        EXPECT_GT(plain.brightness(0, h / 2, w, h), 60.0);
        EXPECT_LT(paused.brightness(0, 0, w, h), plain.brightness(0, 0, w, h) * 0.75)
            << "the settings opened";
    }
}

TEST_F(Desktop, LosingTheFocusPausesTheMatchAndLosesNothing) {
    const std::vector<std::string> fight = {"--autoplay", "--seed", "4"};
    // Focus lost at frame 300 for 120 frames: by frame 1000 the game has played 880 frames, exactly
    // as a run of 880 frames without the pause, picture and state alike.
    Outcome paused =
        run("paused", with(fight, {"--unfocus", "300:120", "--frames", "1000", "--screenshot",
                                   png("paused").string(), "--record", (scratch / "p.rec").string()}));
    ASSERT_EQ(paused.exitCode, 0) << paused.err;
    Outcome straight =
        run("straight", with(fight, {"--frames", "880", "--screenshot", png("straight").string(), "--record",
                                     (scratch / "s.rec").string()}));
    ASSERT_EQ(straight.exitCode, 0) << straight.err;
    const auto end = [](const Outcome& r) {
        for (const std::string& l : lines(r.out))
            if (l.rfind("end frame ", 0) == 0) return l;
        return std::string();
    };
    EXPECT_EQ(end(paused).rfind("end frame 880 digest ", 0), 0u) << paused.out;
    EXPECT_EQ(end(paused), end(straight));
    EXPECT_TRUE(slurp(png("paused")) == slurp(png("straight"))) << "the pictures differ";

    // While it lasts, nothing steps and the notice is up over a dimmed picture.
    Outcome during =
        run("during", with(fight, {"--unfocus", "300:500", "--frames", "400", "--screenshot",
                                   png("during").string(), "--record", (scratch / "d.rec").string()}));
    ASSERT_EQ(during.exitCode, 0) << during.err;
    EXPECT_EQ(end(during).rfind("end frame 299 digest ", 0), 0u) << during.out;
    Outcome before = run("before", with(fight, {"--frames", "299", "--screenshot", png("before").string()}));
    ASSERT_EQ(before.exitCode, 0) << before.err;
    const Picture a = load(png("during")), b = load(png("before"));
    EXPECT_LT(a.brightness(0, 0, 300, 720), b.brightness(0, 0, 300, 720) * 0.8) << "dimmed at the side";
    EXPECT_GT(a.gold(440, 290, 840, 370), 1500) << "the notice's title in the middle";
    EXPECT_GT(a.gold(440, 290, 840, 370), 3 * b.gold(440, 290, 840, 370));
}

TEST_F(Desktop, AMatchPlaysFromTheMenuToItsEndWithTheKeyboardAlone) {
    const fs::path file = scratch / "keys.rec";
    const Outcome r = run("keys", with(keyboardMatch(), {"--frames", "3000", "--screenshot",
                                                         png("keys").string(), "--record", file.string()}));
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const std::string line = matchLine(r);
    EXPECT_FALSE(line.empty()) << "no match was finished and left: " << r.out;
    // The keys' commands are in the recording and replay headless to the same state.
    EXPECT_NE(slurp(file).find(" command next\n"), std::string::npos);
    const Outcome replayed =
        runGame({"--headless", "--replay", file.string(), "--data-dir", (scratch / "keys-replay").string()},
                scratch, {"DISPLAY", "WAYLAND_DISPLAY"});
    ASSERT_EQ(replayed.exitCode, 0) << replayed.err;
    EXPECT_EQ(lines(replayed.out), lines(r.out));
}

TEST_F(Desktop, AVirtualControllerPlugsInAndOutAndPlaysAMatch) {
    // Plugged in, pulled out, and plugged in again by its next press: B closes the menu ad, the
    // d-pad and A press Play, A kicks, and on the result screen Left (with no focus: the last
    // button, NEXT) and A go on.
    std::vector<std::string> a = {"--pad", "100:attach", "--pad",      "200:detach", "--pad",
                                  "400:b", "--pad",      "600:dpdown", "--pad",      "620:a"};
    for (int f = 800; f <= 2400; f += 60) a.insert(a.end(), {"--pad", std::to_string(f) + ":a"});
    a.insert(a.end(), {"--pad", "2620:dpleft", "--pad", "2660:a"});
    const Outcome r = run("pad", with(a, {"--frames", "3000", "--screenshot", png("pad").string()}));
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_FALSE(matchLine(r).empty()) << "no match was finished and left: " << r.out;
    const std::string log = slurp(scratch / "pad" / "kickduel.log");
    std::size_t connected = 0;
    for (std::size_t at = log.find("Game controller connected"); at != std::string::npos;
         at = log.find("Game controller connected", at + 1))
        ++connected;
    EXPECT_EQ(connected, 2u) << log;
    EXPECT_NE(log.find("Game controller disconnected"), std::string::npos);
}

}  // namespace
