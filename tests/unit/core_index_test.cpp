// The engine's index of components by type: every component is in it exactly once while it exists,
// and leaves it when it is freed, however it goes; scene after scene, nothing the engine keeps
// grows.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/animation/AnimationSystem.h"
#include "engine/animation/Animator.h"
#include "engine/core/Engine.h"

namespace {

using kd::Engine;
using kd::SceneObject;

struct Marker : kd::ComponentOf<Marker> {};
struct Other : kd::ComponentOf<Other> {};

void expectIndexMatchesObjects(const Engine& e) {
    const kd::EngineCensus c = e.census();
    EXPECT_EQ(c.indexedComponents, c.components);
    EXPECT_LE(c.liveComponents, c.components);
    EXPECT_LE(c.pendingStarts, c.components);
}

std::vector<Marker*> markers(const Engine& e) {
    std::vector<Marker*> out;
    e.collect(out);
    return out;
}

struct LeaveCase {
    const char* name;
    // Takes `victim` (an object with a Marker, under `parent`) out of the game one way or another.
    std::function<void(Engine&, SceneObject& parent, SceneObject& victim, Marker& m)> leave;
};

void PrintTo(const LeaveCase& c, std::ostream* os) {
    *os << c.name;
}

class IndexLeave : public ::testing::TestWithParam<LeaveCase> {};

TEST_P(IndexLeave, AFreedComponentLeavesTheIndexAtTheEndOfItsFrame) {
    Engine e;
    SceneObject& keep = e.createObject("Keep");
    Marker& kept = keep.attach<Marker>();
    SceneObject& parent = e.createObject("Parent");
    SceneObject& victim = e.createObject("Victim", &parent);
    Marker& m = victim.attach<Marker>();
    victim.attach<Other>();
    const std::uint64_t made = m.creationOrder();
    const std::size_t before = e.census().indexedComponents;
    ASSERT_EQ(e.componentOfType<Marker>(made), &m);

    GetParam().leave(e, parent, victim, m);
    e.step(0.02f);

    EXPECT_EQ(e.componentOfType<Marker>(made), nullptr);
    EXPECT_EQ(markers(e), std::vector<Marker*>{&kept});
    EXPECT_EQ(e.componentOfType<Marker>(kept.creationOrder()), &kept);
    EXPECT_LT(e.census().indexedComponents, before);
    expectIndexMatchesObjects(e);
}

const LeaveCase kLeaveCases[] = {
    {"ObjectDestroyed", [](Engine& e, SceneObject&, SceneObject& v, Marker&) { e.destroy(v); }},
    {"ParentDestroyed", [](Engine& e, SceneObject& p, SceneObject&, Marker&) { e.destroy(p); }},
    {"ComponentRemoved", [](Engine&, SceneObject&, SceneObject& v, Marker& m) { v.removeComponent(m); }},
    // Inactive objects are indexed too: hiding one first changes nothing.
    {"HiddenThenDestroyed",
     [](Engine& e, SceneObject&, SceneObject& v, Marker&) {
         v.setOn(false);
         e.destroy(v);
     }},
    // Given a parent after the destroy call: it still goes with it.
    {"ReparentedUnderADestroyedObject",
     [](Engine& e, SceneObject& p, SceneObject& v, Marker&) {
         v.setParent(nullptr);
         e.destroy(p);
         v.setParent(&p);
     }},
};

INSTANTIATE_TEST_SUITE_P(CoreIndex, IndexLeave, ::testing::ValuesIn(kLeaveCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(CoreIndex, SceneAfterSceneTheEngineKeepsOnlyWhatIsThere) {
    Engine e;
    // A scene that makes objects, copies of a template and leaves some destroyed or removed.
    e.templates().add("Thing", [](Engine& en) -> SceneObject& {
        SceneObject& t = en.createObject("Thing");
        t.attach<Marker>();
        en.createObject("Part", &t).attach<Other>();
        return t;
    });
    e.scenes().add("Arena", [](Engine& en) {
        for (int i = 0; i < 20; ++i) {
            SceneObject* copy = en.spawn("Thing");
            if (i % 5 == 0) en.destroy(*copy);
            if (i % 7 == 0) copy->removeComponent(*copy->findComponent<Marker>());
        }
        en.createObject("Hidden").attach<Marker>().object().setOn(false);
    });
    e.changeSceneNow("Arena");
    kd::EngineCensus first;
    for (int round = 0; round < 30; ++round) {
        e.changeScene("Arena");
        e.step(0.02f);  // the switch comes at its end
        expectIndexMatchesObjects(e);
        if (round == 0) first = e.census();
    }
    const kd::EngineCensus last = e.census();
    EXPECT_EQ(last.sceneObjects, first.sceneObjects);
    EXPECT_EQ(last.components, first.components);
    EXPECT_EQ(last.indexedComponents, first.indexedComponents);
    EXPECT_EQ(last.liveComponents, first.liveComponents);
    EXPECT_EQ(markers(e).size(), 20u - 4u - 2u);  // destroyed: 0, 5, 10, 15; removed: 7, 14
}

// Two animators on separate objects; the first one's clip event loads a scene at once, which would
// free the second (the first survives scene loads) before the animation pass reaches it. That is
// the only way to free an animator in the middle of the pass, and the engine refuses it: the step
// stops with the line before the pass can touch freed memory.
struct LoadNow : kd::ComponentOf<LoadNow> {
    bool receive(std::string_view op) override {
        if (op != "LoadNow") return false;
        engine().changeSceneNow("Next");
        return true;
    }
};

void switchInAnimationEvent() {
    Engine e;
    e.addSubsystem<kd::AnimationSystem>(e);
    auto controller = std::make_shared<kd::AnimationGraph>();
    auto clip = std::make_shared<kd::AnimationClip>();
    clip->length = 1.0f;
    clip->addEvent(0.0f, "LoadNow");
    controller->addState("Play", clip);
    std::uint64_t secondMade = 0;
    e.scenes().add("First", [&](Engine& en) {
        SceneObject& a = en.createObject("A");
        a.keepAcrossScenes();
        a.attach<LoadNow>();
        a.attach<kd::Animator>(controller);
        secondMade = en.createObject("B").attach<kd::Animator>(controller).creationOrder();
    });
    e.scenes().add("Next", [](Engine& en) { en.createObject("Calm"); });
    e.changeSceneNow("First");
    e.step(0.02f);  // A's event would switch scenes mid-pass
    // Not reached: had the switch gone through, B would be gone before its turn.
    EXPECT_EQ(e.componentOfType<kd::Animator>(secondMade), nullptr);
}

TEST(CoreIndexDeathTest, AnEventHandlerThatSwitchesTheSceneMidPassStopsBeforeFreedAnimatorsAreReached) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_DEATH(switchInAnimationEvent(),
                 "Engine invariant broken: a scene switched in the middle of a step");
}

}  // namespace
