// A template copy checks that its components remapped every reference into the original: one that
// forgets a member leaves the copy pointing into the template (a fighter hitting the template's
// foot instead of its own), and that stops the program with a line naming the component.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

namespace {

struct Foot : kd::ComponentOf<Foot> {};

// Holds references into its own template, one of them in a list; `forget` leaves one out of its
// remapping, as a hand-written list easily does when a member is added.
struct Kicker : kd::ComponentOf<Kicker> {
    kd::Ref<Foot> foot;
    kd::Ref<kd::SceneObject> body;
    std::vector<kd::Ref<kd::SceneObject>> parts;
    kd::Ref<kd::SceneObject> outside;  // outside the template: kept as it is, never a fault
    enum class Forget { Nothing, Foot, ListEntry } forget = Forget::Nothing;

    void remapRefs(const kd::RefRemap& m) override {
        if (forget != Forget::Foot) m(foot);
        m(body);
        if (forget != Forget::ListEntry) m(parts);
    }
};

kd::SceneObject& buildKicker(kd::Engine& e, kd::SceneObject& arena, Kicker::Forget forget) {
    kd::SceneObject& root = e.createObject("Kicker");
    kd::SceneObject& leg = e.createObject("Leg", &root);
    Kicker& k = root.attach<Kicker>();
    k.foot = leg.attach<Foot>();
    k.body = root;
    k.parts = {leg};
    k.outside = arena;
    k.forget = forget;
    return root;
}

void copyKicker(Kicker::Forget forget) {
    kd::Engine engine;
    kd::SceneObject& arena = engine.createObject("Arena");
    engine.templates().add("Kicker", [&arena, forget](kd::Engine& e) -> kd::SceneObject& {
        return buildKicker(e, arena, forget);
    });
    engine.spawn("Kicker");
}

TEST(TemplateCopyCheck, EveryReferenceIntoTheTemplatePointsIntoTheCopy) {
    kd::Engine engine;
    kd::SceneObject& arena = engine.createObject("Arena");
    engine.templates().add("Kicker", [&arena](kd::Engine& e) -> kd::SceneObject& {
        return buildKicker(e, arena, Kicker::Forget::Nothing);
    });
    kd::SceneObject* copy = engine.spawn("Kicker");
    ASSERT_NE(copy, nullptr);
    Kicker* k = copy->findComponent<Kicker>();
    ASSERT_NE(k, nullptr);
    kd::SceneObject* leg = copy->findChild("Leg");
    ASSERT_NE(leg, nullptr);
    EXPECT_EQ(k->foot.get(), leg->findComponent<Foot>());
    EXPECT_EQ(k->body.get(), copy);
    ASSERT_EQ(k->parts.size(), 1u);
    EXPECT_EQ(k->parts[0].get(), leg);
    EXPECT_EQ(k->outside.get(), &arena);
    // A copy of a live copy is checked the same way.
    kd::SceneObject& again = engine.spawn(*copy);
    EXPECT_EQ(again.findComponent<Kicker>()->body.get(), &again);
}

TEST(TemplateCopyCheckDeathTest, AComponentThatForgetsAReferenceStopsTheCopy) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_DEATH(copyKicker(Kicker::Forget::Foot),
                 "Engine invariant broken: a template copy still points into its original: Kicker on "
                 "'Kicker' still points at Foot on 'Leg'");
    EXPECT_DEATH(copyKicker(Kicker::Forget::ListEntry),
                 "Engine invariant broken: a template copy still points into its original: Kicker on "
                 "'Kicker' still points at 'Leg'");
}

}  // namespace
