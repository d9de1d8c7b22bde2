// Delayed calls by name and routines: scaled time, the frame they run in, cancelling, and what
// deactivating, disabling, removing or destroying their owner does to them.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/log/Log.h"
#include "tests/unit/core_test_support.h"

namespace {

using kd::Engine;
using kd::SceneObject;
using kdtest::addRec;
using kdtest::Journal;
using kdtest::Lines;
using kdtest::Rec;

constexpr float kFrame = 1.0f / 60.0f;

// Only the lines of the named operations and routines, in order.
Lines callsOnly(const Lines& lines) {
    Lines out;
    for (const auto& l : lines)
        if (l.ends_with(":Ping") || l.ends_with(":Pong") || l.ends_with(":routine") || l.ends_with(":waited"))
            out.push_back(l);
    return out;
}

int frameOf(const Journal& j, const std::string& line) {
    for (int k = 0; k <= j.frame(); ++k)
        for (const auto& l : j.frames[k])
            if (l == line) return k;
    return -1;
}

// A delayed call or a Pause of 2 s of scaled time, at several time scales: both run on the
// first frame whose scaled time reaches 2 s, i.e. after 2 / scale seconds of real frames.
struct ScaledCase {
    const char* id;
    float gameSpeed;
    bool routine;
};

void PrintTo(const ScaledCase& c, std::ostream* os) {
    *os << c.id;
}

class ScaledTime : public ::testing::TestWithParam<ScaledCase> {};

TEST_P(ScaledTime, TwoSecondsOfGameTimeTakeTwoOverScaleRealSeconds) {
    const ScaledCase& c = GetParam();
    Engine engine;
    engine.clock().setGameSpeed(c.gameSpeed);
    Journal j;
    Rec& a = addRec(engine, j, "a");
    float firedAtReal = -1.0f;
    float firedAtGame = -1.0f;
    auto note = [&] {
        if (firedAtReal < 0.0f) {
            firedAtReal = engine.clock().realTime();
            firedAtGame = engine.clock().time();
        }
    };
    if (c.routine) {
        a.startRoutine([](std::function<void()> done) -> kd::Routine {
            co_await kd::Pause{2.0f};
            done();
        }(note));
    } else {
        a.callLater("Ping", 2.0f);
    }
    for (int i = 0; i < 600 && firedAtReal < 0.0f; ++i) {
        j.step(engine, kFrame);
        if (!c.routine && frameOf(j, "a:Ping") == j.frame()) note();
    }
    const float expected = 2.0f / c.gameSpeed;
    ASSERT_GE(firedAtReal, 0.0f) << "never ran";
    EXPECT_GE(firedAtReal, expected - 1e-3f);
    EXPECT_LE(firedAtReal, expected + kFrame + 1e-3f);
    EXPECT_GE(firedAtGame, 2.0f - 1e-4f);
    EXPECT_LE(firedAtGame, 2.0f + kFrame * c.gameSpeed + 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(CoreScheduler, ScaledTime,
                         ::testing::Values(ScaledCase{"InvokeAtNormalSpeed", 1.0f, false},
                                           ScaledCase{"InvokeInSlowMotion", 0.75f, false},
                                           ScaledCase{"InvokeFastForward", 2.0f, false},
                                           ScaledCase{"PauseAtNormalSpeed", 1.0f, true},
                                           ScaledCase{"PauseInSlowMotion", 0.75f, true},
                                           ScaledCase{"PauseFastForward", 2.0f, true}),
                         [](const auto& info) { return std::string(info.param.id); });

// A zero-delay call runs in the delayed-call phase of the first frame that begins after it was made.
struct ZeroDelayCase {
    const char* id;
    int madeInFrame;
    const char* madeInHook;  // "" = before the frame, from the test
    int runsInFrame;
};

void PrintTo(const ZeroDelayCase& c, std::ostream* os) {
    *os << c.id;
}

class ZeroDelay : public ::testing::TestWithParam<ZeroDelayCase> {};

TEST_P(ZeroDelay, RunsInTheNextDelayedCallPhase) {
    const ZeroDelayCase& c = GetParam();
    Engine engine;
    Journal j;
    Rec& a = addRec(engine, j, "a");
    a.callLater("Pong", 0.0f);  // the first frame's delayed call, from which a zero delay can be made
    if (std::string(c.madeInHook).empty())
        a.callLater("Ping", 0.0f);
    else
        a.at(c.madeInFrame, c.madeInHook, [](Rec& self) { self.callLater("Ping", 0.0f); });
    for (int k = 0; k < 3; ++k) j.step(engine);
    EXPECT_EQ(frameOf(j, "a:Ping"), c.runsInFrame);
    if (c.runsInFrame > 0) {
        const Lines& f = j.frames[c.runsInFrame];
        const auto ping = std::find(f.begin(), f.end(), "a:Ping");
        const auto update = std::find(f.begin(), f.end(), "a:onFrame");
        EXPECT_LT(ping, update) << "a delayed call runs before the updates";
    }
}

INSTANTIATE_TEST_SUITE_P(CoreScheduler, ZeroDelay,
                         ::testing::Values(ZeroDelayCase{"MadeBeforeTheFrame", 0, "", 1},
                                           ZeroDelayCase{"MadeInsideADelayedCall", 1, "Pong", 2},
                                           ZeroDelayCase{"MadeInOnFrame", 1, "onFrame", 2},
                                           ZeroDelayCase{"MadeInOnAfterFrame", 1, "onAfterFrame", 2}),
                         [](const auto& info) { return std::string(info.param.id); });

TEST(CoreScheduler, CancelByNameCancelsEveryCallOfThatNameOnThatComponentOnly) {
    Engine engine;
    Journal j;
    Rec& a = addRec(engine, j, "a");
    Rec& b = addRec(engine, j, "b");
    a.callLater("Ping", 0.5f);
    a.callLater("Ping", 1.0f);
    a.callLater("Pong", 0.75f);
    b.callLater("Ping", 0.25f);
    EXPECT_TRUE(a.hasDelayedCall("Ping"));
    a.cancelDelayedCall("Ping");
    EXPECT_FALSE(a.hasDelayedCall("Ping"));
    EXPECT_TRUE(a.hasDelayedCall("Pong"));
    EXPECT_TRUE(b.hasDelayedCall("Ping"));
    for (int k = 0; k < 75; ++k) j.step(engine);
    EXPECT_EQ(callsOnly(j.all()), (Lines{"b:Ping", "a:Pong"}));
    EXPECT_EQ(engine.scheduler().pendingCount(), 0u);
}

TEST(CoreScheduler, DueCallsRunEarliestFirstAndTiesInTheOrderMade) {
    Engine engine;
    Journal j;
    Rec& a = addRec(engine, j, "a");
    Rec& b = addRec(engine, j, "b");
    b.callLater("Pong", 0.03f);
    a.callLater("Ping", 0.03f);
    b.callLater("Ping", 0.01f);
    j.step(engine, 0.1f);
    EXPECT_EQ(callsOnly(j.frames[1]), (Lines{"b:Ping", "b:Pong", "a:Ping"}));
}

// Calls that fall due together: one may cancel another that has not run yet.
TEST(CoreScheduler, DueCallCancelledByAnEarlierOneInTheSameFrameDoesNotRun) {
    Engine engine;
    Journal j;
    Rec& a = addRec(engine, j, "a");
    Rec& b = addRec(engine, j, "b");
    a.callLater("Ping", 0.01f);
    b.callLater("Ping", 0.02f);
    b.callLater("Pong", 0.02f);
    bool wasPending = false;
    a.at(1, "Ping", [&b, &wasPending](Rec&) {
        wasPending = b.hasDelayedCall("Ping");
        b.cancelDelayedCall("Ping");
    });
    j.step(engine, 0.05f);
    EXPECT_TRUE(wasPending);
    EXPECT_EQ(callsOnly(j.frames[1]), (Lines{"a:Ping", "b:Pong"}));
    EXPECT_EQ(engine.scheduler().pendingCount(), 0u);
}

// A call made by one component on another belongs to the target: it runs even if the caller is gone.
TEST(CoreScheduler, CallScheduledOnAnotherObjectRunsThereAndOutlivesTheCaller) {
    Engine engine;
    Journal j;
    Rec& a = addRec(engine, j, "a");
    Rec& b = addRec(engine, j, "b");
    a.at(1, "onFrame", [&b](Rec& self) {
        b.callLater("Ping", 0.1f);
        self.cancelDelayedCall("Ping");  // the caller's own name: not the target's call
        self.engine().destroy(self.object());
    });
    for (int k = 0; k < 10; ++k) j.step(engine);
    EXPECT_EQ(callsOnly(j.all()), (Lines{"b:Ping"}));
    EXPECT_EQ(frameOf(j, "b:Ping"), 6);  // made at 0.02 s, due at 0.12 s
}

// What happens to a delayed call (1 s) and to a routine (resumes every frame) when their owner
// changes at frame 5, checked after 80 frames (1.6 s).
struct OwnerCase {
    const char* id;
    std::function<void(Rec&)> change;
    bool callRuns;
    int routineResumes;  // in 80 frames
};

void PrintTo(const OwnerCase& c, std::ostream* os) {
    *os << c.id;
}

class OwnerChange : public ::testing::TestWithParam<OwnerCase> {};

TEST_P(OwnerChange, DelayedCallsSurviveInactivityRoutinesDoNot) {
    const OwnerCase& c = GetParam();
    Engine engine;
    Journal j;
    Rec& driver = addRec(engine, j, "d");
    Rec& a = addRec(engine, j, "a");
    a.callLater("Ping", 1.0f);
    a.startRoutine(a.everyFrame());
    driver.at(5, "onFrame", [&](Rec&) { c.change(a); });
    for (int k = 0; k < 80; ++k) j.step(engine);
    EXPECT_EQ(frameOf(j, "a:Ping") > 0, c.callRuns);
    const Lines calls = callsOnly(j.all());
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "a:routine"), c.routineResumes);
    EXPECT_EQ(engine.scheduler().pendingCount(), 0u);
}

const OwnerCase kOwnerCases[] = {
    {"Untouched", [](Rec&) {}, true, 80},
    {"ObjectDeactivated", [](Rec& a) { a.object().setOn(false); }, true, 5},
    // Re-activating does not bring the stopped routine back.
    {"ObjectDeactivatedAndReactivated",
     [](Rec& a) {
         a.object().setOn(false);
         a.object().setOn(true);
     },
     true, 5},
    {"ParentDeactivated",
     [](Rec& a) {
         SceneObject& p = a.engine().createObject("p");
         a.object().setParent(&p);
         p.setOn(false);
     },
     true, 5},
    {"ComponentDisabled", [](Rec& a) { a.setEnabled(false); }, true, 80},
    {"ObjectDestroyed", [](Rec& a) { a.engine().destroy(a.object()); }, false, 5},
    {"ParentDestroyed",
     [](Rec& a) {
         SceneObject& p = a.engine().createObject("p");
         a.object().setParent(&p);
         a.engine().destroy(p);
     },
     false, 5},
    // The routine's code belongs to the removed component: it must never resume after it is freed.
    {"ComponentRemoved", [](Rec& a) { a.object().removeComponent(a); }, false, 5},
};

INSTANTIATE_TEST_SUITE_P(CoreScheduler, OwnerChange, ::testing::ValuesIn(kOwnerCases),
                         [](const auto& info) { return std::string(info.param.id); });

// A routine may hide its own object; it is stopped, and the frame goes on.
TEST(CoreRoutine, RoutineThatDeactivatesItsOwnObjectStopsCleanly) {
    Engine engine;
    Journal j;
    Rec& a = addRec(engine, j, "a");
    Rec& b = addRec(engine, j, "b");
    b.startRoutine(b.everyFrame());
    a.startRoutine([](Rec& self, Rec& other) -> kd::Routine {
        co_await kd::NextFrame{};
        self.journal->add("a:waited");
        other.object().setOn(false);  // stops another routine during the routine phase
        self.object().setOn(false);   // and this one
        self.journal->add("a:waited");
        co_await kd::NextFrame{};
        self.journal->add("a:routine");
    }(a, b));
    for (int k = 0; k < 3; ++k) j.step(engine);
    EXPECT_EQ(callsOnly(j.all()), (Lines{"b:routine", "a:waited", "a:waited"}));
    EXPECT_EQ(engine.scheduler().routineCount(), 0u);
}

TEST(CoreRoutine, RunsAtOnceToItsFirstWaitThenInTheRoutinePhase) {
    Engine engine;
    Journal j;
    Rec& a = addRec(engine, j, "a");
    a.startRoutine([](Rec& self) -> kd::Routine {
        self.journal->add("a:routine");
        co_await kd::NextFrame{};
        self.journal->add("a:routine");
    }(a));
    EXPECT_EQ(callsOnly(j.frames[0]), (Lines{"a:routine"}));
    j.step(engine);
    EXPECT_EQ(j.frames[1],
              (Lines{"a:onFirstFrame", "a:onPhysicsStep", "a:routine", "a:onFrame", "a:onAfterFrame"}));
    EXPECT_EQ(engine.scheduler().routineCount(), 0u);
}

// Started from a delayed call (the phase just before the routines), a routine still waits a frame.
TEST(CoreRoutine, StartedInADelayedCallWaitsForTheNextFrame) {
    Engine engine;
    Journal j;
    Rec& a = addRec(engine, j, "a");
    a.callLater("Ping", 0.0f);
    a.at(1, "Ping", [](Rec& self) { self.startRoutine(self.everyFrame()); });
    for (int k = 0; k < 3; ++k) j.step(engine);
    EXPECT_EQ(frameOf(j, "a:routine"), 2);
    EXPECT_EQ(callsOnly(j.all()), (Lines{"a:Ping", "a:routine", "a:routine"}));
}

TEST(CoreRoutine, PauseUntilResumesInTheFirstRoutinePhaseThatSeesTheCondition) {
    Engine engine;
    Journal j;
    Rec& a = addRec(engine, j, "a");
    bool open = false;
    int asked = 0;
    a.startRoutine([](Rec& self, bool& flag, int& count) -> kd::Routine {
        co_await kd::PauseUntil{[&] {
            ++count;
            return flag;
        }};
        self.journal->add("a:waited");
        co_await kd::Pause{0.1f};
        self.journal->add("a:routine");
    }(a, open, asked));
    a.at(3, "onFrame", [&open](Rec&) { open = true; });
    for (int k = 0; k < 12; ++k) j.step(engine);
    EXPECT_EQ(frameOf(j, "a:waited"), 4);
    EXPECT_EQ(frameOf(j, "a:routine"), 9);  // 0.1 s after frame 4
    EXPECT_EQ(asked, 4);                    // frames 1..4, never again once it passed
}

TEST(CoreRoutine, CannotStartOnAnInactiveObject) {
    Engine engine;
    Journal j;
    Rec& a = addRec(engine, j, "a");
    a.object().setOn(false);
    kd::log::Capture log;
    bool ran = false;
    a.startRoutine([](bool& r) -> kd::Routine {
        r = true;
        co_return;
    }(ran));
    EXPECT_FALSE(ran);
    EXPECT_TRUE(log.contains("A routine cannot start on the inactive object a"));
}

TEST(CoreScheduler, DelayedCallOfAnUnknownOperationIsLogged) {
    Engine engine;
    Journal j;
    Rec& a = addRec(engine, j, "a");
    a.callLater("Nope", 0.0f);
    kd::log::Capture log;
    j.step(engine);
    EXPECT_TRUE(log.contains("Delayed call of an unknown operation: Nope"));
    EXPECT_TRUE(log.lines().at(0).isError);
}

}  // namespace
