// What the desktops' answers say of motion: GNOME's animation switch as gsettings prints it, KDE's
// animation speed in its kdeglobals file; anything else says nothing.
#ifdef KD_TEST_INPUT_MEANING
#include <gtest/gtest.h>

#include "app/DesktopMotion.h"

namespace {

TEST(DesktopMotion, TheDesktopsAnswersAreReadAndAnythingElseSaysNothing) {
    using kd::app::gnomeAnswerPrefersReduced;
    using kd::app::kdeGlobalsPreferReduced;
    EXPECT_EQ(gnomeAnswerPrefersReduced("false\n"), true);
    EXPECT_EQ(gnomeAnswerPrefersReduced("true\n"), false);
    EXPECT_EQ(gnomeAnswerPrefersReduced(""), std::nullopt) << "gsettings missing or failed";
    EXPECT_EQ(gnomeAnswerPrefersReduced("No such schema"), std::nullopt);

    struct Row {
        const char* file;
        std::optional<bool> reduced;
    };
    const Row rows[] = {
        {"[KDE]\nAnimationDurationFactor=0\n", true},
        {"[General]\nName=x\n\n[KDE]\r\nAnimationDurationFactor = 0.0\r\n", true},
        {"[KDE]\nAnimationDurationFactor=0.5\n", false},
        {"[KDE]\nSingleClick=false\n", std::nullopt},
        {"[Other]\nAnimationDurationFactor=0\n", std::nullopt},
        {"[KDE]\nAnimationDurationFactor=fast\n", std::nullopt},
        {"", std::nullopt},
    };
    for (const Row& r : rows) EXPECT_EQ(kdeGlobalsPreferReduced(r.file), r.reduced) << r.file;
}

}  // namespace
#endif
