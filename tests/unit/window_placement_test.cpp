// The window's place between runs: written and read back, and a file that cannot be used gives one
// line and the defaults, never a window off every screen or of a silly size.
#include <gtest/gtest.h>

#include <string>

#include "app/WindowPlacement.h"
#include "store_tempdir.h"

namespace {

using kd::app::readWindowPlacement;
using kd::app::WindowPlacement;
using kd::app::writeWindowPlacement;

// One variable p takes every read here, so a later read has to replace what an earlier one left in
// it. The reads and the write share the same path, and their order matters: the first read must
// come before anything is written.
TEST(WindowPlacement, WrittenAndReadBackAndMissingIsTheDefault) {
    kdtest::TempDir tmp;
    WindowPlacement p;
    std::string why;
    // A missing file counts as success, not as an error: the read returns true and p equals a
    // default-constructed placement.
    EXPECT_TRUE(readWindowPlacement(tmp / "window.json", p, why)) << why;
    EXPECT_EQ(p, WindowPlacement{});

    WindowPlacement saved;
    saved.width = 720;
    saved.height = 1280;
    // A negative x is a legal stored value and must come back as -40; pulling a window onto a
    // display is tested separately, through fitPlacement.
    saved.x = -40;
    saved.y = 30;
    saved.fullscreen = true;
    ASSERT_TRUE(writeWindowPlacement(tmp / "window.json", saved, why)) << why;
    // A successful write must leave no window.json.new beside the real file.
    EXPECT_FALSE(std::filesystem::exists(tmp / "window.json.new"));
    EXPECT_TRUE(readWindowPlacement(tmp / "window.json", p, why)) << why;
    EXPECT_EQ(p, saved);

    // Without a position the window is centred next time.
    saved.x.reset();
    saved.y.reset();
    ASSERT_TRUE(writeWindowPlacement(tmp / "window.json", saved, why));
    // p still holds -40 and 30 from the previous read, so equality here shows that absent
    // coordinates are cleared, not merely skipped.
    EXPECT_TRUE(readWindowPlacement(tmp / "window.json", p, why));
    EXPECT_EQ(p, saved);
}

// Failure is all or nothing: one bad value discards the whole file, so a width of 20 also loses
// the acceptable height of 720 beside it.
TEST(WindowPlacement, AFileThatCannotBeUsedIsOneLineAndTheDefaults) {
    kdtest::TempDir tmp;
    // Besides broken syntax and a wrong top-level type, these cover sizes out of range, a
    // fraction, a string for a number, x without y, and integers too big for an int.
    // 9223372036854775808 is one more than a signed 64-bit integer holds. The last entry is valid
    // JSON after 70000 blanks, so its length is what gets it refused.
    const std::string cases[] = {
        "{broken",
        "[1280, 720]",
        R"({"width": 20, "height": 720})",
        R"({"width": 1280, "height": 99999})",
        R"({"width": 1280.5, "height": 720})",
        R"({"width": "1280", "height": 720})",
        R"({"x": 10})",
        R"({"x": 10, "y": 4000000000})",
        R"({"x": 18446744073709551615, "y": 0})",  // unsigned: it must not read as -1
        R"({"x": 9223372036854775808, "y": 0})",
        R"({"fullscreen": "yes"})",
        std::string(70000, ' ') + "{}",
    };
    for (const std::string& text : cases) {
        // Cut to 40 characters so the 70000 blanks don't flood a failure message.
        SCOPED_TRACE(text.substr(0, 40));
        kdtest::writeFile(tmp / "window.json", text);
        WindowPlacement p;
        p.width = 1;  // overwritten whatever happens
        std::string why;
        EXPECT_FALSE(readWindowPlacement(tmp / "window.json", p, why));
        EXPECT_EQ(p, WindowPlacement{});
        // The reason has to name the file and stay free of line breaks, so it can be shown as a
        // single line.
        EXPECT_NE(why.find("window.json"), std::string::npos) << why;
        EXPECT_EQ(why.find('\n'), std::string::npos);
    }
    // Unknown keys are left alone.
    kdtest::writeFile(tmp / "window.json", R"({"width": 800, "height": 600, "monitor": 2})");
    WindowPlacement p;
    std::string why;
    EXPECT_TRUE(readWindowPlacement(tmp / "window.json", p, why)) << why;
    EXPECT_EQ(p.width, 800);
}

TEST(WindowPlacement, TheFirstWindowFitsTheDisplayAtSixteenByNine) {
    using kd::app::DisplayArea;
    using kd::app::firstWindowSize;
    struct Case {
        DisplayArea usable;
        int w, h;
    };
    // The scaled results agree with nine tenths of the usable area, cut to 16:9 and rounded down.
    // For 1024 x 576, the height allows 518, which gives a width of 920, and 920 * 9 / 16 gives
    // 517. The 160 minimum applies to each side, so the smallest window is square.
    const Case cases[] = {
        {{0, 0, 1920, 1050}, 1280, 720},  // a large display: the game's own size
        {{0, 0, 1280, 720}, 1152, 648},   // room round it for the frame
        {{0, 24, 1024, 576}, 920, 517},   // a 1024 x 600 netbook under a panel
        {{0, 0, 720, 1280}, 648, 364},    // an upright display: as wide as it leaves room for
        {{0, 0, 100, 100}, 160, 160},     // never below the smallest window
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.usable.w) + "x" + std::to_string(c.usable.h));
        const auto s = firstWindowSize(c.usable);
        EXPECT_EQ(s.width, c.w);
        EXPECT_EQ(s.height, c.h);
        // The minimum wins over the display: on 100 x 100 the window is allowed to be larger than
        // the area.
        EXPECT_LE(s.width, std::max(160, c.usable.w));
        EXPECT_LE(s.height, std::max(160, c.usable.h));
    }
}

