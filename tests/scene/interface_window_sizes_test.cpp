// The interface at the window sizes a desktop gives it — landscape, wide, 4:3 and the phone's
// portrait 720 x 1280: on the menu, in a fight, with the settings page open and on the result
// screen, every control and label lies inside the window, and no two buttons that can be tapped
// overlap.
#include "progression_test_support.h"

#include <string>
#include <vector>

#include "content/interface/AccessPage.h"
#include "content/start/StartScenes.h"
#include "engine/access/Accessibility.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiLayout.h"
#include "engine/ui/UiPointerRouter.h"
#include "game/interface/Settingspage.h"
#include "game/interface/UIcontrol.h"
#include "game/progression/Characterscontainer.h"

namespace progtest {
namespace {

bool isAncestor(const kd::SceneObject* a, const kd::SceneObject* b) {
    for (const kd::SceneObject* o = b->parent(); o; o = o->parent())
        if (o == a) return true;
    return false;
}

struct WindowSizes : Game {
    const glm::vec2 sizes[5] = {{1280, 720}, {1920, 1080}, {720, 1280}, {960, 720}, {390, 844}};

    // Every shown button and label inside the window; the buttons a tap reaches apart. With
    // `slidAway`, a part wholly outside the window has been moved off on purpose (the HUD at the
    // end of a match); one cut by the window's edge is still a fault.
    void expectLaidOut(const std::string& screen, bool slidAway = false) {
        for (const glm::vec2 size : sizes) {
            SCOPED_TRACE(screen + " at " + std::to_string(int(size.x)) + "x" + std::to_string(int(size.y)));
            engine->input().setScreenSize(size);
            std::vector<kd::UiElement> elements;
            int checked = 0;
            for (kd::Canvas* canvas : kd::rootCanvases(*engine)) {
                kd::layoutCanvas(*canvas, size, elements);
                for (const kd::UiElement& e : elements) {
                    if (e.alpha <= 0.01f) continue;
                    const kd::Button* button = e.object->findComponent<kd::Button>();
                    const kd::Text* text = e.object->findComponent<kd::Text>();
                    const bool shown =
                        (button && button->enabled()) ||
                        (text && text->enabled() && !text->text.empty() && text->color.a > 0.0f);
                    if (!shown) continue;
                    const kd::UiBox b = e.screenBox();
                    if (b.size().x < 1.0f || b.size().y < 1.0f) continue;  // scaled to nothing (a pop-in)
                    const bool outside =
                        b.max.x <= 0.0f || b.max.y <= 0.0f || b.min.x >= size.x || b.min.y >= size.y;
                    if (slidAway && outside) continue;
                    ++checked;
                    EXPECT_TRUE(b.min.x >= -1.0f && b.min.y >= -1.0f && b.max.x <= size.x + 1.0f &&
                                b.max.y <= size.y + 1.0f)
                        << e.object->name() << " at " << b.min.x << "," << b.min.y << " to " << b.max.x << ","
                        << b.max.y;
                }
            }
            EXPECT_GT(checked, 3);
            const auto reachable = kd::navigableButtons(*engine);
            EXPECT_FALSE(reachable.empty());
            for (std::size_t i = 0; i < reachable.size(); ++i)
                for (std::size_t j = i + 1; j < reachable.size(); ++j) {
                    const kd::SceneObject* a = &reachable[i].button->object();
                    const kd::SceneObject* c = &reachable[j].button->object();
                    if (isAncestor(a, c) || isAncestor(c, a)) continue;
                    const kd::UiBox& p = reachable[i].box;
                    const kd::UiBox& q = reachable[j].box;
                    const bool overlap = p.min.x < q.max.x - 1.0f && q.min.x < p.max.x - 1.0f &&
                                         p.min.y < q.max.y - 1.0f && q.min.y < p.max.y - 1.0f;
                    EXPECT_FALSE(overlap) << a->name() << " and " << c->name() << " overlap";
                }
        }
        engine->input().setScreenSize({1280, 720});
    }

