// Match after match with the autoplay bot, from the start scene: after every scene switch the
// engine's lists hold exactly what is in the game (the index by type one entry per component, the
// physics world no more bodies than there are body components), and an arena holds no more than the
// first one did, give or take what another fighter brings. Counts, not time.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/Install.h"
#include "drivers/autoplay/Autoplay.h"
#include "engine/core/Engine.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "engine/tween/Tweens.h"
#include "game/interface/UIcontrol.h"
#include "game/match/Gamemanager.h"
#include "game/progression/Database.h"
#include "game/progression/Themeappearancecontroller.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kMatches = 6;

struct Switch {
    std::string scene;
    kd::EngineCensus census;
    std::size_t bodyComponents = 0, colliderComponents = 0;
    std::size_t bodies = 0, statics = 0, tweens = 0;
};

Switch look(kd::Engine& engine, const std::string& scene) {
    Switch s;
    s.scene = scene;
    s.census = engine.census();
    for (const auto& o : engine.objects()) {
        s.bodyComponents += o->findComponents<kd::RigidBody>().size();
        s.colliderComponents += o->findComponents<kd::Collider>().size();
    }
    const auto* physics = engine.subsystem<kd::PhysicsWorld>();
    s.bodies = physics->bodyCount();
    s.statics = physics->staticColliderCount();
    s.tweens = engine.subsystem<kd::Tweens>()->count();
    return s;
}

TEST(LongSession, AfterEverySceneSwitchTheEngineHoldsOnlyWhatIsThere) {
    Gamemanager::Createplayerindexvalue = -1;
    Themeappearancecontroller::Themeindexvalue = -1;
    UIcontrol::Isupgradeshown = false;
    kd::Engine engine;
    engine.random().seed(3);
    kd::content::install(engine);
    kd::drivers::Autoplay bot(engine);

    std::vector<Switch> switches;
    const kd::Trackable listening;
    engine.addSceneLoadedListener(listening,
                                  [&](const std::string& scene) { switches.push_back(look(engine, scene)); });
    bot.startGame();
    int played = 0;
    for (long frame = 0; frame < 60L * 60 * 20 && played < kMatches; ++frame) {
        bot.beforeFrame();
        engine.step(kFrame);
        if (bot.afterFrame()) ++played;
    }
    ASSERT_EQ(played, kMatches);
    ASSERT_GE(switches.size(), static_cast<std::size_t>(kMatches + 1));  // the start, the menu, an arena each

    const Switch* firstArena = nullptr;
    for (const Switch& s : switches) {
        SCOPED_TRACE("after switching to " + s.scene);
        const kd::EngineCensus& c = s.census;
        EXPECT_EQ(c.indexedComponents, c.components);
        EXPECT_LE(c.liveComponents, c.components);
        EXPECT_LE(c.pendingStarts, c.components);
        EXPECT_LE(s.bodies, s.bodyComponents);
        EXPECT_LE(s.statics, s.colliderComponents);
        EXPECT_LE(s.tweens, c.sceneObjects);
        EXPECT_LE(c.delayedCalls, 200u);
        EXPECT_LE(c.routines, 100u);
        EXPECT_LE(c.sceneLoadedListeners, 100u);
        if (s.scene.rfind("Theme", 0) != 0) continue;
        if (!firstArena) {
            firstArena = &s;
            continue;
        }
        // Generous: another pair of fighters or another look, never the last arena's leftovers.
        EXPECT_LE(c.sceneObjects, firstArena->census.sceneObjects * 3 / 2);
        EXPECT_LE(c.components, firstArena->census.components * 3 / 2);
    }
    ASSERT_NE(firstArena, nullptr);
    // At the end of a frame as well: what the last frames destroyed has left every list.
    const kd::EngineCensus now = engine.census();
    EXPECT_EQ(now.indexedComponents, now.components);
}

}  // namespace
