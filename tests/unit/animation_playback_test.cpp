// Playback: events, the enabled flag, root motion, copies of animated characters, and handlers that
// change things under the animator's feet.
#include <gtest/gtest.h>

#include "engine/core/Transform.h"
#include "tests/unit/animation_test_support.h"

namespace {

using kd::AnimationGraph;
using kd::ConditionMode;
using kdtest::AnimRig;
using kdtest::holdClip;
using kdtest::OpRecorder;
using kdtest::swingClip;
using Cond = AnimationGraph::Condition;

// Idle, and a 0.5 s kick with events at its start, its impact (0.25 s) and its very end; the kick
// is chosen by "Kick" == 1 and returns to idle by exit time.
std::shared_ptr<AnimationGraph> eventGraph(bool kickLoops = false) {
    auto kick = swingClip("kick", 0.5f, 60.0f, kickLoops);
    kick->addEvent(0.0f, "Begin");
    kick->addEvent(0.25f, "Impact");
    kick->addEvent(0.5f, "End");
    auto c = std::make_shared<AnimationGraph>();
    c->addInteger("Kick", 0);
    const int idle = c->addState("Idle", holdClip("idle", 1.0f, 0.0f));
    const int k = c->addState("Kick", kick);
    c->addTransition(AnimationGraph::kAnyState, k, {Cond{ConditionMode::Equals, "Kick", 1}}).fadeSeconds = 0;
    auto& back = c->addTransition(k, idle);
    back.waitsForEnd = true;
    back.fadeSeconds = 0;
    return c;
}

class AnimatorEvents : public ::testing::TestWithParam<float> {};

TEST_P(AnimatorEvents, FireOnceEachAtTheirTimeWhateverTheFrameLength) {
    const float dt = GetParam();
    AnimRig rig;
    auto& a = rig.attach(eventGraph());
    std::vector<std::pair<std::string, double>> seen;
    rig.rec->onOp = [&](OpRecorder&, std::string_view op) {
        seen.emplace_back(std::string(op), a.stateTime());
        if (op == "End") a.setInteger("Kick", 0);  // as the game does in its end-of-action handler
    };
    rig.step(dt);
    a.setInteger("Kick", 1);
    rig.step(dt);
    ASSERT_EQ(a.currentStateName(), "Kick");
    for (float t = 0; t < 1.5f; t += dt) rig.step(dt);

    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen[0].first, "Begin");
    EXPECT_EQ(seen[1].first, "Impact");
    EXPECT_EQ(seen[2].first, "End");
    // Each in the first frame whose advance reached its time.
    EXPECT_LE(seen[0].second, dt + 1e-6);
    EXPECT_GE(seen[1].second, 0.25 - 1e-6);
    EXPECT_LT(seen[1].second, 0.25 + dt + 1e-6);
    EXPECT_GE(seen[2].second, 0.5 - 1e-6);
    EXPECT_LT(seen[2].second, 0.5 + dt + 1e-6);
    EXPECT_EQ(a.currentStateName(), "Idle");
}

// 0.2 s is the longest frame the clock lets through; it spans the impact and the end at once.
INSTANTIATE_TEST_SUITE_P(FrameLengths, AnimatorEvents, ::testing::Values(0.02f, 0.07f, 0.2f));

TEST(AnimatorPlayback, LoopingClipFiresItsEventsOncePerPass) {
    for (float dt : {0.02f, 0.2f}) {
        AnimRig rig;
        auto c = std::make_shared<AnimationGraph>();
        c->addState("Kick", eventGraph(/*kickLoops=*/true)->states[1].clip);
        rig.attach(c);
        rig.step(dt, static_cast<int>(std::lround(1.8f / dt)));  // 3.6 passes of 0.5 s
        EXPECT_EQ(rig.rec->count("Begin"), 4) << "dt " << dt;
        EXPECT_EQ(rig.rec->count("Impact"), 4) << "dt " << dt;
        EXPECT_EQ(rig.rec->count("End"), 3) << "dt " << dt;  // the fourth pass has not ended yet
    }
}