    // On an upright phone every control a tap can reach is at least 44 x 44 CSS px and clear of the
    // safe-area insets, and every shown label's type at least 12 CSS px. A 720 x 1280 window is
    // measured as the phone's width would show it (390 CSS px across).
    void expectThumbSized(const std::string& screen) {
        struct Phone {
            glm::vec2 size;
            glm::vec4 insets;  // left, top, right, bottom
        };
        const Phone phones[] = {{{720, 1280}, {0, 0, 0, 0}}, {{390, 844}, {0, 47, 0, 34}}};
        for (const Phone& phone : phones) {
            SCOPED_TRACE(screen + " at " + std::to_string(int(phone.size.x)) + "x" +
                         std::to_string(int(phone.size.y)));
            engine->input().setScreenSize(phone.size);
            engine->input().setSafeInsets(phone.insets);
            const float css = phone.size.x / 390.0f;  // window pixels per CSS px
            const auto reachable = kd::navigableButtons(*engine);
            EXPECT_FALSE(reachable.empty());
            for (const kd::NavigableButton& n : reachable) {
                const kd::UiBox& b = n.box;
                const std::string name = n.button->object().name();
                EXPECT_GE(b.size().x / css, 44.0f - 0.5f) << name << " is too narrow";
                EXPECT_GE(b.size().y / css, 44.0f - 0.5f) << name << " is too low";
                EXPECT_TRUE(b.min.x >= phone.insets.x - 0.5f && b.min.y >= phone.insets.y - 0.5f &&
                            b.max.x <= phone.size.x - phone.insets.z + 0.5f &&
                            b.max.y <= phone.size.y - phone.insets.w + 0.5f)
                    << name << " reaches into the safe area: " << b.min.x << "," << b.min.y << " to "
                    << b.max.x << "," << b.max.y;
            }
            std::vector<kd::UiElement> elements;
            for (kd::Canvas* canvas : kd::rootCanvases(*engine)) {
                kd::layoutCanvas(*canvas, phone.size, elements);
                for (const kd::UiElement& e : elements) {
                    const kd::Text* text = e.object->findComponent<kd::Text>();
                    if (!text || !text->enabled() || text->text.empty() || e.alpha <= 0.01f ||
                        text->color.a <= 0.0f)
                        continue;
                    const kd::UiBox b = e.screenBox();
                    if (b.size().x < 1.0f || b.max.x <= 0.0f || b.max.y <= 0.0f || b.min.x >= phone.size.x ||
                        b.min.y >= phone.size.y)
                        continue;  // scaled to nothing or slid away
                    EXPECT_GE(text->fontSize * e.unitsToPixels / css, 12.0f - 0.05f)
                        << e.object->parent()->name() << "/" << e.object->name() << " \"" << text->text
                        << "\" is set too small";
                }
            }
        }
        engine->input().setScreenSize({1280, 720});
        engine->input().setSafeInsets({0, 0, 0, 0});
    }
};

TEST_F(WindowSizes, TheMenuFitsEverySize) {
    engine->changeSceneNow(kd::content::kMenuScene);
    frames(30);
    expectLaidOut("menu");
}

TEST_F(WindowSizes, TheFightItsSettingsAndItsResultFitEverySize) {
    enter(1);
    seconds(3.0f);  // the HUD has slid in, the meter shows
    expectLaidOut("fight");
    UIcontrol::Obj->Showsettingspage();
    frames(2);
    expectLaidOut("settings page");
    Settingspage::Instance()->Closebuttonfunc();
    playOut();
    seconds(6.0f);  // the result screen is up
    expectLaidOut("result screen", /*slidAway=*/true);
}

// The larger interface: everything grows, and what would not fit the screen is drawn as large as
// fits, so no word or button leaves the window, the settings and accessibility cards included.
TEST_F(WindowSizes, WithLargerTextTheMenuTheFightItsSettingsAndItsResultStillFit) {
    kd::Accessibility::of(*engine).setLargeText(true);
    engine->changeSceneNow(kd::content::kMenuScene);
    frames(30);
    expectLaidOut("menu");
    enter(1);
    seconds(3.0f);
    expectLaidOut("fight");
    UIcontrol::Obj->Showsettingspage();
    frames(2);
    expectLaidOut("settings page");
    auto* page = engine->findFirstOfType<kd::content::Accessentry>();
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(page->page);
    page->page->open();
    frames(2);
    expectLaidOut("accessibility card");
    auto* keys = engine->findFirstOfType<kd::content::Accesspage>();
    ASSERT_NE(keys, nullptr);
    ASSERT_TRUE(keys->receive("Close"));
    kd::SceneObject* controls = Settingspage::Instance()->object().findChild("Controlspage");
    ASSERT_NE(controls, nullptr);
    controls->setOn(true);
    frames(2);
    expectLaidOut("keys and buttons card");
    controls->setOn(false);
    Settingspage::Instance()->Closebuttonfunc();
    playOut();
    seconds(6.0f);
    expectLaidOut("result screen", /*slidAway=*/true);
}

TEST_F(WindowSizes, UprightEveryControlIsThumbSizedAndClearOfTheSafeArea) {
    engine->changeSceneNow(kd::content::kMenuScene);
    frames(30);
    expectThumbSized("menu");
    auto press = [&](const char* name) {
        kd::SceneObject* o = engine->find(name);
        ASSERT_NE(o, nullptr) << name;
        ASSERT_TRUE(o->findComponent<kd::Button>()->click()) << name;
        frames(30);
    };
    press("Settingsbutton");
    expectThumbSized("menu settings");
    press("Accessbutton");
    expectThumbSized("accessibility page");
    engine->find("Accesspage")->setOn(false);
    Settingspage::Instance()->Closebuttonfunc();
    frames(30);
    press("Rosterbutton");
    expectThumbSized("fighters page");
    Characterscontainer::Instance()->Closebuttonfunc();

    enter(1);
    seconds(3.0f);
    expectThumbSized("fight");
    UIcontrol::Obj->Showsettingspage();
    frames(2);
    expectThumbSized("fight settings");
    Settingspage::Instance()->Closebuttonfunc();
    playOut();
    seconds(6.0f);
    expectThumbSized("result screen");
}

}  // namespace
}  // namespace progtest
