// The interface model: layout against the reference resolution, the UI hit tester, the event
// system's press and click, and wired calls surviving a template copy.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/ui/BackShield.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiHitTester.h"
#include "engine/ui/UiLayout.h"
#include "engine/ui/UiPointerRouter.h"
#include "engine/ui/UiRect.h"

namespace {

using kd::SceneObject;

struct UiFixture : ::testing::Test {
    kd::Engine engine;
    SceneObject* canvasObj = nullptr;
    kd::Canvas* canvas = nullptr;

    void SetUp() override {
        canvasObj = &engine.createObject("Canvas");
        canvasObj->setLayer(5);
        canvas = &canvasObj->attach<kd::Canvas>();
        canvasObj->attach<kd::CanvasFit>();
        canvasObj->attach<kd::UiHitTester>();
    }

    SceneObject& image(const std::string& name, SceneObject* parent, glm::vec2 anchor, glm::vec2 offset,
                       glm::vec2 size, int layer = 5) {
        SceneObject& o = engine.createObject(name, parent ? parent : canvasObj);
        o.setLayer(layer);
        kd::uiRect(o).place(anchor, offset, size);
        o.attach<kd::Image>();
        return o;
    }

    // Screen box (window pixels) of an object as laid out now.
    kd::UiBox screenBox(const SceneObject& o) {
        std::vector<kd::UiElement> elems;
        kd::layoutCanvas(*canvas, engine.input().screenSize(), elems);
        for (const auto& e : elems)
            if (e.object == &o) {
                const glm::vec2 a = glm::vec2(e.toScreen * glm::vec3(e.rect.min, 1));
                const glm::vec2 b = glm::vec2(e.toScreen * glm::vec3(e.rect.max, 1));
                return kd::UiBox{glm::min(a, b), glm::max(a, b)};
            }
        ADD_FAILURE() << "not laid out: " << o.name();
        return {};
    }