TEST(AnimatorPlayback, DisabledAnimatorNeitherAdvancesNorTouchesTheBones) {
    AnimRig rig;
    auto& a = rig.attach(eventGraph());
    rig.step();
    a.setInteger("Kick", 1);
    rig.step(0.02f, 5);
    const double t = a.stateTime();
    a.setEnabled(false);
    const glm::quat ragdoll = kd::math::fromEuler({-40, 10, 5});
    rig.leg->transform().setRotationInParent(ragdoll);
    rig.hips->transform().setPositionInParent({1, 0.3f, 2});
    rig.step(0.02f, 40);  // long past the impact and the end
    EXPECT_EQ(a.stateTime(), t);
    EXPECT_EQ(rig.rec->count("Impact"), 0);
    EXPECT_EQ(rig.rec->count("End"), 0);
    EXPECT_NEAR(glm::dot(rig.leg->transform().rotationInParent(), ragdoll), 1.0f, 1e-6f);
    EXPECT_EQ(rig.hips->transform().positionInParent(), glm::vec3(1, 0.3f, 2));

    // Enabled again (a revive): the graph starts over from its default state and the bones go back
    // to the clip's pose, bind positions included.
    a.setInteger("Kick", 0);
    a.setEnabled(true);
    rig.step();
    EXPECT_EQ(a.currentStateName(), "Idle");
    EXPECT_NEAR(rig.legPitch(), 0.0f, 1e-3f);
    EXPECT_EQ(rig.hips->transform().positionInParent(), glm::vec3(0, 2, 0));
    EXPECT_EQ(rig.rec->count("End"), 0);
}

TEST(AnimatorPlayback, HiddenObjectResumesWhereItWas) {
    AnimRig rig;
    auto& a = rig.attach(eventGraph());
    rig.step();
    a.setInteger("Kick", 1);
    rig.step(0.02f, 5);
    const double t = a.stateTime();
    rig.root->setOn(false);
    rig.step(0.02f, 40);
    rig.root->setOn(true);
    EXPECT_EQ(a.stateTime(), t);
    rig.step(0.02f, 30);
    EXPECT_EQ(rig.rec->count("Impact"), 1);
    EXPECT_EQ(rig.rec->count("End"), 1);
}

std::shared_ptr<AnimationGraph> walkGraph(bool loop) {
    auto walk = holdClip("walk", 1.0f, 0.0f, loop);
    walk->rootKey(0.0f, {0, 0, 0}, kd::Ease::Linear);
    walk->rootKey(1.0f, {0.5f, 0, 2.0f}, kd::Ease::Linear);  // 2 forward and 0.5 to the right per pass
    auto c = std::make_shared<AnimationGraph>();
    c->addState("Walk", walk);
    return c;
}

struct RootCase {
    const char* id;
    float yaw;
    bool loop;
    bool apply;
    float seconds;
    glm::vec3 expected;
};

void PrintTo(const RootCase& c, std::ostream* os) {
    *os << c.id;
}

class AnimatorRootMotion : public ::testing::TestWithParam<RootCase> {};

