// The larger interface in the real window, with its fonts: through a match played by the bot, the
// fight's settings page and the result card, wide and on an upright phone, no word is cut at its
// box (the renderer says so for any text that does not fit even at its smallest size).
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/access/Accessibility.h"
#include "engine/store/SqliteStore.h"
#include "gui/game_process.h"

namespace {

namespace fs = std::filesystem;
using kdgui::lines;
using kdgui::Outcome;
using kdgui::runGame;
using kdgui::WindowTest;

TEST_F(WindowTest, WithLargerTextNoWordIsCutAtItsBoxWideOrUpright) {
    for (const char* size : {"1280x720", "390x844"}) {
        SCOPED_TRACE(size);
        const fs::path data = scratch / (std::string("data-") + size);
        fs::create_directories(data);
        {
            kd::SqliteStore store(data / "progress.db");
            store.setString(kd::Accessibility::kTextKey, "Large");
            store.setString(kd::Accessibility::kContrastKey, "On");
            ASSERT_TRUE(store.commit());
        }
        const fs::path png = scratch / (std::string("shot-") + size + ".png");
        // The menu, the fight with its meter, its settings page (Esc at frame 700, Esc again at 760
        // to close it), the knock-out and the result card.
        const Outcome r = runGame(
            {"--autoplay", "--seed", "5", "--window", size, "--data-dir", data.string(), "--screenshot",
             png.string(), "--frames", "1900", "--shots", "120,420,560,720,1300,1500,1700,1800", "--key",
             "700:Escape", "--key", "760:Escape", "--quality", "low"},
            scratch);
        ASSERT_EQ(r.exitCode, 0) << r.err;
        int cut = 0;
        for (const std::string& l : lines(r.err))
            if (l.find("cut at its box") != std::string::npos) {
                ++cut;
                ADD_FAILURE() << l;
            }
        EXPECT_EQ(cut, 0);
    }
}

}  // namespace
