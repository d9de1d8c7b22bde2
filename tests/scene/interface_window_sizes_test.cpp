// The interface at the window sizes a desktop gives it — landscape, wide, 4:3 and the phone's
// portrait 720 x 1280: on the menu, in a fight, with the settings page open and on the result
// screen, every control and label lies inside the window, and no two buttons that can be tapped
// overlap.
#include "progression_test_support.h"

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "content/interface/AccessPage.h"
#include "content/interface/Hitnumber.h"
#include "content/start/StartScenes.h"
#include "engine/access/Accessibility.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiLayout.h"
#include "engine/ui/UiPointerRouter.h"
#include "game/interface/Settingspage.h"
#include "game/interface/Tutorial.h"
#include "game/interface/UIcontrol.h"
#include "game/progression/Characterscontainer.h"
#include "game/utilities/Disableit.h"

namespace progtest {
namespace {

struct Phone {
    glm::vec2 size;
    glm::vec4 insets;  // left, top, right, bottom
    float css;         // window pixels per CSS px
};
// Upright, then held sideways: the notch on the left, the home bar at the bottom; a small phone
// with neither.
const Phone kPhones[] = {{{720, 1280}, {0, 0, 0, 0}, 720.0f / 390.0f},
                         {{390, 844}, {0, 47, 0, 34}, 1.0f},
                         {{844, 390}, {47, 0, 47, 21}, 1.0f},
                         {{667, 375}, {0, 0, 0, 0}, 1.0f}};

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

