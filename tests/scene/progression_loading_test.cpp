// Scene loading behind the loading screen, level entry from a menu, the arena's random turn, and
// the arenas' looks chosen by the level number.
#include "progression_test_support.h"

#include <set>

#include "content/arena/Arena.h"
#include "content/data/GameData.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Lighting.h"
#include "engine/render/Material.h"
#include "engine/render/MeshDrawer.h"
#include "engine/ui/UiHitTester.h"
#include "engine/ui/UiLayout.h"
#include "game/progression/Dummylevelselection.h"
#include "game/progression/Levelmanager.h"

namespace progtest {
namespace {

using Loading = Game;

TEST_F(Loading, OneLoadPerOpeningAndTenPercentBeforeAnyProgress) {
    enter(1);
    kd::SceneObject& panel = *UIcontrol::Obj->Loadingset;
    LoadingPage& page = *panel.findComponent<LoadingPage>();
    std::vector<std::string> loaded;
    kd::Trackable listener;
    engine->addSceneLoadedListener(listener, [&](const std::string& s) { loaded.push_back(s); });

    UIcontrol::Obj->Gotolevel("Theme3");
    UIcontrol::Obj->Gotolevel("Theme4");  // a second press while loading starts nothing
    EXPECT_TRUE(panel.isOn());
    EXPECT_TRUE(page.Onlyonce);
    ASSERT_NE(page._async, nullptr);
    EXPECT_EQ(page._async->progress, 0.0f);
    // The load has not moved yet, and the page, opened after this frame's updates, already reads
    // 10 % over a tenth of its bar (not the 10 % of its caption over the bar emptied for the load).
    EXPECT_FLOAT_EQ(page._ProgressBarSlider->fillFraction, 0.1f);
    EXPECT_EQ(page._Loadingnumbertext->text, "LOADING 10 %");
    const auto load = page._async;
    engine->step(kFrame);
    EXPECT_EQ(page._Loadingnumbertext->text, "LOADING 10 %");
    ASSERT_TRUE(nextArena());
    EXPECT_EQ(loaded, std::vector<std::string>{"Theme3"});
    EXPECT_TRUE(load->done);
    EXPECT_FALSE(shown(UIcontrol::Obj->Loadingset)) << "the new arena starts without its loading screen";
}

// Writes down what the page shows after each frame's updates, while the page lives, and the
// percentage its bar's fill stands for beside each.
class Shownpercent : public kd::ComponentOf<Shownpercent> {
public:
    // Shared so that a test can hold on to both lists after this component has been destroyed with
    // its scene.
    std::shared_ptr<std::vector<std::string>> seen = std::make_shared<std::vector<std::string>>();
    std::shared_ptr<std::vector<std::string>> bar = std::make_shared<std::vector<std::string>>();

protected:
    void onAfterFrame() override {
        auto* page = object().findComponent<LoadingPage>();
        if (page && page->_Loadingnumbertext &&
            (seen->empty() || seen->back() != page->_Loadingnumbertext->text)) {
            seen->push_back(page->_Loadingnumbertext->text);
            const int filled = static_cast<int>(page->_ProgressBarSlider->fillFraction * 100.0f);
            bar->push_back("LOADING " + std::to_string(filled) + " %");
        }
    }
};

TEST_F(Loading, ProgressShowsAsATenthMoreTruncated) {
    enter(1);
    auto& shown = UIcontrol::Obj->Loadingset->attach<Shownpercent>();
    auto seen = shown.seen;
    auto bar = shown.bar;
    UIcontrol::Obj->Gotolevel("Theme2");
    ASSERT_TRUE(nextArena());
    // Built in the background (progress 0.9), then switched in, and the page goes with its scene.
    EXPECT_EQ(*seen, (std::vector<std::string>{"LOADING 10 %", "LOADING 100 %"}));
    EXPECT_EQ(*bar, *seen) << "the bar shows what its line says";
}

// How opaque the page is drawn in a 1280x720 window this frame (0 when it is not drawn at all), and
// whether a tap in the middle of the window lands on it.
float drawnAlpha(const kd::SceneObject& page) {
    const kd::Canvas* canvas = kd::rootCanvasOf(page);
    if (!canvas || !page.activeInTree()) return 0.0f;
    std::vector<kd::UiElement> elements;
    kd::layoutCanvas(*canvas, {1280.0f, 720.0f}, elements);
    for (const kd::UiElement& e : elements)
        if (e.object == &page) return e.alpha;
    return 0.0f;
}
bool tapLandsOn(kd::Engine& engine, const kd::SceneObject& page) {
    std::vector<kd::UiHit> hits;
    kd::castRayAll(engine, {640.0f, 360.0f}, hits);
    return !hits.empty() && hits.front().object == &page;
}

// An arena loads in two frames: a page shown for them could not be read, it would only flicker.
// The page is up (it takes the taps meant for the card below) but not seen until the new arena.
TEST_F(Loading, AQuickLoadShowsNoFrameOfTheLoadingScreen) {
    enter(1);
    kd::Ref<kd::SceneObject> panel = UIcontrol::Obj->Loadingset;
    const Gamemanager* old = Gamemanager::Instance();
    UIcontrol::Obj->Gotolevel("Theme2");
    ASSERT_TRUE(panel->isOn());
    EXPECT_EQ(drawnAlpha(*panel), 0.0f) << "the frame the page opens";
    EXPECT_TRUE(tapLandsOn(*engine, *panel));
    int frames = 0;
    while (Gamemanager::Instance() == old && frames < 60) {
        engine->step(kFrame);
        ++frames;
        if (panel) {
            EXPECT_EQ(drawnAlpha(*panel), 0.0f) << "frame " << frames;
        }
    }
    EXPECT_LE(frames, 3) << "the arena came";
}

// A load that keeps the player waiting (here one that never ends) brings the page in after a short
// hold, by real time: slow motion left over from a finish does not stretch the wait.
TEST_F(Loading, ALongLoadFadesThePageInByRealTime) {
    for (float scale : {1.0f, 0.25f}) {
        SCOPED_TRACE(scale);
        enter(1);
        engine->clock().setGameSpeed(scale);
        kd::SceneObject& panel = *UIcontrol::Obj->Loadingset;
        UIcontrol::Obj->Gotolevel("");
        seconds(0.3f);
        EXPECT_EQ(drawnAlpha(panel), 0.0f);
        seconds(0.25f);
        const float midway = drawnAlpha(panel);
        EXPECT_GT(midway, 0.0f);
        EXPECT_LT(midway, 1.0f);
        seconds(0.2f);
        EXPECT_EQ(drawnAlpha(panel), 1.0f);
        EXPECT_TRUE(tapLandsOn(*engine, panel));
        // Opened again (a retry after a second chance), the page starts unseen again.
        panel.setOn(false);
        panel.setOn(true);
        EXPECT_EQ(drawnAlpha(panel), 0.0f);
    }
}

TEST_F(Loading, AnEmptySceneNameLoadsNothingAndThePanelStays) {
    enter(1);
    kd::SceneObject& panel = *UIcontrol::Obj->Loadingset;
    const Gamemanager* before = Gamemanager::Instance();
    UIcontrol::Obj->Gotolevel("");
    seconds(0.5f);
    EXPECT_EQ(Gamemanager::Instance(), before);
    EXPECT_TRUE(panel.isOn());
    EXPECT_EQ(panel.findComponent<LoadingPage>()->_async, nullptr);
}

TEST_F(Loading, LevelSelectionEntersTheStoredLevelsArenaWhateverNumberItIsGiven) {
    Database::SetLevelsnumber(11);
    kd::SceneObject& menu = engine->createObject("Menu");
    kd::SceneObject& shade = engine->createObject("Loadingset", &menu);
    shade.setOn(false);
    Dummylevelselection& select = menu.attach<Dummylevelselection>();
    select.Loadingset = &shade;
    ASSERT_TRUE(select.receive("Selectlevel(3)"));
    EXPECT_TRUE(shade.isOn());
    frames(1);
    EXPECT_EQ(engine->activeSceneName(), "Theme4");
}

TEST_F(Loading, TheArenaObjectTurnsAtRandomAboutTheVerticalOnly) {
    std::vector<float> yaws;
    for (int i = 0; i < 4; ++i) {
        enter(1);
        Levelmanager* turner = engine->findFirstOfType<Levelmanager>();
        ASSERT_NE(turner, nullptr);
        const glm::vec3 e = turner->object().transform().anglesInParent();
        EXPECT_NEAR(e.x, 0.0f, 1e-3f);
        EXPECT_NEAR(e.z, 0.0f, 1e-3f);
        EXPECT_NEAR(e.y - std::round(e.y), 0.0f, 1e-3f) << "whole degrees";
        yaws.push_back(e.y);
    }
    std::sort(yaws.begin(), yaws.end());
    EXPECT_GT(yaws.back() - yaws.front(), 1.0f) << "not the same turn every time";
}

// ---------------------------------------------------------------- arena looks

using ArenaLooks = Game;

// Three levels in a row share an arena, one per look, and the five arenas then repeat. For level
// 30, 29 / 3 = 9 and 9 % 5 = 4 give Theme5, while 29 % 3 = 2 gives look 2. Level 16 starts again
// at Theme1, look 0.
TEST_F(ArenaLooks, LevelNumberPicksTheArenaAndItsLook) {
    struct Case {
        int level;
        const char* scene;
        int look;
    };
    const auto data = kd::content::loadGameData();
    for (const Case c :
         {Case{1, "Theme1", 0}, Case{4, "Theme2", 0}, Case{5, "Theme2", 1}, Case{6, "Theme2", 2},
          Case{7, "Theme3", 0}, Case{15, "Theme5", 2}, Case{16, "Theme1", 0}, Case{30, "Theme5", 2}}) {
        enter(c.level);
        EXPECT_EQ(engine->activeSceneName(), c.scene) << "level " << c.level;
        EXPECT_EQ(Themeappearancecontroller::indexvalue, c.look) << "level " << c.level;
        // The sixth character of the scene name is its digit, so "Theme5" gives index 4. This
        // holds only while arena numbers have one digit.
        const auto& look = data->arenas[std::size_t(c.scene[5] - '1')].looks[std::size_t(c.look)];
        // A theme number that was never set leaves cam null, and the assertion below stops the
        // test before it is dereferenced.
        kd::Camera* cam = Themeappearancecontroller::Themeindexvalue > 0
                              ? engine->findFirstOfType<Themeappearancecontroller>()->MainCameraobj.get()
                              : nullptr;
        ASSERT_NE(cam, nullptr);
        EXPECT_TRUE(cam->taggedMain) << "the fight camera is restyled";
        EXPECT_EQ(cam->clear, look.clear);
        EXPECT_EQ(cam->backgroundColor, look.background);
        EXPECT_FLOAT_EQ(engine->findFirstOfType<Themeappearancecontroller>()->Directionlightref->intensity,
                        look.light);
        EXPECT_EQ(kd::Lighting::of(*engine).fogColor, look.fog);
        EXPECT_EQ(kd::Lighting::of(*engine).ambientColor, look.ambient);
        EXPECT_EQ(Themeappearancecontroller::Themeindexvalue, Database::Getthemenumber());
    }
}

// The fighters are the subject of every look: their surfaces take the light that follows the
// camera, and each look's subject light makes up for its own: the darker the look (its main light
// and fill), the stronger the fighters' key, so a night look never leaves them in the dark.
TEST_F(ArenaLooks, EveryLookLightsTheFightersMoreWhereItIsDarker) {
    const auto data = kd::content::loadGameData();
    struct Lit {
        float look;  // the look's own main light and half its fill
        float key;   // the subject key's strength
    };
    std::vector<Lit> seen;
    for (int level = 1; level <= 15; ++level) {
        SCOPED_TRACE(level);
        enter(level);
        const Gamemanager* gm = Gamemanager::Instance();
        ASSERT_TRUE(gm && gm->Player);
        int fighterSurfaces = 0;
        std::vector<kd::MeshDrawer*> drawers;
        gm->Player->object().findAllInChildren(drawers);
        for (const kd::MeshDrawer* r : drawers)
            for (const kd::MaterialPtr& m : r->materials) {
                ASSERT_TRUE(m);
                if (m->color.a < 1.0f || m->unlit) continue;  // the boosts' flames and shield
                EXPECT_TRUE(m->subject) << m->name;
                ++fighterSurfaces;
            }
        EXPECT_GT(fighterSurfaces, 10);
        const auto& look = data->arenas[std::size_t(Themeappearancecontroller::Themeindexvalue - 1)]
                               .looks[std::size_t(Themeappearancecontroller::indexvalue)];
        const kd::Lighting& lighting = kd::Lighting::of(*engine);
        const float key = lighting.subjectKeyColor.g;
        EXPECT_GT(key, 0.1f);
        EXPECT_GT(lighting.subjectRimColor.g, 0.2f);
        // Enough light on the fighters by day and by night alike.
        EXPECT_GT(look.light + 0.5f * look.fill + key, 1.0f);
        seen.push_back({look.light + 0.5f * look.fill, key});
    }
    for (const Lit& a : seen)
        for (const Lit& b : seen)
            if (a.look < b.look) {
                EXPECT_GE(a.key, b.key);
            }
}

TEST_F(ArenaLooks, ALookWithoutASkyKeepsTheArenasSkyButStillSetsTheFog) {
    enter(45);  // Theme5, look 2: no sky of its own (themes.json)
    kd::Lighting& rs = kd::Lighting::of(*engine);
    const auto data = kd::content::loadGameData();
    const auto& arena = data->arenas[4];
    // A precondition on the data: if this look were given a sky of its own, the case under test
    // would no longer exist.
    ASSERT_FALSE(arena.looks[2].sky.has_value());
    ASSERT_TRUE(rs.sky);
    EXPECT_EQ(rs.sky->top, arena.looks[0].sky->top) << "the arena's sky as built";
    EXPECT_EQ(rs.fogColor, arena.looks[2].fog);
}

TEST_F(ArenaLooks, DecorationOfOneLookIsGoneWhenTheArenaReloadsForTheNext) {
    enter(17);  // Theme1, look 1: the evening lights on (themes.json)
    auto lit = [&](const char* group) {
        for (const auto& o : engine->objects())
            if (o->name() == group && !o->destroyed()) return o->isOn();
        return false;
    };
    EXPECT_TRUE(lit("Eveninglights"));
    EXPECT_FALSE(lit("Petals"));
    enter(16);
    EXPECT_FALSE(lit("Eveninglights")) << "the scene starts as built";
    EXPECT_TRUE(lit("Petals"));
}

TEST_F(ArenaLooks, EveryArenaHasThePartsAndDecorationItsLooksMayName) {
    for (int theme = 1; theme <= 5; ++theme) {
        enter(3 * (theme - 1) + 1);
        const kd::content::ArenaDesign& design = kd::content::arenaDesign(theme);
        for (const std::string& group : design.groups) {
            int found = 0;
            for (const auto& o : engine->objects()) found += o->name() == group && !o->destroyed();
            EXPECT_GT(found, 0) << "Theme" << theme << " has no decoration " << group;
        }
        // Every part a look may restyle has renderers: a look naming one changes something.
        Themeappearancecontroller* c = engine->findFirstOfType<Themeappearancecontroller>();
        ASSERT_NE(c, nullptr);
        ASSERT_EQ(c->Themepropertiesref.size(), 3u);
        for (const auto& look : c->Themepropertiesref)
            for (const auto& entry : look.Allrenderobjs)
                EXPECT_TRUE(entry.Currentrednderobj) << "Theme" << theme;
        // And every part a look names reaches renderers (each part's share one new material): the
        // stands' steps and edges too, which are built under an object a scene being built cannot
        // find by name.
        const auto data = kd::content::loadGameData();
        for (std::size_t v = 0; v < 3; ++v) {
            std::set<const kd::Material*> restyled;
            for (const auto& entry : c->Themepropertiesref[v].Allrenderobjs)
                if (!entry.currentobjmaterials.empty())
                    restyled.insert(entry.currentobjmaterials.front().get());
            EXPECT_EQ(restyled.size(), data->arenas[std::size_t(theme - 1)].looks[v].materials.size())
                << "Theme" << theme << " look " << v << ": a part it restyles has no renderer";
        }
    }
}

}  // namespace
}  // namespace progtest
