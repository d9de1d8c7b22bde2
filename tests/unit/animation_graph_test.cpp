// The state graph: which state plays for which parameters, triggers, exit times and crossfades.
#include <gtest/gtest.h>
#include <ostream>

#include "engine/log/Log.h"
#include "tests/unit/animation_test_support.h"

namespace {

using kd::AnimationGraph;
using kd::ConditionMode;
using kdtest::AnimRig;
using kdtest::holdClip;
using kdtest::swingClip;
using Cond = AnimationGraph::Condition;

// Idle (looping, leg at 0) and three kicks chosen by the integer "Kick"; kicks return by exit time.
std::shared_ptr<AnimationGraph> kickGraph(float kickLength = 0.5f) {
    auto c = std::make_shared<AnimationGraph>();
    c->addInteger("Kick", -1);
    const int idle = c->addState("Idle", holdClip("idle", 1.0f, 0.0f));
    c->defaultState = idle;
    for (int n = 0; n < 3; ++n) {
        const int k = c->addState("Kick" + std::to_string(n), swingClip("kick", kickLength, 30.0f * (n + 1)));
        c->addTransition(AnimationGraph::kAnyState, k, {Cond{ConditionMode::Equals, "Kick", n}}).fadeSeconds =
            0;
        auto& back = c->addTransition(k, idle);
        back.waitsForEnd = true;
        back.fadeSeconds = 0;
    }
    return c;
}

struct PickCase {
    int kick;
    const char* state;
};
void PrintTo(const PickCase& c, std::ostream* os) {
    *os << "kick " << c.kick << " -> " << c.state;
}

class AnimatorPicksState : public ::testing::TestWithParam<PickCase> {};

TEST_P(AnimatorPicksState, FromTheIntegerParameter) {
    AnimRig rig;
    auto& a = rig.attach(kickGraph());
    rig.step();
    EXPECT_EQ(a.currentStateName(), "Idle");
    a.setInteger("Kick", GetParam().kick);
    rig.step();
    EXPECT_EQ(a.currentStateName(), GetParam().state);
    EXPECT_EQ(a.getInteger("Kick"), GetParam().kick);
}

INSTANTIATE_TEST_SUITE_P(Values, AnimatorPicksState,
                         ::testing::Values(PickCase{-1, "Idle"}, PickCase{0, "Kick0"}, PickCase{1, "Kick1"},
                                           PickCase{2, "Kick2"}, PickCase{3, "Idle"}));

TEST(AnimatorGraph, ExitTimeLetsTheClipFinishAfterTheParameterIsCleared) {
    AnimRig rig;
    auto& a = rig.attach(kickGraph(0.5f));
    rig.step();
    a.setInteger("Kick", 1);
    rig.step();
    ASSERT_EQ(a.currentStateName(), "Kick1");
    rig.step(0.02f, 10);
    a.setInteger("Kick", -1);  // the game clears the kick mid-clip: the clip still completes
    rig.step(0.02f, 10);
    EXPECT_EQ(a.currentStateName(), "Kick1");
    EXPECT_NEAR(rig.legPitch(), 60.0f * 21 / 25, 0.5f);  // 21 frames into the clip
    rig.step(0.02f, 6);                                  // past 0.5 s of clip time
    EXPECT_EQ(a.currentStateName(), "Idle");
    rig.step(0.02f, 30);
    EXPECT_EQ(a.currentStateName(), "Idle");
    EXPECT_NEAR(rig.legPitch(), 0.0f, 1e-3f);
}

TEST(AnimatorGraph, AnyStateTransitionDoesNotRestartTheStateItLeadsTo) {
    AnimRig rig;
    auto& a = rig.attach(kickGraph(0.5f));
    rig.step();
    a.setInteger("Kick", 0);
    rig.step(0.02f, 5);
    EXPECT_EQ(a.currentStateName(), "Kick0");
    EXPECT_NEAR(a.stateTime(), 0.1, 1e-4);  // entered in the first of those frames, advanced since
}

TEST(AnimatorGraph, ParametersSetThisFrameLeaveTheStateBeforeItsClipFiresMore) {
    // An idle clip whose event would wipe the parameters (as an idle antic does) must not fire in
    // the frame a kick was asked for.
    AnimRig rig;
    auto c = kickGraph();
    auto idle = std::make_shared<kd::AnimationClip>(*c->states[0].clip);
    idle->addEvent(0.5f, "IdleEvent");
    c->states[0].clip = idle;
    auto& a = rig.attach(c);
    rig.step(0.02f, 24);  // idle at 0.48 s
    a.setInteger("Kick", 2);
    rig.step();
    EXPECT_EQ(a.currentStateName(), "Kick2");
    EXPECT_EQ(rig.rec->count("IdleEvent"), 0);
}

// Idle -> Jump on the trigger "Go", back by exit time; Idle -> Walk on "Walk", held while the trigger
// stays set and left as soon as it is not.
std::shared_ptr<AnimationGraph> triggerGraph() {
    auto c = std::make_shared<AnimationGraph>();
    c->addTrigger("Go");
    c->addTrigger("Walk");
    const int idle = c->addState("Idle", holdClip("idle", 1.0f, 0.0f));
    const int jump = c->addState("Jump", swingClip("jump", 0.1f, 20.0f));
    const int walk = c->addState("Walk", holdClip("walk", 0.6f, 10.0f));
    c->addTransition(idle, jump, {Cond{ConditionMode::TriggerSet, "Go", 0}});
    c->addTransition(jump, idle).waitsForEnd = true;
    c->addTransition(idle, walk, {Cond{ConditionMode::TriggerSet, "Walk", 0}});
    c->addTransition(walk, idle, {Cond{ConditionMode::TriggerNotSet, "Walk", 0}});
    return c;
}

TEST(AnimatorGraph, TriggerIsConsumedByTheTransitionThatTakesIt) {
    AnimRig rig;
    auto& a = rig.attach(triggerGraph());
    rig.step();
    a.cue("Go");
    a.cue("Go");  // setting twice is still one cue
    rig.step();
    EXPECT_EQ(a.currentStateName(), "Jump");
    EXPECT_FALSE(a.isTriggerSet("Go"));
    int jumps = 0;
    std::string last = a.currentStateName();
    for (int i = 0; i < 40; ++i) {
        rig.step();
        if (a.currentStateName() == "Jump" && last != "Jump") ++jumps;
        last = a.currentStateName();
    }
    EXPECT_EQ(jumps, 0);
    EXPECT_EQ(a.currentStateName(), "Idle");

    a.cue("Go");
    a.clearCue("Go");
    rig.step();
    EXPECT_EQ(a.currentStateName(), "Idle");
}

TEST(AnimatorGraph, StateHeldWhileTriggerIsSetEveryFrameEndsWhenItIsNot) {
    AnimRig rig;
    auto& a = rig.attach(triggerGraph());
    rig.step();
    for (int i = 0; i < 20; ++i) {
        a.cue("Walk");
        rig.step();
        ASSERT_EQ(a.currentStateName(), "Walk") << "frame " << i;
    }
    a.clearCue("Walk");
    rig.step();
    EXPECT_EQ(a.currentStateName(), "Idle");
    rig.step(0.02f, 5);
    EXPECT_EQ(a.currentStateName(), "Idle");
}

// Windup (1 s, looping) leaves by exit time: at 0.3 of its clip to Early when Kick is 1, at 0.6 to
// Late in any case; an any-state transition to Late at 0.8 never gets its turn.
std::shared_ptr<AnimationGraph> windupGraph() {
    auto c = std::make_shared<AnimationGraph>();
    c->addInteger("Kick", -1);
    const int windup = c->addState("Windup", holdClip("windup", 1.0f, 0.0f));
    c->defaultState = windup;
    const int early = c->addState("Early", holdClip("early", 1.0f, 10.0f));
    const int late = c->addState("Late", holdClip("late", 1.0f, 20.0f));
    auto& any = c->addTransition(AnimationGraph::kAnyState, late, {Cond{ConditionMode::Equals, "Kick", 9}});
    any.waitsForEnd = true;
    any.exitTime = 0.8f;
    auto& toEarly = c->addTransition(windup, early, {Cond{ConditionMode::Equals, "Kick", 1}});
    toEarly.waitsForEnd = true;
    toEarly.exitTime = 0.3f;
    toEarly.fadeSeconds = 0;
    auto& toLate = c->addTransition(windup, late);
    toLate.waitsForEnd = true;
    toLate.exitTime = 0.6f;
    toLate.fadeSeconds = 0;
    return c;
}

struct ExitCase {
    const char* name;
    int kickAt;  // the frame before which Kick is set to 1 (0: never)
    const char* state;
    int leftAt;  // the frame in which Windup is left
};
void PrintTo(const ExitCase& c, std::ostream* os) {
    *os << c.name;
}

class AnimatorExitTimes : public ::testing::TestWithParam<ExitCase> {};

// Frame k sees k - 1 frames of 0.02 s of the clip: 0.3 of it at frame 16, 0.6 at frame 31.
TEST_P(AnimatorExitTimes, AreTakenWhenReachedAndWhenTheParametersLetThem) {
    const ExitCase& c = GetParam();
    AnimRig rig;
    auto& a = rig.attach(windupGraph());
    int leftAt = 0;
    for (int frame = 1; frame <= 45 && leftAt == 0; ++frame) {
        if (frame == c.kickAt) a.setInteger("Kick", 1);
        rig.step();
        if (a.currentStateName() != "Windup") leftAt = frame;
    }
    EXPECT_EQ(a.currentStateName(), c.state);
    EXPECT_EQ(leftAt, c.leftAt);
}

INSTANTIATE_TEST_SUITE_P(Cases, AnimatorExitTimes,
                         ::testing::Values(ExitCase{"KickFromTheStart", 1, "Early", 16},
                                           ExitCase{"NoKick", 0, "Late", 31},
                                           // The early exit time has passed with its condition false; a
                                           // parameter change makes it hold from then on.
                                           ExitCase{"KickAfterTheEarlyExitTime", 20, "Early", 20},
                                           ExitCase{"KickJustBeforeTheLateExitTime", 30, "Early", 30},
                                           ExitCase{"KickAfterTheLateExitTime", 35, "Late", 31}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(AnimatorGraph, CrossfadeBlendsFromThePoseOnScreen) {
    AnimRig rig;
    auto c = std::make_shared<AnimationGraph>();
    c->addInteger("Kick", 0);
    const int idle = c->addState("Idle", holdClip("idle", 1.0f, 0.0f));
    const int kick = c->addState("Kick", holdClip("kick", 1.0f, 90.0f));
    c->addTransition(idle, kick, {Cond{ConditionMode::Equals, "Kick", 1}}).fadeSeconds = 0.2f;
    auto& a = rig.attach(c);
    rig.step();
    a.setInteger("Kick", 1);
    rig.step();
    EXPECT_TRUE(a.inTransition());
    EXPECT_GT(rig.legPitch(), 0.0f);  // a tenth of the fade, eased: barely moved
    EXPECT_LT(rig.legPitch(), 5.0f);
    rig.step(0.02f, 4);  // half way
    EXPECT_NEAR(rig.legPitch(), 45.0f, 1.0f);
    rig.step(0.02f, 2);
    const float later = rig.legPitch();
    EXPECT_GT(later, 45.0f);
    EXPECT_LT(later, 90.0f);
    rig.step(0.02f, 4);
    EXPECT_FALSE(a.inTransition());
    EXPECT_NEAR(rig.legPitch(), 90.0f, 1e-3f);
}

TEST(AnimatorGraph, UnknownNamesAreHarmless) {
    AnimRig rig;
    auto& a = rig.attach(kickGraph());
    a.setInteger("Nope", 3);
    a.cue("Kick");  // an integer, not a trigger
    EXPECT_FALSE(a.hasParameter("Nope"));
    EXPECT_EQ(a.getInteger("Nope"), 0);
    EXPECT_EQ(a.getInteger("Kick"), -1);
    EXPECT_FALSE(a.play("Nope"));
    rig.step();
    EXPECT_EQ(a.currentStateName(), "Idle");

    kd::Animator& empty = rig.engine.createObject("Empty").attach<kd::Animator>();
    empty.setInteger("Kick", 1);
    rig.step();
    EXPECT_EQ(empty.currentState(), -1);
}

TEST(AnimatorGraph, ConditionOnAnUnknownParameterNeverHoldsAndIsLogged) {
    kd::log::Capture log;
    AnimRig rig;
    auto c = kickGraph();
    c->addTransition(AnimationGraph::kAnyState, 1, {Cond{ConditionMode::NotEquals, "Missing", 5}});
    auto& a = rig.attach(c);
    rig.step(0.02f, 3);
    EXPECT_EQ(a.currentStateName(), "Idle");
    EXPECT_TRUE(log.contains("Animator: a transition tests the unknown parameter Missing"));
}

}  // namespace