    // On a phone, upright or held sideways, every control a tap can reach is at least 44 x 44 CSS px
    // and clear of the safe-area insets, and every shown label's type at least 12 CSS px. A
    // 720 x 1280 window is measured as the phone's width would show it (390 CSS px across).
    void expectThumbSized(const std::string& screen) {
        for (const Phone& phone : kPhones) {
            SCOPED_TRACE(screen + " at " + std::to_string(int(phone.size.x)) + "x" +
                         std::to_string(int(phone.size.y)));
            engine->input().setScreenSize(phone.size);
            engine->input().setSafeInsets(phone.insets);
            const float css = phone.css;
            const auto reachable = kd::navigableButtons(*engine);
            EXPECT_FALSE(reachable.empty());
            for (const kd::NavigableButton& n : reachable) {
                const kd::UiBox& b = n.touch;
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

    // The fight's parts, every one shown at once (the lessons' buttons and the boosts too): each
    // inside the safe part of the screen and none over another, wide, sideways on a phone and
    // upright. Returns the health number's type in window pixels at 1280 x 720.
    float expectFightApart() {
        static const char* const kParts[] = {
            "Playerhealthsetup",   "AIplayerhealthsetup", "Levelpill",          "Coinpill",
            "Settingsbutton",      "Taptokickobj",        "Upgradebutton",      "Increasehealthbutton",
            "Increasepowerbutton", "Powerattackbutton",   "Powerdefensebutton", "Gauge",
            "Gauge/Caption"};
        constexpr std::size_t n = std::size(kParts);
        std::vector<kd::SceneObject*> parts;
        for (const std::string path : kParts) {
            // An object shown or not, by its name, or by its parent's name and its own.
            const std::size_t slash = path.find('/');
            const std::string name = path.substr(0, slash);
            kd::SceneObject* o = nullptr;
            for (const auto& candidate : engine->objects())
                if (!o && !candidate->destroyed() && candidate->name() == name) o = candidate.get();
            if (o && slash != std::string::npos) o = o->findChild(path.substr(slash + 1));
            EXPECT_NE(o, nullptr) << path;
            if (!o) return 0.0f;
            o->setOn(true);
            parts.push_back(o);
        }
        frames(2);
        struct Screen {
            glm::vec2 size;
            glm::vec4 insets;
        };
        const Screen screens[] = {{{1280, 720}, {}},
                                  {{1920, 1080}, {}},
                                  {{960, 720}, {}},
                                  {{844, 390}, {47, 0, 47, 21}},
                                  {{667, 375}, {}},
                                  {{720, 1280}, {}},
                                  {{390, 844}, {0, 47, 0, 34}}};
        float numberPixels = 0.0f;
        for (const Screen& screen : screens) {
            const glm::vec2 size = screen.size;
            SCOPED_TRACE(std::to_string(int(size.x)) + "x" + std::to_string(int(size.y)));
            engine->input().setScreenSize(size);
            engine->input().setSafeInsets(screen.insets);
            std::vector<kd::UiBox> boxes(n);
            std::vector<bool> seen(n, false);
            std::vector<kd::UiElement> elements;
            for (kd::Canvas* canvas : kd::rootCanvases(*engine)) {
                kd::layoutCanvas(*canvas, size, elements);
                for (const kd::UiElement& e : elements) {
                    const kd::Image* image = e.object->findComponent<kd::Image>();
                    const kd::Text* text = e.object->findComponent<kd::Text>();
                    const bool drawn = (image && image->enabled() && image->color.a > 0.0f) ||
                                       (text && text->enabled() && !text->text.empty());
                    if (!drawn || e.alpha <= 0.01f) continue;
                    const kd::UiBox b = e.screenBox();
                    if (b.size().x < 1.0f || b.size().y < 1.0f) continue;
                    if (text && e.object->name() == "Playerhealthtext" && size == glm::vec2(1280, 720))
                        numberPixels = text->fontSize * e.unitsToPixels;
                    // Each drawing counts for the nearest part above it (the meter's words apart
                    // from its gauge).
                    for (const kd::SceneObject* o = e.object; o; o = o->parent()) {
                        const auto at = std::find(parts.begin(), parts.end(), o);
                        if (at == parts.end()) continue;
                        const std::size_t i = std::size_t(at - parts.begin());
                        boxes[i] =
                            seen[i] ? kd::UiBox{glm::min(boxes[i].min, b.min), glm::max(boxes[i].max, b.max)}
                                    : b;
                        seen[i] = true;
                        break;
                    }
                }
            }
            const glm::vec4& in = screen.insets;
            for (std::size_t i = 0; i < n; ++i) {
                EXPECT_TRUE(seen[i]) << kParts[i] << " is not drawn";
                if (!seen[i]) continue;
                const kd::UiBox& b = boxes[i];
                EXPECT_TRUE(b.min.x >= in.x - 1.0f && b.min.y >= in.y - 1.0f &&
                            b.max.x <= size.x - in.z + 1.0f && b.max.y <= size.y - in.w + 1.0f)
                    << kParts[i] << " leaves the safe area: " << b.min.x << "," << b.min.y << " to "
                    << b.max.x << "," << b.max.y;
                for (std::size_t j = i + 1; j < n; ++j) {
                    if (!seen[j]) continue;
                    const kd::UiBox& q = boxes[j];
                    const bool overlap = b.min.x < q.max.x - 1.0f && q.min.x < b.max.x - 1.0f &&
                                         b.min.y < q.max.y - 1.0f && q.min.y < b.max.y - 1.0f;
                    EXPECT_FALSE(overlap)
                        << kParts[i] << " (" << b.min.x << "," << b.min.y << " to " << b.max.x << ","
                        << b.max.y << ") and " << kParts[j] << " (" << q.min.x << "," << q.min.y << " to "
                        << q.max.x << "," << q.max.y << ") overlap";
                }
            }
        }
        engine->input().setScreenSize({1280, 720});
        engine->input().setSafeInsets({0, 0, 0, 0});
        return numberPixels;
    }

    // Where an object and what lies below it draw on a screen of this size (window pixels); none
    // when nothing of it is drawn.
    std::optional<kd::UiBox> drawnBox(const kd::SceneObject& part, glm::vec2 size) {
        std::optional<kd::UiBox> out;
        std::vector<kd::UiElement> elements;
        for (kd::Canvas* canvas : kd::rootCanvases(*engine)) {
            kd::layoutCanvas(*canvas, size, elements);
            for (const kd::UiElement& e : elements) {
                if (e.object != &part && !isAncestor(&part, e.object)) continue;
                const kd::Image* image = e.object->findComponent<kd::Image>();
                const kd::Text* text = e.object->findComponent<kd::Text>();
                const bool drawn = (image && image->enabled() && image->color.a > 0.0f) ||
                                   (text && text->enabled() && !text->text.empty());
                const kd::UiBox b = e.screenBox();
                if (!drawn || e.alpha <= 0.01f || b.size().x < 1.0f || b.size().y < 1.0f) continue;
                out = out ? kd::UiBox{glm::min(out->min, b.min), glm::max(out->max, b.max)} : b;
            }
        }
        return out;
    }

    // The menu, its pages and cards, a fight, its settings and its result, measured on the phones.
    void thumbSizedEverywhere();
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

// With the larger text the fight's bars, buttons and meter grow as well, and still keep apart
// and inside the screen.
TEST_F(WindowSizes, TheFightsPartsKeepApartAndInsideAtEveryTextSize) {
    float number[2] = {0.0f, 0.0f};
    for (const bool large : {false, true}) {
        SCOPED_TRACE(large ? "larger text" : "normal text");
        kd::Accessibility::of(*engine).setLargeText(large);
        enter(1);
        seconds(3.0f);
        number[large] = expectFightApart();
    }
    EXPECT_GT(number[0], 20.0f);
    EXPECT_GE(number[1], number[0] * 1.2f) << "the health number did not grow with the larger text";
}

// A high kick's count rises over the struck fighter's head, but never onto the header's panels,
// the level or the coins, at either text size, wide, sideways or upright.
// The lessons (their arrows and words beside the taught upgrade), a bonus level (its banner and
// kick strip) and the fighters page, with the larger text as without.
TEST_F(WindowSizes, TheLessonsABonusLevelAndTheFightersPageFitAtEveryTextSize) {
    for (const bool large : {false, true}) {
        SCOPED_TRACE(large ? "larger text" : "normal text");
        kd::Accessibility::of(*engine).setLargeText(large);
        for (const int level : {2, 3}) {
            Database::SetGethealthtutorialstatus("false");
            Database::SetGetpowertutorialstatus("false");
            enter(level);
            ASSERT_TRUE(until(
                [] {
                    return Tutorial::Instance() && Tutorial::Instance()->Blackimg &&
                           Tutorial::Instance()->Blackimg->activeInTree();
                },
                8.0f))
                << "the lesson of level " << level << " never showed";
            expectLaidOut("the lesson of level " + std::to_string(level));
        }
        enter(5);
        ASSERT_TRUE(UIcontrol::Obj->Isbonuslevel);
        seconds(2.5f);  // the banner is up
        expectLaidOut("a bonus level's banner");
        playUntil(
            [] {
                return UIcontrol::Obj && UIcontrol::Obj->Bounsulevelstrip &&
                       UIcontrol::Obj->Bounsulevelstrip->activeInTree();
            },
            60.0f);
        seconds(1.0f);  // the kick strip has risen
        expectLaidOut("a bonus level's kick strip", /*slidAway=*/true);
        engine->changeSceneNow(kd::content::kMenuScene);
        frames(30);
        kd::SceneObject* roster = engine->find("Rosterbutton");
        ASSERT_NE(roster, nullptr);
        ASSERT_TRUE(click(roster));
        frames(30);
        expectLaidOut("fighters page");
        Characterscontainer::Instance()->Closebuttonfunc();
    }
}

// The fail card and the new-fighter offer after level 6, with the larger text as without.
TEST_F(WindowSizes, TheFailCardAndTheFighterOfferFitAtEveryTextSize) {
    for (const bool large : {false, true}) {
        SCOPED_TRACE(large ? "larger text" : "normal text");
        kd::Accessibility::of(*engine).setLargeText(large);
        enter(1);
        ASSERT_TRUE(until([] {
            Gamemanager* gm = Gamemanager::Instance();
            return gm && gm->Player && gm->AIplayer;
        }));
        Gamemanager::Instance()->Player->Healthvalue = 1;
        EXPECT_FALSE(playOut());
        ASSERT_TRUE(until([] { return shown(Levelfailscript::instance.get()); }, 10.0f));
        seconds(4.0f);  // its retry has come up
        expectLaidOut("the fail card", /*slidAway=*/true);
        expectThumbSized("the fail card");

        enter(6);
        reachLevelComplete();
        ASSERT_TRUE(click(Levelcompletescript::instance->Nextbutton.get()));
        ASSERT_TRUE(shown(Characterupgradepopup::instance.get()));
        frames(30);
        expectLaidOut("the fighter offer", /*slidAway=*/true);
        expectThumbSized("the fighter offer");
    }
}

TEST_F(WindowSizes, TheHitsCountNeverCoversTheHeader) {
    for (const bool large : {false, true}) {
        SCOPED_TRACE(large ? "larger text" : "normal text");
        kd::Accessibility::of(*engine).setLargeText(large);
        enter(1);
        seconds(3.0f);
        UIcontrol* ui = UIcontrol::Obj.get();
        ASSERT_NE(ui, nullptr);
        kd::SceneObject& count = ui->AIplayerdamagetext->object();
        count.findComponent<kd::content::Hitnumber>()->above = 5000.0f;  // as high as it can go
        count.findComponent<Disableit>()->setEnabled(false);
        count.setOn(true);
        for (const glm::vec2 size : {glm::vec2(1280, 720), glm::vec2(844, 390), glm::vec2(390, 844)}) {
            SCOPED_TRACE(std::to_string(int(size.x)) + "x" + std::to_string(int(size.y)));
            engine->input().setScreenSize(size);
            frames(2);
            const auto counted = drawnBox(count, size);
            ASSERT_TRUE(counted);
            for (const kd::Ref<kd::SceneObject>* part : {&ui->Playerhealthsetup, &ui->AIplayerhealthsetup}) {
                const auto b = drawnBox(**part, size);
                ASSERT_TRUE(b);
                EXPECT_GE(counted->min.y, b->max.y - 1.0f) << (*part)->name() << " is covered";
            }
            for (const char* name : {"Levelpill", "Coinpill"}) {
                const auto b = drawnBox(*engine->find(name), size);
                ASSERT_TRUE(b) << name;
                const bool apart = counted->min.y >= b->max.y - 1.0f || counted->max.x <= b->min.x + 1.0f ||
                                   counted->min.x >= b->max.x - 1.0f;
                EXPECT_TRUE(apart) << name << " is covered";
            }
        }
        engine->input().setScreenSize({1280, 720});
        count.setOn(false);
    }
}

TEST_F(WindowSizes, OnAPhoneEveryControlIsThumbSizedAndClearOfTheSafeAreaAtEveryTextSize) {
    for (const bool large : {false, true}) {
        SCOPED_TRACE(large ? "larger text" : "normal text");
        kd::Accessibility::of(*engine).setLargeText(large);
        thumbSizedEverywhere();
    }
}

void WindowSizes::thumbSizedEverywhere() {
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
    press("Controlsbutton");
    expectThumbSized("keys and buttons card");
    engine->find("Controlspage")->setOn(false);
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
