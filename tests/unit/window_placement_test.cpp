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

TEST(WindowPlacement, WrittenAndReadBackAndMissingIsTheDefault) {
    kdtest::TempDir tmp;
    WindowPlacement p;
    std::string why;
    EXPECT_TRUE(readWindowPlacement(tmp / "window.json", p, why)) << why;
    EXPECT_EQ(p, WindowPlacement{});

    WindowPlacement saved;
    saved.width = 720;
    saved.height = 1280;
    saved.x = -40;
    saved.y = 30;
    saved.fullscreen = true;
    ASSERT_TRUE(writeWindowPlacement(tmp / "window.json", saved, why)) << why;
    EXPECT_FALSE(std::filesystem::exists(tmp / "window.json.new"));
    EXPECT_TRUE(readWindowPlacement(tmp / "window.json", p, why)) << why;
    EXPECT_EQ(p, saved);

    // Without a position the window is centred next time.
    saved.x.reset();
    saved.y.reset();
    ASSERT_TRUE(writeWindowPlacement(tmp / "window.json", saved, why));
    EXPECT_TRUE(readWindowPlacement(tmp / "window.json", p, why));
    EXPECT_EQ(p, saved);
}

TEST(WindowPlacement, AFileThatCannotBeUsedIsOneLineAndTheDefaults) {
    kdtest::TempDir tmp;
    const std::string cases[] = {
        "{broken",
        "[1280, 720]",
        R"({"width": 20, "height": 720})",
        R"({"width": 1280, "height": 99999})",
        R"({"width": 1280.5, "height": 720})",
        R"({"width": "1280", "height": 720})",
        R"({"x": 10})",
        R"({"x": 10, "y": 4000000000})",
        R"({"fullscreen": "yes"})",
        std::string(70000, ' ') + "{}",
    };
    for (const std::string& text : cases) {
        SCOPED_TRACE(text.substr(0, 40));
        kdtest::writeFile(tmp / "window.json", text);
        WindowPlacement p;
        p.width = 1;  // overwritten whatever happens
        std::string why;
        EXPECT_FALSE(readWindowPlacement(tmp / "window.json", p, why));
        EXPECT_EQ(p, WindowPlacement{});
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

}  // namespace