TEST(WindowPlacement, AStoredSizeOrPlaceOffTheDisplaysIsBroughtInside) {
    using kd::app::DisplayArea;
    using kd::app::fitPlacement;
    const std::vector<DisplayArea> one = {{0, 0, 1280, 720}};
    // Both areas share one coordinate space, so the second display covers x from 1920 to 3200.
    const std::vector<DisplayArea> two = {{0, 0, 1920, 1080}, {1920, 0, 1280, 1024}};
    // Passing {} for x and y leaves them unset, which stands for a centred window.
    auto placed = [](int w, int h, std::optional<int> x, std::optional<int> y) {
        WindowPlacement p;
        p.width = w;
        p.height = h;
        p.x = x;
        p.y = y;
        return p;
    };
    struct Case {
        const char* what;
        std::vector<DisplayArea> areas;
        WindowPlacement stored, expected;
    };
    // A window past the right or bottom edge moves back by just enough: 1280 - 800 gives x 480. On
    // the second display, 3200 - 1000 gives 2200 and 1024 - 800 gives 224.
    const Case cases[] = {
        {"inside stays", one, placed(800, 600, 100, 50), placed(800, 600, 100, 50)},
        {"over-size shrinks to the display", one, placed(8192, 8192, 0, 0), placed(1280, 720, 0, 0)},
        {"over-size and centred stays centred", one, placed(8192, 8192, {}, {}), placed(1280, 720, {}, {})},
        {"off to the right comes back", one, placed(800, 600, 5000, 100), placed(800, 600, 480, 100)},
        {"above and left comes down", one, placed(800, 600, -126, -20), placed(800, 600, 0, 0)},
        {"on the second display stays there", two, placed(1000, 800, 2100, 100),
         placed(1000, 800, 2100, 100)},
        {"partly past the second display's edge", two, placed(1000, 800, 2900, 500),
         placed(1000, 800, 2200, 224)},
        {"the second display gone: on the first", one, placed(1000, 600, 2100, 100),
         placed(1000, 600, 280, 100)},
        {"no displays known: left alone", {}, placed(8192, 8192, 5, 5), placed(8192, 8192, 5, 5)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const WindowPlacement f = fitPlacement(c.stored, c.areas);
        EXPECT_EQ(f.width, c.expected.width);
        EXPECT_EQ(f.height, c.expected.height);
        // These compare optionals, so a centred window that gained a position would fail even if
        // that position were the centre.
        EXPECT_EQ(f.x, c.expected.x);
        EXPECT_EQ(f.y, c.expected.y);
    }
}

}  // namespace