TEST_P(AnimatorRootMotion, MovesTheObjectAlongItsOwnFacing) {
    const RootCase& c = GetParam();
    AnimRig rig;
    rig.root->transform().setPosition({1, 0, 1});
    rig.root->transform().setWorldAngles({0, c.yaw, 0});
    auto& a = rig.attach(walkGraph(c.loop));
    a.setClipMovesRoot(c.apply);
    rig.step(0.02f, static_cast<int>(std::lround(c.seconds / 0.02f)));
    const glm::vec3 p = rig.root->transform().position();
    EXPECT_NEAR(p.x, 1 + c.expected.x, 1e-3f);
    EXPECT_NEAR(p.y, c.expected.y, 1e-6f);
    EXPECT_NEAR(p.z, 1 + c.expected.z, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(Cases, AnimatorRootMotion,
                         ::testing::Values(RootCase{"FacingPlusZ", 0, true, true, 0.5f, {0.25f, 0, 1}},
                                           RootCase{"TurnedToPlusX", 90, true, true, 1.0f, {2, 0, -0.5f}},
                                           RootCase{"TurnedAround", 180, true, true, 1.0f, {-0.5f, 0, -2}},
                                           RootCase{"LoopingPassesAddUp", 0, true, true, 2.5f, {1.25f, 0, 5}},
                                           RootCase{
                                               "OneShotStopsAtItsEnd", 0, false, true, 2.5f, {0.5f, 0, 2}},
                                           RootCase{"SwitchedOff", 90, true, false, 1.0f, {0, 0, 0}}),
                         [](const auto& info) { return std::string(info.param.id); });

// A character template with an animator, copied twice.
kd::SceneObject& buildRig(kd::Engine& e) {
    kd::SceneObject& root = e.createObject("Rig");
    kd::SceneObject& hips = e.createObject("Hips", &root);
    e.createObject("RightUpperLeg", &hips);
    auto c = std::make_shared<AnimationGraph>();
    c->addState("Swing", swingClip("swing", 1.0f, 90.0f, true));
    root.attach<kd::Animator>(c);
    return root;
}

TEST(AnimatorPlayback, CopiesDriveTheirOwnBones) {
    AnimRig rig;
    rig.engine.templates().add("Rig", buildRig);
    kd::SceneObject* a = rig.engine.spawn("Rig");
    rig.step(0.02f, 10);
    kd::SceneObject* b = rig.engine.spawn("Rig");
    // A copy of a live, bound character: its bones must be its own, not the original's.
    kd::SceneObject& c = rig.engine.spawn(*a);
    rig.step(0.02f, 10);
    auto pitch = [](kd::SceneObject* root) {
        const glm::quat q = root->findChild("RightUpperLeg")->transform().rotationInParent();
        return glm::degrees(2.0f * std::atan2(q.x, q.w));
    };
    EXPECT_NEAR(pitch(a), 90.0f * 0.4f, 0.5f);  // 20 frames of 0.02 s
    EXPECT_NEAR(pitch(b), 90.0f * 0.2f, 0.5f);
    EXPECT_NEAR(pitch(&c), 90.0f * 0.2f, 0.5f);
    EXPECT_EQ(c.findComponent<kd::Animator>()->bone(kd::BoneId::RightUpperLeg), c.findChild("RightUpperLeg"));
    EXPECT_EQ(c.findComponent<kd::Animator>()->bone(kd::BoneId::Hips), c.findChild("Hips"));
    EXPECT_EQ(c.findComponent<kd::Animator>()->bone(kd::BoneId::LeftFoot), nullptr);
}

TEST(AnimatorPlayback, HandlerSeesThisFramesPoseAndDisablingStopsTheRest) {
    AnimRig rig;
    auto& a = rig.attach(eventGraph());
    float pitchAtImpact = -1;
    double timeAtImpact = -1;
    rig.rec->onOp = [&](OpRecorder&, std::string_view op) {
        if (op != "Impact") return;
        pitchAtImpact = rig.legPitch();
        timeAtImpact = a.stateTime();
        a.setEnabled(false);  // the ragdoll takes over
    };
    a.play("Kick");
    rig.step(0.2f, 2);  // 0 -> 0.2 -> 0.4: the impact at 0.25 is crossed in the second frame
    ASSERT_EQ(rig.rec->count("Impact"), 1);
    EXPECT_NEAR(timeAtImpact, 0.4, 1e-4);
    EXPECT_NEAR(pitchAtImpact, 60.0f * 0.4f / 0.5f, 0.05f);  // the swing as it is at 0.4 s, not 0.2 s
    const glm::quat after = rig.leg->transform().rotationInParent();
    rig.step(0.2f, 5);
    EXPECT_EQ(rig.rec->count("End"), 0);  // 0.5 was never reached
    EXPECT_NEAR(glm::dot(rig.leg->transform().rotationInParent(), after), 1.0f, 1e-6f);
}

TEST(AnimatorPlayback, HandlersThatDestroyOrRewireAreSurvived) {
    {
        AnimRig rig;
        auto& a = rig.attach(eventGraph());
        int ends = 0;  // counted here: the recorder goes with its object
        rig.rec->onOp = [&](OpRecorder& r, std::string_view op) {
            if (op == "End") ++ends;
            if (op == "Impact") r.engine().destroy(r.object());
        };
        a.play("Kick");
        rig.step(0.2f, 3);
        EXPECT_EQ(ends, 0);
        EXPECT_EQ(rig.engine.find("Fighter"), nullptr);
    }
    {
        AnimRig rig;
        auto& a = rig.attach(eventGraph());
        rig.rec->onOp = [&](OpRecorder&, std::string_view op) {
            // Another graph in the middle of the clip: the old clip's remaining events do not fire.
            if (op == "Impact") a.setController(eventGraph());
        };
        a.play("Kick");
        rig.step(0.2f, 3);
        EXPECT_EQ(rig.rec->count("Impact"), 1);
        EXPECT_EQ(rig.rec->count("End"), 0);
        rig.step(0.2f);
        EXPECT_EQ(a.currentStateName(), "Idle");
    }
    {
        AnimRig rig;
        auto& a = rig.attach(eventGraph());
        rig.rec->onOp = [&](OpRecorder&, std::string_view op) {
            if (op == "Impact") a.play("Idle");  // a jump away from the clip
        };
        a.play("Kick");
        rig.step(0.2f, 3);
        EXPECT_EQ(rig.rec->count("End"), 0);
        EXPECT_EQ(a.currentStateName(), "Idle");
    }
}

}  // namespace
