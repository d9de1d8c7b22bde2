// A tap is for the screen it was aimed at, on the real menu: a double tap on FIGHTERS opens the
// fighters page, and its second tap does not press the page's control that opened under the finger;
// a tap a moment later does.
#include "progression_test_support.h"

#include <vector>

#include "content/start/StartScenes.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiPointerRouter.h"

namespace progtest {
namespace {

struct DoubleTap : Game {
    // The button whose box holds the point, among those a tap can reach now.
    kd::Button* buttonAt(glm::vec2 p) {
        kd::Button* found = nullptr;
        for (const kd::NavigableButton& n : kd::navigableButtons(*engine))
            if (n.box.contains(p)) found = n.button;  // the topmost comes last
        return found;
    }
    glm::vec2 centreOf(const char* name) {
        for (const kd::NavigableButton& n : kd::navigableButtons(*engine))
            if (n.button->object().name() == name) return n.centre;
        ADD_FAILURE() << name << " is not on screen";
        return {};
    }
    void tap(glm::vec2 p) {
        engine->input().pressPointer(p);
        frames(1);
        engine->input().releasePointer();
        frames(1);
    }
};

TEST_F(DoubleTap, TheSecondTapOnFightersDoesNotPressWhatTheFightersPagePutsUnderIt) {
    // Wide: the fighters page's action button lies right under FIGHTERS.
    engine->changeSceneNow(kd::content::kMenuScene);
    frames(30);
    const glm::vec2 at = centreOf("Rosterbutton");
    tap(at);
    frames(2);
    kd::Button* under = buttonAt(at);
    ASSERT_NE(under, nullptr) << "the fighters page has no control under FIGHTERS: no double tap to test";
    ASSERT_NE(under->object().name(), "Rosterbutton");
    int clicks = 0;
    under->onTap.subscribe([&clicks] { ++clicks; });

    // The second tap of the double tap: the first ended four frames ago.
    tap(at);
    EXPECT_EQ(clicks, 0) << under->object().name() << " took the double tap's second tap";
    // A moment later it is a tap of its own.
    seconds(0.5f);
    tap(at);
    EXPECT_EQ(clicks, 1) << under->object().name();
}

}  // namespace
}  // namespace progtest
