// Scene loading: one step at the end of a frame or in the background, what happens to the old and
// the new scene's objects and in what order, survivors and statics.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/log/Log.h"
#include "tests/unit/core_test_support.h"

namespace {

using kd::Engine;
using kd::Ref;
using kd::SceneObject;
using kdtest::addRec;
using kdtest::Journal;
using kdtest::Lines;
using kdtest::Rec;

// A registration that outlives the scene that made it, as the game's statics do.
Ref<SceneObject> sMenuObject;
// The counterpart of sMenuObject: its target survives the switch, so it must still resolve
// afterwards. Both are globals that each new SceneWorld assigns again.
Ref<SceneObject> sKeeper;

struct SceneWorld {
    Engine engine;
    Journal j;
    Rec* keeper = nullptr;

    SceneWorld() {
        engine.scenes().add("Menu", [this](Engine& e) {
            Rec& m1 = addRec(e, j, "m1");
            Rec& m2 = addRec(e, j, "m2");
            addRec(e, j, "m2c", true, &m2.object());
            m1.callLater("Ping", 5.0f);  // dies with the scene
            sMenuObject = m1.object();
            // Owned by a scene object: dropped with it, never called for the next scene.
            e.addSceneLoadedListener(m1, [this](const std::string& name) { j.add("m1:loaded:" + name); });
        });
        engine.scenes().add("Arena", [this](Engine& e) {
            addRec(e, j, "a1");
            Rec& a2 = addRec(e, j, "a2");
            addRec(e, j, "a2c", true, &a2.object());
        });
        engine.scenes().add("Empty", [](Engine&) {});

        keeper = &addRec(engine, j, "k");
        addRec(engine, j, "kc", true, &keeper->object());
        keeper->object().keepAcrossScenes();
        keeper->callLater("Pong", 1.0f);  // survives with its object
        sKeeper = keeper->object();
        engine.addSceneLoadedListener(*keeper,
                                      [this](const std::string& name) { j.add("k:loaded:" + name); });
        engine.changeSceneNow("Menu");
    }
};

// Lines of the frame just after a switch into the Arena, where the survivor runs on unchanged.
const Lines kArenaFirstFrame = {
    "a1:onFirstFrame",  "a2:onFirstFrame",  "a2c:onFirstFrame",  "k:onPhysicsStep", "kc:onPhysicsStep",
    "a1:onPhysicsStep", "a2:onPhysicsStep", "a2c:onPhysicsStep", "k:onFrame",       "kc:onFrame",
    "a1:onFrame",       "a2:onFrame",       "a2c:onFrame",       "k:onAfterFrame",  "kc:onAfterFrame",
    "a1:onAfterFrame",  "a2:onAfterFrame",  "a2c:onAfterFrame"};

// The end of the frame that switches: old scene disabled, then destroyed; new scene woken in build
// order; then the listeners.
const Lines kSwitchToArena = {"m1:onDisabled",  "m2:onDisabled",   "m2c:onDisabled", "m1:onDestroyed",
                              "m2:onDestroyed", "m2c:onDestroyed", "a1:onCreated",   "a1:onEnabled",
                              "a2:onCreated",   "a2:onEnabled",    "a2c:onCreated",  "a2c:onEnabled",
                              "k:loaded:Arena"};

struct LoadCase {
    const char* id;
    // Returns the progress handle of a background load, or null for a load that is done in one
    // step and has no progress to watch.
    std::function<std::shared_ptr<const kd::SceneLoad>(Engine&)> load;
    // With 1 the switch comes at the end of the frame that asked for it; with 2 the old scene gets
    // one more full frame.
    int switchFrame;  // the load is asked for in frame 1
};

void PrintTo(const LoadCase& c, std::ostream* os) {
    *os << c.id;
}

class SceneLoading : public ::testing::TestWithParam<LoadCase> {};

TEST_P(SceneLoading, ReplacesTheSceneAtTheEndOfAFrame) {
    const LoadCase& c = GetParam();
    SceneWorld w;
    EXPECT_EQ(w.j.frames[0], (Lines{"k:onCreated", "k:onEnabled", "kc:onCreated", "kc:onEnabled",
                                    "m1:onCreated", "m1:onEnabled", "m2:onCreated", "m2:onEnabled",
                                    "m2c:onCreated", "m2c:onEnabled", "k:loaded:Menu", "m1:loaded:Menu"}));
    EXPECT_EQ(w.engine.activeSceneName(), "Menu");
    EXPECT_EQ(w.engine.activeSceneIndex(), 0);
    EXPECT_EQ(w.engine.scheduler().pendingCount(), 2u);

    std::shared_ptr<const kd::SceneLoad> progress;
    w.engine.find("m1")->findComponent<Rec>()->at(1, "onFrame",
                                                  [&](Rec& self) { progress = c.load(self.engine()); });
    for (int k = 1; k <= c.switchFrame; ++k) {
        if (k == c.switchFrame) {
            EXPECT_EQ(w.engine.find("a1"), nullptr) << "nothing of the new scene before it";
        }
        w.j.step(w.engine);
        if (progress && k < c.switchFrame) {
            EXPECT_LT(progress->progress, 1.0f);
            EXPECT_FALSE(progress->done);
            EXPECT_NE(w.engine.find("m1"), nullptr) << "the old scene runs on while the new one loads";
        }
    }
    if (progress) {
        EXPECT_FLOAT_EQ(progress->progress, 1.0f);
        EXPECT_TRUE(progress->done);
        EXPECT_EQ(progress->scene, "Arena");
    }
    const Lines& sw = w.j.frames[c.switchFrame];
    ASSERT_GE(sw.size(), kSwitchToArena.size());
    EXPECT_EQ(Lines(sw.end() - kSwitchToArena.size(), sw.end()), kSwitchToArena);
    EXPECT_EQ(w.engine.activeSceneName(), "Arena");
    EXPECT_EQ(w.engine.activeSceneIndex(), 1);

    w.j.step(w.engine);
    EXPECT_EQ(w.j.frames.back(), kArenaFirstFrame);

    // Survivors keep their children, their delayed calls and their references; statics of the old
    // scene read absent.
    EXPECT_FALSE(sMenuObject);
    EXPECT_EQ(sKeeper.get(), &w.keeper->object());
    EXPECT_EQ(w.engine.find("kc")->parent(), &w.keeper->object());
    EXPECT_EQ(w.engine.objectCount(), 2u + 3u);
    EXPECT_EQ(w.engine.scheduler().pendingCount(), 1u);
    for (int k = 0; k < 60; ++k) w.j.step(w.engine);
    const Lines all = w.j.all();
    EXPECT_EQ(std::count(all.begin(), all.end(), "k:Pong"), 1);
    EXPECT_EQ(std::count(all.begin(), all.end(), "k:onCreated"), 1);
    EXPECT_EQ(std::count(all.begin(), all.end(), "k:onDisabled"), 0);
    EXPECT_EQ(std::count(all.begin(), all.end(), "m1:Ping"), 0);
    EXPECT_EQ(std::count(all.begin(), all.end(), "m1:loaded:Arena"), 0);
}

INSTANTIATE_TEST_SUITE_P(
    CoreScene, SceneLoading,
    ::testing::Values(
        LoadCase{"ByName",
                 [](Engine& e) {
                     e.changeScene("Arena");
                     return nullptr;
                 },
                 1},
        LoadCase{"ByBuildIndex",
                 [](Engine& e) {
                     e.changeScene(1);
                     return nullptr;
                 },
                 1},
        LoadCase{"InTheBackgroundByName", [](Engine& e) { return e.changeSceneInBackground("Arena"); }, 2},
        LoadCase{"InTheBackgroundByBuildIndex", [](Engine& e) { return e.changeSceneInBackground(1); }, 2}),
    [](const auto& info) { return std::string(info.param.id); });

TEST(CoreScene, BackgroundLoadOfAnEmptySceneFinishes) {
    SceneWorld w;
    auto load = w.engine.changeSceneInBackground("Empty");
    for (int k = 0; k < 5 && !load->done; ++k) w.j.step(w.engine);
    EXPECT_TRUE(load->done);
    EXPECT_FLOAT_EQ(load->progress, 1.0f);
    EXPECT_EQ(w.engine.activeSceneName(), "Empty");
    EXPECT_EQ(w.engine.objectCount(), 2u) << "only the survivors are left";
}

TEST(CoreScene, UnknownScenesAreLoggedAndChangeNothing) {
    SceneWorld w;
    kd::log::Capture log;
    w.engine.changeScene("Nowhere");
    w.engine.changeScene(7);
    w.engine.changeScene(-1);
    auto load = w.engine.changeSceneInBackground("Nowhere");
    EXPECT_TRUE(load->done);
    w.j.step(w.engine);
    w.j.step(w.engine);
    EXPECT_EQ(w.engine.activeSceneName(), "Menu");
    EXPECT_NE(w.engine.find("m1"), nullptr);
    EXPECT_EQ(log.count("No scene named Nowhere"), 2u);
    EXPECT_EQ(log.count("No scene at build index 7"), 1u);
    EXPECT_EQ(log.count("No scene at build index -1"), 1u);
}

// A builder that uses a template for the first time, and one that touches a surviving object.
TEST(CoreScene, BuilderMayUseTemplatesAndTouchSurvivors) {
    SceneWorld w;
    w.engine.templates().add("Fighter", [&w](Engine& e) -> SceneObject& {
        Rec& f = addRec(e, w.j, "f");
        return f.object();
    });
    w.engine.scenes().add("Duel", [&w](Engine& e) {
        e.spawn("Fighter");
        w.keeper->object().attach<Rec>("k2", w.j);  // a live object: its hooks run at once
    });
    w.engine.changeScene("Duel");
    w.j.step(w.engine);
    const Lines& sw = w.j.frames[1];
    auto pos = [&](const std::string& l) { return std::find(sw.begin(), sw.end(), l) - sw.begin(); };
    EXPECT_LT(pos("k2:onCreated"), pos("m1:onDisabled"))
        << "hooks of a live object are not held back by a build";
    EXPECT_LT(pos("m1:onDestroyed"), pos("f:onCreated"));
    w.j.step(w.engine);
    const Lines all = w.j.all();
    EXPECT_EQ(std::count(all.begin(), all.end(), "f:onCreated"), 1) << "the prototype gets no hooks";
    EXPECT_EQ(std::count(all.begin(), all.end(), "f:onFrame"), 1);
    EXPECT_EQ(std::count(all.begin(), all.end(), "k2:onCreated"), 1);
    EXPECT_EQ(std::count(all.begin(), all.end(), "k2:onFrame"), 1);
    EXPECT_EQ(w.engine.objectCount(), 3u);
}

}  // namespace
