// Broken invariants stop the program with a line that names them, in every build: a step begun
// inside a step, an absent reference used without a test, a scene switched in the middle of a step.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Ref.h"
#include "engine/core/Scenes.h"

namespace {

// Does what a test asks of it in its every-frame hook.
struct Misbehaves : kd::ComponentOf<Misbehaves> {
    std::function<void(Misbehaves&)> each;
    void onFrame() override {
        if (each) each(*this);
    }
};

struct Target : kd::ComponentOf<Target> {
    int hits = 0;
};

void runBroken(const std::function<void(kd::Engine&, Misbehaves&)>& arrange) {
    kd::Engine engine;
    engine.scenes().add("Other", [](kd::Engine& e) { e.createObject("Other"); });
    Misbehaves& m = engine.createObject("Misbehaves").attach<Misbehaves>();
    arrange(engine, m);
    engine.step(0.02f);
    engine.step(0.02f);
}

TEST(EngineInvariantDeathTest, BrokenInvariantsStopWithALineThatNamesThem) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    struct Case {
        const char* name;
        std::function<void(kd::Engine&, Misbehaves&)> arrange;
        const char* line;
    };
    const Case cases[] = {
        {"a step inside a step",
         [](kd::Engine&, Misbehaves& m) { m.each = [](Misbehaves& self) { self.engine().step(0.02f); }; },
         "Engine::step called from inside a step"},
        {"a scene switched mid-step",
         [](kd::Engine&, Misbehaves& m) {
             m.each = [](Misbehaves& self) { self.engine().changeSceneNow("Other"); };
         },
         "a scene switched in the middle of a step"},
        {"a destroyed object used",
         [](kd::Engine& e, Misbehaves& m) {
             kd::SceneObject& o = e.createObject("Target");
             kd::Ref<Target> target = &o.attach<Target>();
             e.destroy(o);
             // Freed at the end of the first frame; the second one reaches for it.
             m.each = [target, frame = 0](Misbehaves&) mutable {
                 if (++frame == 2) ++target->hits;
             };
         },
         "an absent reference used without a presence test"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_DEATH(runBroken(c.arrange), std::string("Engine invariant broken: ") + c.line);
    }
}

TEST(EngineInvariant, TheRightUsesPassUntouched) {
    kd::Engine engine;
    engine.scenes().add("Other", [](kd::Engine& e) { e.createObject("Other"); });
    Misbehaves& m = engine.createObject("Misbehaves").attach<Misbehaves>();
    int frames = 0;
    m.each = [&frames](Misbehaves& self) {
        ++frames;
        self.engine().changeScene("Other");  // switches at the end of this frame
    };
    engine.step(0.02f);
    EXPECT_EQ(engine.activeSceneName(), "Other");
    engine.changeSceneNow("Other");  // between steps
    engine.step(0.02f);
    EXPECT_EQ(frames, 1) << "the old scene's object went with the switch";
}

}  // namespace