    std::vector<std::string> namesAt(glm::vec2 p) {
        std::vector<std::string> out;
        for (const auto& h : canvasObj->findComponent<kd::UiHitTester>()->castRay(p))
            out.push_back(h.object->name());
        return out;
    }
};

void expectBox(const kd::UiBox& b, glm::vec2 min, glm::vec2 max) {
    EXPECT_NEAR(b.min.x, min.x, 1e-3f);
    EXPECT_NEAR(b.min.y, min.y, 1e-3f);
    EXPECT_NEAR(b.max.x, max.x, 1e-3f);
    EXPECT_NEAR(b.max.y, max.y, 1e-3f);
}

TEST_F(UiFixture, LayoutScalesTheReferenceToFitTheWindow) {
    // A 100 x 50 box in the top-right corner, 10 reference pixels in from each edge.
    SceneObject& corner = image("corner", nullptr, {1, 1}, {-10, -10}, {100, 50});
    // A box centred on the canvas, 200 x 100.
    SceneObject& centre = image("centre", nullptr, {0.5f, 0.5f}, {0, 0}, {200, 100});
    struct Case {
        glm::vec2 screen;
        glm::vec2 cornerMin, cornerMax, centreMin, centreMax;
    };
    const Case cases[] = {
        {{1280, 720}, {1170, 10}, {1270, 60}, {540, 310}, {740, 410}},
        {{2560, 1440}, {2340, 20}, {2540, 120}, {1080, 620}, {1480, 820}},
        // Wider than 16:9: scaled by the height, the extra width goes to the sides.
        {{1920, 720}, {1810, 10}, {1910, 60}, {860, 310}, {1060, 410}},
        // Narrower than 16:9 but still wide: scaled by the width (0.5), the extra height goes
        // above and below.
        {{640, 480}, {585, 5}, {635, 30}, {270, 215}, {370, 265}},
        // Upright, on a canvas with no upright reference: its wide arrangement, fitted the same way.
        {{640, 720}, {585, 5}, {635, 30}, {270, 335}, {370, 385}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.screen.x << "x" << c.screen.y);
        engine.input().setScreenSize(c.screen);
        expectBox(screenBox(corner), c.cornerMin, c.cornerMax);
        expectBox(screenBox(centre), c.centreMin, c.centreMax);
    }
}

TEST_F(UiFixture, AnUprightScreenTakesTheUprightReferenceAndPlacements) {
    // A bar along the top of a wide screen; upright it goes to the bottom, twice as large, and
    // its child comes along.
    canvasObj->findComponent<kd::CanvasFit>()->uprightResolution = kd::kUprightReference;
    SceneObject& bar = image("bar", nullptr, {0.5f, 1}, {0, -10}, {600, 80});
    kd::uiRect(bar).placeUpright({0.5f, 0}, {0, 20}, {300, 80}, 2.0f);
    SceneObject& dot = image("dot", &bar, {0, 0.5f}, {0, 0}, {20, 20});
    // Something with no upright placement keeps its anchors against the upright reference.
    SceneObject& corner = image("corner", nullptr, {1, 1}, {-10, -10}, {100, 50});

    engine.input().setScreenSize({1280, 720});
    expectBox(screenBox(bar), {340, 10}, {940, 90});
    expectBox(screenBox(dot), {340, 40}, {360, 60});

    // 720 x 1280 against the 720 x 1280 upright reference: one unit a pixel.
    engine.input().setScreenSize({720, 1280});
    expectBox(screenBox(bar), {60, 1100}, {660, 1260});
    expectBox(screenBox(dot), {60, 1160}, {100, 1200});
    expectBox(screenBox(corner), {610, 10}, {710, 60});

    // A phone's 390 x 844: scaled by its width, the extra height above and below the middle.
    engine.input().setScreenSize({390, 844});
    const float s = 390.0f / 720.0f;
    expectBox(screenBox(corner), glm::vec2(610, 10) * s, glm::vec2(710, 60) * s);

    // A slide of the local position (a tween) moves it on both arrangements alike.
    bar.transform().setPositionInParent({0, 90, 0});
    engine.input().setScreenSize({720, 1280});
    expectBox(screenBox(bar), {60, 1000}, {660, 1160});
    engine.input().setScreenSize({1280, 720});
    expectBox(screenBox(bar), {340, -90}, {940, -10});
}

TEST_F(UiFixture, SafeInsetsKeepTheInterfaceClearWhileBackdropsReachTheEdges) {
    // A phone's notch above and home bar below, at one unit a pixel (720 x 1280 upright).
    canvasObj->findComponent<kd::CanvasFit>()->uprightResolution = kd::kUprightReference;
    engine.input().setScreenSize({720, 1400});
    engine.input().setSafeInsets({0, 80, 0, 40});
    SceneObject& top = image("top", nullptr, {0.5f, 1}, {0, 0}, {200, 100});
    SceneObject& bottom = image("bottom", nullptr, {0.5f, 0}, {0, 0}, {200, 100});
    expectBox(screenBox(top), {260, 80}, {460, 180});
    expectBox(screenBox(bottom), {260, 1260}, {460, 1360});

    // A shade over the whole screen, and a close control in its top corner kept below the notch.
    SceneObject& shade = engine.createObject("shade", canvasObj);
    kd::uiRect(shade).stretch();
    kd::uiRect(shade).toScreenEdges = true;
    shade.attach<kd::Image>();
    SceneObject& close = image("close", &shade, {1, 1}, {0, 0}, {100, 100});
    expectBox(screenBox(shade), {0, 0}, {720, 1400});
    expectBox(screenBox(close), {620, 80}, {720, 180});

    // Insets on the sides of a wide screen shrink the room the reference is fitted to.
    engine.input().setScreenSize({1480, 720});
    engine.input().setSafeInsets({100, 0, 100, 0});
    expectBox(screenBox(top), {640, 0}, {840, 100});
    expectBox(screenBox(close), {1280, 0}, {1380, 100});
    expectBox(screenBox(shade), {0, 0}, {1480, 720});
}

TEST_F(UiFixture, StretchScaleAndRotationCarryToChildren) {
    SceneObject& panel = engine.createObject("panel", canvasObj);
    kd::uiRect(panel).stretch(100, 50, 100, 50);  // 1080 x 620 in the middle
    expectBox(screenBox(panel), {100, 50}, {1180, 670});

    // A child filling the panel's left half; the panel's scale punch doubles it about the panel's pivot.
    SceneObject& half = engine.createObject("half", &panel);
    auto& r = kd::uiRect(half);
    r.anchorLow = {0, 0};
    r.anchorHigh = {0.5f, 1};
    r.size = {0, 0};
    expectBox(screenBox(half), {100, 50}, {640, 670});
    panel.transform().setScaleInParent({0.5f, 0.5f, 1});
    expectBox(screenBox(half), {370, 205}, {640, 515});

    // A quarter turn about z turns the 2:1 box on its end around its pivot.
    panel.transform().setScaleInParent({1, 1, 1});
    SceneObject& bar = image("bar", canvasObj, {0.5f, 0.5f}, {0, 0}, {200, 100});
    bar.transform().setAnglesInParent({0, 0, 90});
    expectBox(screenBox(bar), {590, 260}, {690, 460});
}

TEST_F(UiFixture, APartIsLaidOutAsInTheWholeCanvasWithOnlyTheWayDownToIt) {
    SceneObject& panel = engine.createObject("panel", canvasObj);
    kd::uiRect(panel).stretch(100, 50, 100, 50);
    panel.transform().setScaleInParent({0.5f, 0.5f, 1});
    SceneObject& header = image("header", &panel, {0.5f, 1}, {0, -40}, {400, 80});
    image("title", &header, {0, 0.5f}, {30, 0}, {120, 40});
    image("coins", &header, {1, 0.5f}, {-30, 0}, {120, 40}).setOn(false);
    image("beside", &panel, {0.5f, 0.5f}, {0, 0}, {50, 50});
    image("elsewhere", canvasObj, {0, 0}, {10, 10}, {20, 20});

    const glm::vec2 screen = engine.input().screenSize();
    std::vector<kd::UiElement> whole, part;
    kd::layoutCanvas(*canvas, screen, whole);
    kd::layoutCanvasPart(*canvas, screen, &header, part);
    std::vector<std::string> names;
    for (const kd::UiElement& e : part) {
        names.push_back(e.object->name());
        const auto same = std::find_if(whole.begin(), whole.end(),
                                       [&](const kd::UiElement& w) { return w.object == e.object; });
        ASSERT_NE(same, whole.end()) << e.object->name();
        EXPECT_EQ(same->toScreen, e.toScreen) << e.object->name();
        expectBox(same->rect, e.rect.min, e.rect.max);
    }
    EXPECT_EQ(names, (std::vector<std::string>{"Canvas", "panel", "header", "title"}));

    // The canvas's own object is the whole canvas; an object under another canvas is none of it.
    kd::layoutCanvasPart(*canvas, screen, canvasObj, part);
    EXPECT_EQ(part.size(), whole.size());
    SceneObject& other = engine.createObject("Other");
    other.attach<kd::Canvas>();
    kd::layoutCanvasPart(*canvas, screen, &image("there", &other, {0, 0}, {0, 0}, {10, 10}), part);
    ASSERT_EQ(part.size(), 1u);
    EXPECT_EQ(part.front().object, canvasObj);
}

TEST_F(UiFixture, HitTesterListsEveryTargetUnderThePointTopmostFirst) {
    SceneObject& back = image("back", nullptr, {0.5f, 0.5f}, {0, 0}, {400, 400});
    SceneObject& front = image("front", &back, {0.5f, 0.5f}, {0, 0}, {100, 100}, 12);
    front.attach<kd::Text>("12");  // drawn over its image, so hit before it
    image("later", nullptr, {0.5f, 0.5f}, {150, 0}, {100, 100}, 0);

    const auto hits = canvasObj->findComponent<kd::UiHitTester>()->castRay({640, 360});
    ASSERT_EQ(hits.size(), 3u);
    EXPECT_EQ(hits[0].object, &front);
    EXPECT_NE(dynamic_cast<kd::Text*>(hits[0].graphic), nullptr);
    EXPECT_EQ(hits[1].object, &front);
    EXPECT_EQ(hits[1].layer, 12);
    EXPECT_EQ(hits[2].object, &back);
    EXPECT_EQ(hits[2].layer, 5);
    EXPECT_EQ(namesAt({790, 360}), (std::vector<std::string>{"later", "back"}));
    EXPECT_TRUE(namesAt({100, 100}).empty());
}

TEST_F(UiFixture, HitTesterSkipsWhatCannotBeHit) {
    SceneObject& target = image("target", nullptr, {0.5f, 0.5f}, {0, 0}, {100, 100});
    const glm::vec2 p{640, 360};
    ASSERT_EQ(namesAt(p).size(), 1u);

    struct Case {
        const char* what;
        std::function<void()> make, undo;
    };
    auto* img = target.findComponent<kd::Image>();
    SceneObject& sub = engine.createObject("sub", canvasObj);
    const Case cases[] = {
        {"object inactive", [&] { target.setOn(false); }, [&] { target.setOn(true); }},
        {"graphic disabled", [&] { img->setEnabled(false); }, [&] { img->setEnabled(true); }},
        {"not hit-testable", [&] { img->hitTestable = false; }, [&] { img->hitTestable = true; }},
        {"canvas off", [&] { canvas->setEnabled(false); }, [&] { canvas->setEnabled(true); }},
        {"canvas object inactive", [&] { canvasObj->setOn(false); }, [&] { canvasObj->setOn(true); }},
        {"group lets taps through", [&] { canvasObj->attach<kd::UiGroup>().hitTestable = false; },
         [&] { canvasObj->findComponent<kd::UiGroup>()->setEnabled(false); }},
        {"scaled to nothing",
         [&] {
             target.transform().setScaleInParent({0, 0, 1});
         },
         [&] {
             target.transform().setScaleInParent({1, 1, 1});
         }},
        {"under a switched-off inner canvas",
         [&] {
             target.setParent(&sub, false);
             sub.attach<kd::Canvas>().setEnabled(false);
         },
         [&] { target.setParent(canvasObj, false); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        c.make();
        EXPECT_TRUE(namesAt(p).empty());
        c.undo();
        EXPECT_EQ(namesAt(p).size(), 1u);
    }
}

TEST_F(UiFixture, MaskClipsHitsToItsRectangle) {
    SceneObject& window = image("window", nullptr, {0.5f, 0.5f}, {0, 0}, {200, 200});
    window.attach<kd::UiMask>();
    image("wide", &window, {0.5f, 0.5f}, {0, 0}, {600, 50});
    EXPECT_EQ(namesAt({640, 360}), (std::vector<std::string>{"wide", "window"}));
    EXPECT_TRUE(namesAt({850, 360}).empty());  // the child sticks out there, but is clipped
}

TEST_F(UiFixture, CanvasesStackBySortOrder) {
    image("low", nullptr, {0.5f, 0.5f}, {0, 0}, {100, 100});
    SceneObject& top = engine.createObject("TopCanvas");
    top.attach<kd::Canvas>().sortOrder = 10;
    image("high", &top, {0.5f, 0.5f}, {0, 0}, {100, 100});
    canvas->sortOrder = 5;
    std::vector<kd::UiHit> hits;
    kd::castRayAll(engine, {640, 360}, hits);
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_EQ(hits[0].object->name(), "high");
    canvas->sortOrder = 20;
    kd::castRayAll(engine, {640, 360}, hits);
    EXPECT_EQ(hits[0].object->name(), "low");
}

TEST_F(UiFixture, EqualSortOrdersStackInSceneOrder) {
    // "Early" is made before "Later" but becomes a canvas after it: made first, it draws first, below.
    SceneObject& early = engine.createObject("Early");
    SceneObject& later = engine.createObject("Later");
    later.attach<kd::Canvas>();
    image("onLater", &later, {0.5f, 0.5f}, {0, 0}, {100, 100});
    early.attach<kd::Canvas>();
    image("onEarly", &early, {0.5f, 0.5f}, {0, 0}, {100, 100});
    canvasObj->setOn(false);
    std::vector<kd::UiHit> hits;
    kd::castRayAll(engine, {640, 360}, hits);
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_EQ(hits[0].object->name(), "onLater");
    EXPECT_EQ(hits[1].object->name(), "onEarly");
    const auto canvases = kd::rootCanvases(engine);
    ASSERT_EQ(canvases.size(), 2u);
    EXPECT_EQ(&canvases[0]->object(), &early);
    // A canvas inside another is part of it, not a root; a destroyed one is gone at once.
    image("nested", &later, {0.5f, 0.5f}, {0, 0}, {10, 10}).attach<kd::Canvas>();
    engine.destroy(early);
    ASSERT_EQ(kd::rootCanvases(engine).size(), 1u);
    EXPECT_EQ(&kd::rootCanvases(engine)[0]->object(), &later);
}

struct Clicks : kd::ComponentOf<Clicks> {
    std::vector<std::string>* log = nullptr;
    bool receive(std::string_view op) override {
        if (op != "Pressed" && op != "Clicked") return false;
        log->push_back(object().name() + ":" + std::string(op));
        return true;
    }
};

struct EventFixture : UiFixture {
    std::vector<std::string> log;

    void SetUp() override {
        UiFixture::SetUp();
        engine.createObject("UiPointerRouter").attach<kd::UiPointerRouter>();
    }
    kd::Button& button(const std::string& name, SceneObject* parent, glm::vec2 offset) {
        SceneObject& o = image(name, parent, {0.5f, 0.5f}, offset, {100, 100});
        auto& b = o.attach<kd::Button>();
        auto& c = o.attach<Clicks>();
        c.log = &log;
        b.onPress.addCall(c, "Pressed");
        b.onTap.addCall(c, "Clicked");
        return b;
    }
    void frame() { engine.step(1.0f / 60.0f); }
    void frames(int n) {
        for (int i = 0; i < n; ++i) frame();
    }
    // A player's tap, a moment after the last one (a quicker one is the second tap of a double tap).
    void tap(glm::vec2 p) {
        frames(30);
        quickTap(p);
    }
    void quickTap(glm::vec2 p) {
        engine.input().pressPointer(p);
        frame();
        engine.input().releasePointer();
        frame();
    }
};

TEST_F(EventFixture, PressThenReleaseOverTheButtonClicksIt) {
    button("ok", nullptr, {0, 0});
    engine.input().pressPointer({640, 360});
    frame();
    EXPECT_EQ(log, (std::vector<std::string>{"ok:Pressed"}));
    frame();  // still held
    engine.input().releasePointer();
    frame();
    EXPECT_EQ(log, (std::vector<std::string>{"ok:Pressed", "ok:Clicked"}));

    // Down and up within one frame is a click too.
    log.clear();
    engine.input().pressPointer({640, 360});
    engine.input().releasePointer();
    frame();
    EXPECT_EQ(log, (std::vector<std::string>{"ok:Pressed", "ok:Clicked"}));

    // Dragged off before release: pressed, not clicked.
    log.clear();
    engine.input().pressPointer({640, 360});
    frame();
    engine.input().movePointer({100, 100});
    engine.input().releasePointer();
    frame();
    EXPECT_EQ(log, (std::vector<std::string>{"ok:Pressed"}));
}

TEST_F(EventFixture, OnlyTheTopmostUsableButtonTakesThePress) {
    kd::Button& under = button("under", nullptr, {0, 0});
    kd::Button& over = button("over", nullptr, {0, 0});
    tap({640, 360});
    EXPECT_EQ(log, (std::vector<std::string>{"over:Pressed", "over:Clicked"}));

    // A greyed-out button on top swallows the tap: nothing happens.
    log.clear();
    over.interactable = false;
    tap({640, 360});
    EXPECT_TRUE(log.empty());

    // A plain panel on top shields the button below it.
    over.object().setOn(false);
    SceneObject& popup = image("popup", nullptr, {0.5f, 0.5f}, {0, 0}, {300, 300});
    tap({640, 360});
    EXPECT_TRUE(log.empty());
    popup.setOn(false);
    tap({640, 360});
    EXPECT_EQ(log, (std::vector<std::string>{"under:Pressed", "under:Clicked"}));

    // A child graphic (the label) passes the press to its button.
    log.clear();
    SceneObject& label = engine.createObject("label", &under.object());
    kd::uiRect(label).stretch();
    label.attach<kd::Text>("Go");
    tap({640, 360});
    EXPECT_EQ(log, (std::vector<std::string>{"under:Pressed", "under:Clicked"}));

    // Inside a non-interactable group the button does nothing.
    log.clear();
    canvasObj->attach<kd::UiGroup>().interactable = false;
    tap({640, 360});
    EXPECT_TRUE(log.empty());
    EXPECT_FALSE(under.click());
}

// A button drawn smaller than a thumb takes a press beside it, inside its touch box, when only
// what it sits on lies there: the nearer of two, never one under something laid over that place.
TEST_F(EventFixture, APressBesideASmallButtonTakesItUnlessSomethingLiesOverThatPlace) {
    SceneObject& card = image("card", nullptr, {0.5f, 0.5f}, {0, 0}, {600, 300});
    auto small = [&](const std::string& name, float x) -> kd::Button& {
        SceneObject& o = image(name, &card, {0.5f, 0.5f}, {x, 0}, {20, 20});
        auto& b = o.attach<kd::Button>();
        auto& c = o.attach<Clicks>();
        c.log = &log;
        b.onTap.addCall(c, "Clicked");
        return b;
    };
    kd::Button& left = small("left", -20);  // drawn 610..630, taking 598..642
    small("right", 20);                     // drawn 650..670, taking 638..682
    struct Case {
        float x;
        const char* taken;  // "" for none
    };
    const Case cases[] = {{620, "left"}, {636, "left"}, {641, "right"}, {681, "right"}, {690, ""}, {596, ""}};
    for (const Case& c : cases) {
        log.clear();
        tap({c.x, 360});
        const std::vector<std::string> want =
            *c.taken ? std::vector<std::string>{std::string(c.taken) + ":Clicked"}
                     : std::vector<std::string>{};
        EXPECT_EQ(log, want) << "at x " << c.x;
        EXPECT_EQ(kd::buttonAt(engine, {c.x, 360}) != nullptr, *c.taken != '\0') << "at x " << c.x;
    }
    // Every control's touch box spans the least touch, about its drawing.
    for (const kd::NavigableButton& n : kd::navigableButtons(engine)) {
        EXPECT_GE(n.touch.size().x, kd::kLeastTouch - 0.01f) << n.button->object().name();
        EXPECT_GE(n.touch.size().y, kd::kLeastTouch - 0.01f) << n.button->object().name();
        EXPECT_NEAR((n.touch.min.x + n.touch.max.x) * 0.5f, n.centre.x, 0.01f);
    }

    // Something laid over the place beside it (not what it sits on) takes the press for itself.
    SceneObject& cover =
        image("cover", nullptr, {0.5f, 0.5f}, {-25, 30}, {20, 20});  // 605..625 x, 320..340 y
    log.clear();
    tap({615, 345});  // beside the left button, under nothing
    EXPECT_EQ(log, (std::vector<std::string>{"left:Clicked"}));
    log.clear();
    tap({615, 338});  // on the cover
    EXPECT_TRUE(log.empty());
    cover.setOn(false);
    // Away from the card the screen is bare: the touch box still takes the press.
    card.findComponent<kd::Image>()->setEnabled(false);
    log.clear();
    tap({636, 360});
    EXPECT_EQ(log, (std::vector<std::string>{"left:Clicked"}));
    left.interactable = false;
    const kd::Button* taken = kd::buttonAt(engine, {640, 360});
    ASSERT_NE(taken, nullptr);
    EXPECT_EQ(taken->object().name(), "right") << "a button that cannot be used takes no press beside it";
}

TEST_F(EventFixture, WiredCallsFollowATemplateCopy) {
    engine.templates().add("Popup", [this](kd::Engine& e) -> SceneObject& {
        SceneObject& root = e.createObject("Popup");
        kd::uiRect(root).place({0.5f, 0.5f}, {0, 0}, {100, 100});
        root.attach<kd::Image>();
        auto& b = root.attach<kd::Button>();
        auto& c = root.attach<Clicks>();
        c.log = &log;
        b.onTap.addCall(c, "Clicked");
        return root;
    });
    SceneObject* copy = engine.spawn("Popup", canvasObj);
    ASSERT_NE(copy, nullptr);
    copy->setName("copy");
    EXPECT_TRUE(copy->findComponent<kd::Button>()->click());
    EXPECT_EQ(log, (std::vector<std::string>{"copy:Clicked"}));
    // The copy's button is also reachable by the pointer.
    log.clear();
    tap({640, 360});
    EXPECT_EQ(log, (std::vector<std::string>{"copy:Clicked"}));
}

TEST_F(EventFixture, ATapIsForTheScreenItWasAimedAt) {
    // "open" brings a page over it whose own button lies where "open" was.
    kd::Button& open = button("open", nullptr, {0, 0});
    SceneObject& page = engine.createObject("page", canvasObj);
    kd::uiRect(page).stretch();
    page.attach<kd::Image>();
    button("inner", &page, {0, 0});
    page.setOn(false);
    struct Opener : kd::ComponentOf<Opener> {
        SceneObject* page = nullptr;
        bool receive(std::string_view op) override {
            if (op != "Open") return false;
            page->setOn(true);
            return true;
        }
    };
    open.object().attach<Opener>().page = &page;
    open.onTap.addCall(*open.object().findComponent<Opener>(), "Open");

    // A double tap: the second tap was aimed at "open", not at what its click put there.
    tap({640, 360});
    quickTap({640, 360});
    EXPECT_EQ(log, (std::vector<std::string>{"open:Pressed", "open:Clicked"}));
    // A moment later the new page's button takes its tap.
    log.clear();
    tap({640, 360});
    EXPECT_EQ(log, (std::vector<std::string>{"inner:Pressed", "inner:Clicked"}));
    // A quick second tap on a button that stays on screen is two taps.
    log.clear();
    quickTap({640, 360});
    EXPECT_EQ(log, (std::vector<std::string>{"inner:Pressed", "inner:Clicked"}));

    // A tap taken by something over the game (the page's cover): a quick one after it presses
    // nothing, a later one presses as usual.
    log.clear();
    frames(30);
    kd::noteTapTakenAbove(engine);
    quickTap({640, 360});
    EXPECT_TRUE(log.empty());
    tap({640, 360});
    EXPECT_EQ(log, (std::vector<std::string>{"inner:Pressed", "inner:Clicked"}));

    // The second click of a double click that switches the scene presses nothing of the new one.
    log.clear();
    page.setOn(false);
    struct Switcher : kd::ComponentOf<Switcher> {
        bool receive(std::string_view op) override {
            if (op != "Switch") return false;
            engine().changeScene("next");
            return true;
        }
    };
    std::vector<std::string>* logged = &log;
    engine.scenes().add("next", [this, logged](kd::Engine& e) {
        SceneObject& c = e.createObject("Canvas");
        c.setLayer(5);
        c.attach<kd::Canvas>();
        c.attach<kd::UiHitTester>();
        e.createObject("UiPointerRouter").attach<kd::UiPointerRouter>();
        SceneObject& o = e.createObject("there", &c);
        o.setLayer(5);
        kd::uiRect(o).place({0.5f, 0.5f}, {0, 0}, {100, 100});
        o.attach<kd::Image>();
        auto& b = o.attach<kd::Button>();
        auto& k = o.attach<Clicks>();
        k.log = logged;
        b.onTap.addCall(k, "Clicked");
    });
    open.onTap.addCall(open.object().attach<Switcher>(), "Switch");
    tap({640, 360});
    ASSERT_EQ(engine.activeSceneName(), "next");
    log.clear();
    quickTap({640, 360});
    EXPECT_TRUE(log.empty());
    tap({640, 360});
    EXPECT_EQ(log, (std::vector<std::string>{"there:Clicked"}));
}

}  // namespace

// Keys and controllers: the focus walks the buttons that a tap could reach, Submit presses the
// focused one, Back the topmost one that backs out.
struct FocusFixture : EventFixture {
    kd::UiPointerRouter* events() { return engine.findFirstOfType<kd::UiPointerRouter>(); }
    std::string focused() {
        kd::Button* b = events()->focusedButton();
        return b ? b->object().name() : "";
    }
    void command(kd::UiCommand c) {
        engine.input().command(c);
        frame();
    }
};

TEST_F(FocusFixture, NextAndPreviousGoInReadingOrderAndWrap) {
    // Two rows: a, b on top (b slightly lower, same row), c below on the left.
    button("b", nullptr, {150, 210});
    button("a", nullptr, {-150, 200});
    button("c", nullptr, {-300, -100});
    EXPECT_EQ(focused(), "");
    const std::vector<std::pair<kd::UiCommand, std::string>> steps = {
        {kd::UiCommand::Next, "a"},     {kd::UiCommand::Next, "b"},
        {kd::UiCommand::Next, "c"},     {kd::UiCommand::Next, "a"},
        {kd::UiCommand::Previous, "c"}, {kd::UiCommand::Previous, "b"},
        {kd::UiCommand::Up, "b"},  // nothing above the top row: the focus stays
        {kd::UiCommand::Left, "a"},     {kd::UiCommand::Down, "c"},
        {kd::UiCommand::Left, "c"},   // nothing to the left within 45 degrees
        {kd::UiCommand::Right, "b"},  // up and right, but more right than up
    };
    for (std::size_t i = 0; i < steps.size(); ++i) {
        command(steps[i].first);
        EXPECT_EQ(focused(), steps[i].second) << "step " << i;
    }
    EXPECT_TRUE(log.empty()) << "moving the focus presses nothing";
    command(kd::UiCommand::Submit);
    EXPECT_EQ(log, (std::vector<std::string>{"b:Pressed", "b:Clicked"}));
    // A tap takes over from the keys.
    tap({10, 10});
    EXPECT_EQ(focused(), "");
    log.clear();
    command(kd::UiCommand::Submit);
    EXPECT_TRUE(log.empty()) << "no focus: Submit does nothing";
}

TEST_F(FocusFixture, TheFocusSkipsWhatCannotBeTappedAndLeavesWhatGoesAway) {
    kd::Button& left = button("left", nullptr, {-200, 0});
    button("right", nullptr, {200, 0});
    kd::Button& grey = button("grey", nullptr, {0, 200});
    grey.interactable = false;
    command(kd::UiCommand::Next);
    EXPECT_EQ(focused(), "left");
    command(kd::UiCommand::Next);
    EXPECT_EQ(focused(), "right") << "the greyed button is skipped";

    // A popup's shade over everything: the buttons below it are out of reach.
    SceneObject& popup = image("popup", nullptr, {0.5f, 0.5f}, {0, 0}, {1280, 720});
    frame();
    EXPECT_EQ(focused(), "") << "the focused button went under the popup";
    button("close", &popup, {300, 150}).backsOut = true;
    command(kd::UiCommand::Next);
    EXPECT_EQ(focused(), "close");
    command(kd::UiCommand::Next);
    EXPECT_EQ(focused(), "close") << "only the popup's own button is there";
    popup.setOn(false);
    frame();
    EXPECT_EQ(focused(), "");
    command(kd::UiCommand::Next);
    EXPECT_EQ(focused(), "left");
    left.object().setOn(false);
    frame();
    EXPECT_EQ(focused(), "");
}

TEST_F(FocusFixture, BackClicksTheTopmostVisibleBackControlOrSaysNoneAnswered) {
    kd::Button& pause = button("pause", nullptr, {-500, -250});
    pause.backsOut = true;
    button("other", nullptr, {0, 0});
    command(kd::UiCommand::Back);
    EXPECT_EQ(log, (std::vector<std::string>{"pause:Pressed", "pause:Clicked"}));
    EXPECT_FALSE(events()->backUnanswered());

    // A page over it with its own close: Back closes the page, not the pause button below.
    log.clear();
    SceneObject& page = image("page", nullptr, {0.5f, 0.5f}, {0, 0}, {1280, 720});
    button("close", &page, {400, 200}).backsOut = true;
    command(kd::UiCommand::Back);
    EXPECT_EQ(log, (std::vector<std::string>{"close:Pressed", "close:Clicked"}));

    // Nothing that backs out on screen: the frame says so, once.
    log.clear();
    page.setOn(false);
    pause.object().setOn(false);
    command(kd::UiCommand::Back);
    EXPECT_TRUE(log.empty());
    EXPECT_TRUE(events()->backUnanswered());
    frame();
    EXPECT_FALSE(events()->backUnanswered());

    // A shielded panel whose close control is not up yet: Back does nothing, not even "unanswered";
    // once its close is there, Back clicks it; once the panel is gone, Back is unanswered again.
    SceneObject& ad = image("ad", nullptr, {0.5f, 0.5f}, {0, 0}, {1280, 720});
    ad.attach<kd::BackShield>();
    kd::Button& adClose = button("adclose", &ad, {400, 200});
    adClose.backsOut = true;
    adClose.object().setOn(false);
    command(kd::UiCommand::Back);
    EXPECT_TRUE(log.empty());
    EXPECT_FALSE(events()->backUnanswered());
    adClose.object().setOn(true);
    command(kd::UiCommand::Back);
    EXPECT_EQ(log, (std::vector<std::string>{"adclose:Pressed", "adclose:Clicked"}));
    ad.setOn(false);
    command(kd::UiCommand::Back);
    EXPECT_TRUE(events()->backUnanswered());
}

TEST_F(FocusFixture, AReplayedCommandActsAsTheKeyDid) {
    button("only", nullptr, {0, 0});
    engine.input().setScripted(true);
    engine.input().command(kd::UiCommand::Next);  // the app's write is dropped while scripted
    frame();
    EXPECT_EQ(focused(), "");
    engine.input().play({kd::InputEvent::Kind::Command, {}, kd::UiCommand::Next});
    frame();
    EXPECT_EQ(focused(), "only");
}
