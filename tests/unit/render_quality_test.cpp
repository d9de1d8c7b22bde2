// Drawing quality: the names the command line and the store use, what auto means, the choice kept
// between runs (a stored text that names nothing reads as auto), and the settings pages' control.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "app/AutoQuality.h"
#include "content/interface/QualitySwitch.h"
#include "engine/core/Engine.h"
#include "engine/render/RenderQuality.h"
#include "engine/store/MemoryStore.h"
#include "engine/ui/Text.h"

namespace {

using kd::DrawQuality;
using kd::QualityChoice;

// Follows the drawing quality from its text name to the level drawn at. A RenderQuality holds the
// player's choice and a separate auto level, and level() combines the two; its static functions
// keep the choice in a store, from which a new engine starts. autoQuality supplies a level from
// the renderer's name and a probe time. QualitySwitch sits on top, and its test checks that one
// press reaches the caption, the engine's quality and the store alike.
TEST(RenderQuality, NamesAreReadExactlyAndWrittenBackTheSame) {
    // The rows without a choice show that matching is exact: "Low" fails on case, " low" on the
    // space, and "lowest" although it begins with a valid name.
    const struct {
        const char* text;
        std::optional<QualityChoice> choice;
    } cases[] = {
        {"auto", QualityChoice::Auto}, {"low", QualityChoice::Low}, {"medium", QualityChoice::Medium},
        {"high", QualityChoice::High}, {"Low", std::nullopt},       {"", std::nullopt},
        {" low", std::nullopt},        {"ultra", std::nullopt},     {"lowest", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(kd::parseQualityChoice(c.text), c.choice);
        // Only a text that parsed has a name to write back; the check also keeps an empty optional
        // from being dereferenced.
        if (c.choice) {
            EXPECT_EQ(std::string(kd::qualityChoiceName(*c.choice)), c.text);
        }
    }
}

TEST(RenderQuality, AutoDrawsAtWhatTheAppPickedAndALevelAtItself) {
    kd::RenderQuality q;
    q.setAutoLevel(DrawQuality::Low);
    const struct {
        QualityChoice choice;
        DrawQuality level;
    } cases[] = {{QualityChoice::Auto, DrawQuality::Low},
                 {QualityChoice::Low, DrawQuality::Low},
                 {QualityChoice::Medium, DrawQuality::Medium},
                 {QualityChoice::High, DrawQuality::High}};
    // One object serves all the cases, so each choice must fully replace the one before it.
    for (const auto& c : cases) {
        q.setChoice(c.choice);
        EXPECT_EQ(q.level(), c.level) << kd::qualityChoiceName(c.choice);
    }
    q.setChoice(QualityChoice::Auto);
    // The choice is already Auto here, so a new auto level must show at once without choosing
    // again.
    q.setAutoLevel(DrawQuality::Medium);
    EXPECT_EQ(q.level(), DrawQuality::Medium);
}

TEST(RenderQuality, TheStoredChoiceSurvivesAndAnUnreadableOneIsAuto) {
    kd::MemoryStore store;
    // Starts as true so that the check below proves stored() clears the flag and doesn't just
    // leave it alone.
    bool unreadable = true;
    EXPECT_EQ(kd::RenderQuality::stored(store, &unreadable), QualityChoice::Auto);
    EXPECT_FALSE(unreadable) << "nothing stored is not a fault";
    kd::RenderQuality::store(store, QualityChoice::Medium);
    EXPECT_EQ(kd::RenderQuality::stored(store, &unreadable), QualityChoice::Medium);
    EXPECT_FALSE(unreadable);
    // Written as raw text because store() accepts only real choices. The result is Auto, just as
    // for an empty store; only the flag tells the two apart.
    store.setString(kd::RenderQuality::kStoreKey, "ultra");
    EXPECT_EQ(kd::RenderQuality::stored(store, &unreadable), QualityChoice::Auto);
    EXPECT_TRUE(unreadable);

    // The engine's quality starts from the stored choice.
    auto kept = std::make_unique<kd::MemoryStore>();
    // Stored before the engine is built: the move hands the store over and leaves kept null.
    kd::RenderQuality::store(*kept, QualityChoice::Low);
    kd::Engine engine(std::move(kept));
    EXPECT_EQ(kd::RenderQuality::of(engine).choice(), QualityChoice::Low);
    EXPECT_EQ(&kd::RenderQuality::of(engine), &kd::RenderQuality::of(engine));
}

TEST(RenderQuality, AutoIsLowOnASoftwareRasterizerAndOnAGpuHighUnlessTheTimingIsSlow) {
    // A probe time of -1 means not timed. A software renderer's name outweighs a fast probe
    // (SWRAST at 1 ms is still Low). The limits are inclusive: exactly kProbeBudgetMs is High,
    // exactly kProbeSlowMs is Medium, and 1.5 times that is Low.
    const struct {
        const char* renderer;
        double probeMs;
        DrawQuality level;
    } cases[] = {
        {"llvmpipe (LLVM 15.0.6, 256 bits)", -1.0, DrawQuality::Low},
        {"softpipe", -1.0, DrawQuality::Low},
        {"Software Rasterizer", 3.0, DrawQuality::Low},
        {"SWRAST", 1.0, DrawQuality::Low},
        {"SwiftShader Device (Subzero) (0x0000C0DE), SwiftShader driver", -1.0, DrawQuality::Low},
        {"Basic Render Driver", -1.0, DrawQuality::Low},
        {"Radeon RX 6600 (radeonsi, navi23)", 1.5, DrawQuality::High},
        {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", kd::app::kProbeBudgetMs * 2.0, DrawQuality::Medium},
        {"Some GPU", kd::app::kProbeBudgetMs, DrawQuality::High},
        {"WebKit WebGL", kd::app::kProbeSlowMs, DrawQuality::Medium},
        {"WebKit WebGL", kd::app::kProbeSlowMs * 1.5, DrawQuality::Low},  // a hidden name, by its speed
        {"Some GPU", -1.0, DrawQuality::High},                            // not timed
        {"", -1.0, DrawQuality::High},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.renderer);
        const kd::app::AutoChoice a = kd::app::autoQuality(c.renderer, c.probeMs);
        EXPECT_EQ(a.level, c.level);
        // A reason is due in every case, even with an empty renderer name and no timing.
        EXPECT_FALSE(a.reason.empty());
    }
}

TEST(QualitySwitch, EachPressMovesToTheNextChoiceShowsItAndKeepsIt) {
    kd::Engine engine;
    kd::SceneObject& row = engine.createObject("Graphicsrow");
    kd::Text& label = engine.createObject("Text", &row).attach<kd::Text>("?");
    auto& control = row.attach<kd::content::QualitySwitch>();
    control.label = &label;
    // The label was set after the control was attached, so the caption is drawn by hand; the "?"
    // shows that AUTO came from here.
    control.redraw();
    EXPECT_EQ(label.text, "AUTO");
    // The order matters: each press goes on from the last, starting at Auto, and the fourth wraps
    // from High back to Auto.
    const struct {
        const char* caption;
        QualityChoice choice;
    } presses[] = {{"LOW", QualityChoice::Low},
                   {"MEDIUM", QualityChoice::Medium},
                   {"HIGH", QualityChoice::High},
                   {"AUTO", QualityChoice::Auto}};
    for (const auto& p : presses) {
        EXPECT_TRUE(control.receive("Nextquality"));
        EXPECT_EQ(label.text, p.caption);
        EXPECT_EQ(kd::RenderQuality::of(engine).choice(), p.choice);
        EXPECT_EQ(kd::RenderQuality::stored(engine.store()), p.choice);
    }
    // A choice made elsewhere (the command line) is what the control shows when the page opens.
    kd::RenderQuality::of(engine).setChoice(QualityChoice::High);
    // setChoice went to the engine's quality, not through the control. Turning the row off and on
    // stands for opening the page, when the caption must go from AUTO to HIGH.
    row.setOn(false);
    row.setOn(true);
    EXPECT_EQ(label.text, "HIGH");
}

}  // namespace
