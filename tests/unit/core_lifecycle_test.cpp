// Which hook runs in which phase and in what order, including objects and components that change in
// the middle of a frame. Every frame is stepped with 0.02 s, so each has exactly one physics step.
#include <gtest/gtest.h>

#include "engine/log/Log.h"
#include "tests/unit/core_test_support.h"

namespace {

using kd::Engine;
using kd::SceneObject;
using kdtest::addRec;
using kdtest::Journal;
using kdtest::Lines;
using kdtest::Rec;

// One scenario and its full expected journal. `build` makes the objects and schedules changes to
// happen inside later hooks; `frames` then lists each hook line in order. The test steps once per
// entry after the first, so the length of `frames` also decides how long the scenario runs.
struct LifecycleCase {
    const char* id;
    std::function<void(Engine&, Journal&)> build;
    std::vector<Lines> frames;  // [0] at creation, [k] during step k
};

// gtest finds this by argument-dependent lookup, so it must stay in the namespace of the type it
// prints. Without it a failing case would be shown as raw bytes.
void PrintTo(const LifecycleCase& c, std::ostream* os) {
    *os << c.id;
}

class Lifecycle : public ::testing::TestWithParam<LifecycleCase> {};

// Whole frames are compared for equality, so an extra, missing or misplaced hook fails the
// scenario, not just a wrong one.
TEST_P(Lifecycle, HooksRunInTheirPhasesAndOrder) {
    const LifecycleCase& c = GetParam();
    Engine engine;
    Journal j;
    c.build(engine, j);
    // Starts at 1 because entry 0 is already filled by the hooks that `build` sets off.
    for (std::size_t k = 1; k < c.frames.size(); ++k) j.step(engine);
    // Must stop the test on a mismatch: the loop below uses one index for both vectors.
    ASSERT_EQ(j.frames.size(), c.frames.size());
    for (std::size_t k = 0; k < c.frames.size(); ++k) EXPECT_EQ(j.frames[k], c.frames[k]) << "frame " << k;
}

const LifecycleCase kLifecycleCases[] = {
    {"ActiveObjectWakesAtCreationAndStartsBeforeItsFirstUpdate",
     [](Engine& e, Journal& j) { addRec(e, j, "a"); },
     {{"a:awake", "a:onEnable"},
      {"a:start", "a:fixedUpdate", "a:update", "a:lateUpdate"},
      {"a:fixedUpdate", "a:update", "a:lateUpdate"}}},

    {"InactiveObjectWakesWhenActivatedAndStartsTheFrameAfter",
     [](Engine& e, Journal& j) {
         Rec& a = addRec(e, j, "a");
         // The `false` makes b's object inactive, so b adds nothing to the creation frame.
         Rec& b = addRec(e, j, "b", false);
         // awake and onEnable run inside the setActive call, before a's lateUpdate. The start
         // phase of step 1 has already passed, so b gets neither update nor lateUpdate until step
         // 2 has started it.
         a.at(1, "update", [&b](Rec&) { b.object().setActive(true); });
     },
     {{"a:awake", "a:onEnable"},
      {"a:start", "a:fixedUpdate", "a:update", "b:awake", "b:onEnable", "a:lateUpdate"},
      {"b:start", "a:fixedUpdate", "b:fixedUpdate", "a:update", "b:update", "a:lateUpdate", "b:lateUpdate"}}},

    {"ChildOfAnInactiveParentWakesWithItsParent",
     [](Engine& e, Journal& j) {
         Rec& a = addRec(e, j, "a");
         Rec& p = addRec(e, j, "p", false);
         // c's own object is active, but its parent is not, so it gets no awake at creation.
         addRec(e, j, "c", true, &p.object());
         // One call on the parent wakes the parent first and then the child. Both start in step 2,
         // in the same order.
         a.at(1, "lateUpdate", [&p](Rec&) { p.object().setActive(true); });
     },
     {{"a:awake", "a:onEnable"},
      {"a:start", "a:fixedUpdate", "a:update", "a:lateUpdate", "p:awake", "p:onEnable", "c:awake",
       "c:onEnable"},
      {"p:start", "c:start", "a:fixedUpdate", "p:fixedUpdate", "c:fixedUpdate", "a:update", "p:update",
       "c:update", "a:lateUpdate", "p:lateUpdate", "c:lateUpdate"}}},

    {"DisabledComponentWakesButEnablesAndStartsOnlyOnceEnabled",
     [](Engine& e, Journal& j) {
         Rec& a = addRec(e, j, "a");
         // Here the object is active and only the component is disabled. That is enough for awake
         // at creation, while onEnable and start are held back.
         Rec& b = addRec(e, j, "b", true, nullptr, false);
         // Only onEnable is still owed at this point. start follows at the beginning of step 2.
         a.at(1, "update", [&b](Rec&) { b.setEnabled(true); });
     },
     {{"a:awake", "a:onEnable", "b:awake"},
      {"a:start", "a:fixedUpdate", "a:update", "b:onEnable", "a:lateUpdate"},
      {"b:start", "a:fixedUpdate", "b:fixedUpdate", "a:update", "b:update", "a:lateUpdate", "b:lateUpdate"}}},

    {"ReEnabledComponentGetsOnEnableAgainButNoSecondAwakeOrStart",
     [](Engine& e, Journal& j) {
         Rec& a = addRec(e, j, "a");
         Rec& b = addRec(e, j, "b");
         // b comes after a in the update pass, so it is out before its turn: step 1 shows its
         // fixedUpdate but no update or lateUpdate.
         a.at(1, "update", [&b](Rec&) { b.setEnabled(false); });
         // b has already had its start, so it need not wait a frame: its update and lateUpdate
         // follow in this same step. Only fixedUpdate is missed, since physics ran before the
         // updates.
         a.at(2, "update", [&b](Rec&) { b.setEnabled(true); });
     },
     {{"a:awake", "a:onEnable", "b:awake", "b:onEnable"},
      {"a:start", "b:start", "a:fixedUpdate", "b:fixedUpdate", "a:update", "b:onDisable", "a:lateUpdate"},
      {"a:fixedUpdate", "a:update", "b:onEnable", "b:update", "a:lateUpdate", "b:lateUpdate"}}},

    {"DisabledAfterItsUpdateGetsNoLateUpdate",
     [](Engine& e, Journal& j) {
         // Made before a on purpose, so that b's update is already done when a disables it. The
         // order of these two lines is what the scenario tests.
         Rec& b = addRec(e, j, "b");
         Rec& a = addRec(e, j, "a");
         a.at(1, "update", [&b](Rec&) { b.setEnabled(false); });
     },
     {{"b:awake", "b:onEnable", "a:awake", "a:onEnable"},
      {"b:start", "a:start", "b:fixedUpdate", "a:fixedUpdate", "b:update", "a:update", "b:onDisable",
       "a:lateUpdate"},
      {"a:fixedUpdate", "a:update", "a:lateUpdate"}}},

    {"DeactivatedParentSilencesItsChildrenAndReactivationSkipsAwake",
     [](Engine& e, Journal& j) {
         Rec& a = addRec(e, j, "a");
         Rec& p = addRec(e, j, "p");
         addRec(e, j, "c", true, &p.object());
         // onDisable reaches the parent and then the child during this call, so neither gets the
         // update that was still to come in step 1.
         a.at(1, "update", [&p](Rec&) { p.object().setActive(false); });
         // The physics and update phases of step 2 are over by now, so p and c show only onEnable
         // and lateUpdate there. Step 3 is their first full frame again.
         a.at(2, "lateUpdate", [&p](Rec&) { p.object().setActive(true); });
     },
     {{"a:awake", "a:onEnable", "p:awake", "p:onEnable", "c:awake", "c:onEnable"},
      {"a:start", "p:start", "c:start", "a:fixedUpdate", "p:fixedUpdate", "c:fixedUpdate", "a:update",
       "p:onDisable", "c:onDisable", "a:lateUpdate"},
      // Re-enabled during the after-frame pass, before their turn in it: they take part at once.
      {"a:fixedUpdate", "a:update", "a:lateUpdate", "p:onEnable", "c:onEnable", "p:lateUpdate",
       "c:lateUpdate"},
      {"a:fixedUpdate", "p:fixedUpdate", "c:fixedUpdate", "a:update", "p:update", "c:update", "a:lateUpdate",
       "p:lateUpdate", "c:lateUpdate"}}},

    {"DeactivatedBeforeItsFirstFrameStartsOnlyOnceActiveAgain",
     [](Engine& e, Journal& j) {
         Rec& a = addRec(e, j, "a");
         Rec& b = addRec(e, j, "b");
         // awake and onEnable have already run inside addRec, so onDisable lands in the creation
         // frame too. The start still owed is kept, not dropped.
         b.object().setActive(false);
         // The start phase of step 2 has passed, so b gets onEnable now and its start in step 3.
         a.at(2, "update", [&b](Rec&) { b.object().setActive(true); });
     },
     {{"a:awake", "a:onEnable", "b:awake", "b:onEnable", "b:onDisable"},
      {"a:start", "a:fixedUpdate", "a:update", "a:lateUpdate"},
      {"a:fixedUpdate", "a:update", "b:onEnable", "a:lateUpdate"},
      {"b:start", "a:fixedUpdate", "b:fixedUpdate", "a:update", "b:update", "a:lateUpdate", "b:lateUpdate"}}},

    {"CreatedInUpdateWakesAtOnceAndRunsFromTheNextFrame",
     [](Engine& e, Journal& j) {
         Rec& a = addRec(e, j, "a");
         // The new object misses the rest of step 1, lateUpdate included, because it has not
         // started. One made earlier in the frame, from a delayed call, does start and update in
         // that frame, as OneFrameRunsEveryPhaseInOrder shows.
         a.at(1, "update", [](Rec& self) { addRec(self.engine(), *self.journal, "n"); });
     },
     {{"a:awake", "a:onEnable"},
      {"a:start", "a:fixedUpdate", "a:update", "n:awake", "n:onEnable", "a:lateUpdate"},
      {"n:start", "a:fixedUpdate", "n:fixedUpdate", "a:update", "n:update", "a:lateUpdate", "n:lateUpdate"}}},

    {"ComponentAddedInUpdateToALaterObjectWaitsForItsStart",
     [](Engine& e, Journal& j) {
         Rec& a = addRec(e, j, "a");
         Rec& b = addRec(e, j, "b");
         // b's turn in the update pass is still to come, so the pass meets b2 right after b was
         // given it. b updates and b2 is passed over, because a component gets no update before
         // its start.
         a.at(1, "update", [&b](Rec& self) { b.object().addComponent<Rec>("b2", *self.journal); });
     },
     {{"a:awake", "a:onEnable", "b:awake", "b:onEnable"},
      {"a:start", "b:start", "a:fixedUpdate", "b:fixedUpdate", "a:update", "b2:awake", "b2:onEnable",
       "b:update", "a:lateUpdate", "b:lateUpdate"},
      {"b2:start", "a:fixedUpdate", "b:fixedUpdate", "b2:fixedUpdate", "a:update", "b:update", "b2:update",
       "a:lateUpdate", "b:lateUpdate", "b2:lateUpdate"}}},

    {"DestroyedInUpdateRunsToTheEndOfTheFrameAndGoesWithItsChildren",
     [](Engine& e, Journal& j) {
         Rec& a = addRec(e, j, "a");
         Rec& b = addRec(e, j, "b");
         addRec(e, j, "bc", true, &b.object());
         // The call only marks b: b and its child bc still get update and lateUpdate in step 1. At
         // the end of the frame the parent's hooks come before the child's, and each component
         // gets onDisable directly followed by onDestroy.
         a.at(1, "update", [&b](Rec& self) { self.engine().destroy(b.object()); });
     },
     {{"a:awake", "a:onEnable", "b:awake", "b:onEnable", "bc:awake", "bc:onEnable"},
      {"a:start", "b:start", "bc:start", "a:fixedUpdate", "b:fixedUpdate", "bc:fixedUpdate", "a:update",
       "b:update", "bc:update", "a:lateUpdate", "b:lateUpdate", "bc:lateUpdate", "b:onDisable", "b:onDestroy",
       "bc:onDisable", "bc:onDestroy"},
      {"a:fixedUpdate", "a:update", "a:lateUpdate"}}},

    {"DestroyedWhileNeverActiveGetsNoHooks",
     [](Engine& e, Journal& j) {
         Rec& a = addRec(e, j, "a");
         Rec& n = addRec(e, j, "n", false);
         // n never had awake or onEnable, so it gets no onDisable or onDestroy either: teardown
         // hooks are sent only to components that woke.
         a.at(1, "update", [&n](Rec& self) { self.engine().destroy(n.object()); });
     },
     {{"a:awake", "a:onEnable"},
      {"a:start", "a:fixedUpdate", "a:update", "a:lateUpdate"},
      {"a:fixedUpdate", "a:update", "a:lateUpdate"}}},

    {"RemovedComponentStopsAtOnceAndIsFreedAtTheEndOfTheFrame",
     [](Engine& e, Journal& j) {
         Rec& a = addRec(e, j, "a");
         Rec& r1 = addRec(e, j, "r1");
         // A second component on the same object, to show that removing r1 leaves its neighbour
         // running.
         r1.object().addComponent<Rec>("r2", j);
         // r1 loses its update and lateUpdate from here on, but its onDisable waits for the end of
         // the frame, next to onDestroy. This differs from setEnabled(false), where onDisable runs
         // inside the call.
         a.at(1, "update", [&r1](Rec&) { r1.object().removeComponent(r1); });
     },
     {{"a:awake", "a:onEnable", "r1:awake", "r1:onEnable", "r2:awake", "r2:onEnable"},
      {"a:start", "r1:start", "r2:start", "a:fixedUpdate", "r1:fixedUpdate", "r2:fixedUpdate", "a:update",
       "r2:update", "a:lateUpdate", "r2:lateUpdate", "r1:onDisable", "r1:onDestroy"},
      {"a:fixedUpdate", "r2:fixedUpdate", "a:update", "r2:update", "a:lateUpdate", "r2:lateUpdate"}}},

    {"RemovedBeforeItsFirstFrameNeverStarts",
     [](Engine& e, Journal& j) {
         Rec& a = addRec(e, j, "a");
         Rec& r = addRec(e, j, "r");
         // Nothing is freed outside a step, so onDisable and onDestroy appear at the end of step 1
         // and not in the creation frame. start is skipped although r had been awake and enabled.
         r.object().removeComponent(r);
         (void)a;
     },
     {{"a:awake", "a:onEnable", "r:awake", "r:onEnable"},
      {"a:start", "a:fixedUpdate", "a:update", "a:lateUpdate", "r:onDisable", "r:onDestroy"},
      {"a:fixedUpdate", "a:update", "a:lateUpdate"}}},

    // An earlier object destroyed from a later one's onDestroy still gets its own hooks.
    {"DestroyedFromAnotherOnDestroyStillGetsItsHooks",
     [](Engine& e, Journal& j) {
         // x must be made before y. Otherwise a single pass over the objects in creation order
         // would still meet x after y and the scenario would prove nothing.
         Rec& x = addRec(e, j, "x");
         Rec& a = addRec(e, j, "a");
         Rec& y = addRec(e, j, "y");
         // Runs while the end of step 1 is already tearing y down. x must still be handled in that
         // same frame, so its onDisable and onDestroy are expected right after y's.
         y.at(1, "onDestroy", [&x](Rec& self) { self.engine().destroy(x.object()); });
         a.at(1, "update", [&y](Rec& self) { self.engine().destroy(y.object()); });
     },
     {{"x:awake", "x:onEnable", "a:awake", "a:onEnable", "y:awake", "y:onEnable"},
      {"x:start", "a:start", "y:start", "x:fixedUpdate", "a:fixedUpdate", "y:fixedUpdate", "x:update",
       "a:update", "y:update", "x:lateUpdate", "a:lateUpdate", "y:lateUpdate", "y:onDisable", "y:onDestroy",
       "x:onDisable", "x:onDestroy"},
      {"a:fixedUpdate", "a:update", "a:lateUpdate"}}},

    // Children never outlive their parent, even one given to it after the destroy call.
    {"ChildMadeUnderAParentBeingDestroyedGoesWithIt",
     [](Engine& e, Journal& j) {
         Rec& a = addRec(e, j, "a");
         Rec& p = addRec(e, j, "p");
         a.at(1, "update", [&p](Rec& self) {
             self.engine().destroy(p.object());
             // n wakes at once although its parent is already marked. It never starts, because it
             // is freed with p at the end of this frame, after p's own hooks.
             addRec(self.engine(), *self.journal, "n", true, &p.object());
         });
     },
     {{"a:awake", "a:onEnable", "p:awake", "p:onEnable"},
      {"a:start", "p:start", "a:fixedUpdate", "p:fixedUpdate", "a:update", "n:awake", "n:onEnable",
       "p:update", "a:lateUpdate", "p:lateUpdate", "p:onDisable", "p:onDestroy", "n:onDisable",
       "n:onDestroy"},
      {"a:fixedUpdate", "a:update", "a:lateUpdate"}}},
};

// The id becomes part of the test name, so ids must be unique and hold only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(CoreLifecycle, Lifecycle, ::testing::ValuesIn(kLifecycleCases),
                         [](const auto& info) { return std::string(info.param.id); });

// The destroyed object reads as present until the end of its frame, then it is gone from the engine.
TEST(CoreLifecycle, DestroyedObjectIsFreedAtTheEndOfTheFrame) {
    Engine engine;
    Journal j;
    Rec& a = addRec(engine, j, "a");
    Rec& b = addRec(engine, j, "b");
    addRec(engine, j, "bc", true, &b.object());
    // Outlives the object it points to: it tests true while b exists and false once b is freed,
    // which a plain pointer could not tell.
    kd::Ref<SceneObject> bRef(b.object());
    bool seenDuringFrame = false;
    a.at(1, "update", [&](Rec& self) { self.engine().destroy(b.object()); });
    // lateUpdate comes after the update that destroyed b, within the same frame. The reference
    // still holds, b reports itself destroyed, and its child can still be found by name.
    a.at(1, "lateUpdate", [&](Rec& self) {
        seenDuringFrame = bRef && bRef->destroyed() && self.engine().find("bc") != nullptr;
    });
    j.step(engine);
    EXPECT_TRUE(seenDuringFrame);
    EXPECT_FALSE(bRef);
    // Only a is left: b took its child bc along.
    EXPECT_EQ(engine.objectCount(), 1u);
    EXPECT_EQ(engine.find("bc"), nullptr);
}

// A component's destructor releases what it owns and may look at its object while doing so: the
// object and its components not yet freed are whole then, and its parent is whole or absent.
struct Lookout : kd::ComponentOf<Lookout> {
    // Points to a vector owned by the test. Setting it to null silences the destructor.
    std::vector<std::string>* seen = nullptr;
    std::string name;
    Lookout(std::vector<std::string>& s, std::string n) : seen(&s), name(std::move(n)) {}
    // Reads the owning object, so this holds only while a component is destroyed before its object
    // is.
    ~Lookout() override {
        if (!seen) return;
        std::string line = name + " sees " + object().name();
        // The component being destroyed no longer counts itself. With two lookouts freed last to
        // first, "second" sees 1 and "first" sees 0.
        line += " with " + std::to_string(object().getComponents<Lookout>().size()) + " lookouts";
        // The parent may already be freed, in which case this is null and the line ends after the
        // lookout count.
        if (SceneObject* p = object().parent())
            line += " under " + p->name() + " of " + std::to_string(p->children().size());
        seen->push_back(line);
    }
};

// One way for an object to go. `seen` holds the destructors' lines in the order they run, which
// makes it a check of the freeing order as well.
struct TeardownCase {
    const char* id;
    std::function<void(Engine&, SceneObject& parent, SceneObject& child, Lookout& second)> act;
    std::vector<std::string> seen;
};

void PrintTo(const TeardownCase& c, std::ostream* os) {
    *os << c.id;
}

class Teardown : public ::testing::TestWithParam<TeardownCase> {};

TEST_P(Teardown, DestructorsSeeAWholeObject) {
    // Declared outside the block below because the destructors write to it while the engine shuts
    // down.
    std::vector<std::string> seen;
    {
        // Destroyed at the end of this block. Lookouts still alive then report at that point,
        // which is all the EngineShutDown case relies on.
        Engine engine;
        SceneObject& parent = engine.createObject("parent");
        SceneObject& child = engine.createObject("child", &parent);
        // Brings the parent to two children. "under parent of 2" then shows that the child is
        // still attached while its components are destroyed.
        engine.createObject("sibling", &parent);
        child.addComponent<Lookout>(seen, "first");
        Lookout& second = child.addComponent<Lookout>(seen, "second");
        GetParam().act(engine, parent, child, second);
    }
    EXPECT_EQ(seen, GetParam().seen);
}

INSTANTIATE_TEST_SUITE_P(
    CoreLifecycle, Teardown,
    ::testing::Values(TeardownCase{"ComponentRemoved",
                                   [](Engine& e, SceneObject&, SceneObject& child, Lookout& second) {
                                       child.removeComponent(second);
                                       // Removal alone frees nothing; the destructor runs at the
                                       // end of this step.
                                       e.step(0.02f);
                                       // Guards the index below. Inside a lambda a failed
                                       // assertion leaves only the lambda, and the test goes on.
                                       ASSERT_EQ(child.components().size(), 1u);
                                       // Silences "first", which would otherwise add a line of its
                                       // own when the engine shuts down. The cast holds because
                                       // only Lookouts were added to this object.
                                       static_cast<Lookout&>(*child.components()[0]).seen = nullptr;
                                   },
                                   {"second sees child with 1 lookouts under parent of 2"}},
                      TeardownCase{"ObjectDestroyed",
                                   [](Engine& e, SceneObject&, SceneObject& child, Lookout&) {
                                       e.destroy(child);
                                       e.step(0.02f);
                                   },
                                   {"second sees child with 1 lookouts under parent of 2",
                                    "first sees child with 0 lookouts under parent of 2"}},
                      // The parent, made first, is freed first: its children then see none.
                      TeardownCase{"ParentDestroyed",
                                   [](Engine& e, SceneObject& parent, SceneObject&, Lookout&) {
                                       e.destroy(parent);
                                       e.step(0.02f);
                                   },
                                   {"second sees child with 1 lookouts", "first sees child with 0 lookouts"}},
                      TeardownCase{
                          "EngineShutDown",
                          [](Engine&, SceneObject&, SceneObject&, Lookout&) {},
                          {"second sees child with 1 lookouts", "first sees child with 0 lookouts"}}),
    [](const auto& info) { return std::string(info.param.id); });

// A loop in the tree would hang every walk up the parents; it is refused with a line.
TEST(CoreLifecycle, ObjectCannotBePutUnderItsOwnDescendant) {
    Engine engine;
    SceneObject& root = engine.createObject("root");
    SceneObject& mid = engine.createObject("mid", &root);
    SceneObject& leaf = engine.createObject("leaf", &mid);
    // Must exist before the refused call, since it sees only lines logged while it is alive.
    kd::log::Capture log;
    root.setParent(&leaf);
    EXPECT_EQ(root.parent(), nullptr);
    EXPECT_EQ(leaf.parent(), &mid);
    EXPECT_TRUE(leaf.activeInTree());
    EXPECT_TRUE(log.contains("An object cannot be put under its own child: root"));
    // Takes leaf along, so root is no longer above it.
    mid.setParent(nullptr);
    root.setParent(&leaf);  // no longer a descendant: allowed
    EXPECT_EQ(root.parent(), &leaf);
}

// The whole frame: physics steps (components, then the world, per step), delayed calls, routines,
// start of components made meanwhile, updates, animation, after-frame updates, tweens, end of frame.
TEST(CoreFrameOrder, OneFrameRunsEveryPhaseInOrder) {
    Engine engine;
    Journal j;
    // Writes its "sub:" lines to the same journal, so component and subsystem phases can be
    // checked against each other.
    engine.addSubsystem<kdtest::RecSubsystem>(j);
    Rec& a = addRec(engine, j, "a");
    // A delay of zero still waits for the delayed-call phase of the next step, after physics.
    a.callLater("Ping", 0.0f);
    a.startRoutine(a.everyFrame());
    // Delayed calls come before the start phase, so n starts and updates in this very frame. It
    // gets no fixedUpdate, because the physics steps are over.
    a.at(1, "Ping", [](Rec& self) { addRec(self.engine(), *self.journal, "n"); });
    // n still gets its own lateUpdate, and the tweens run before it is torn down.
    a.at(1, "lateUpdate", [](Rec& self) { self.engine().destroy(*self.engine().find("n")); });
    // Opens the journal entry for step 1 by hand, because the engine is stepped directly with a
    // length other than 0.02 s.
    j.frames.emplace_back();
    engine.step(0.04f);  // two physics steps
    EXPECT_EQ(j.frames[0], (Lines{"a:awake", "a:onEnable"}));
    EXPECT_EQ(j.frames[1], (Lines{"a:start", "a:fixedUpdate", "sub:physicsStep", "a:fixedUpdate",
                                  "sub:physicsStep", "a:Ping", "n:awake", "n:onEnable", "a:routine",
                                  "n:start", "a:update", "n:update", "sub:animate", "a:lateUpdate",
                                  "n:lateUpdate", "sub:tweens", "n:onDisable", "n:onDestroy"}));
}

// Physics steps: a fixed 0.02 s of scaled time each; a long frame is cut to a bounded number.
struct StepCase {
    const char* id;
    // Real seconds per frame, before the time scale is applied.
    float dt;
    float timeScale;
    int frames;
    // Total over all frames, not per frame.
    int expectedSteps;
};

void PrintTo(const StepCase& c, std::ostream* os) {
    *os << c.id;
}

class PhysicsSteps : public ::testing::TestWithParam<StepCase> {};

struct FixedCounter : kd::ComponentOf<FixedCounter> {
    int fixed = 0;
    void fixedUpdate() override { ++fixed; }
};

// The subsystem and the component are counted separately: each physics step must reach both
// exactly once.
TEST_P(PhysicsSteps, CountFollowsScaledTime) {
    const StepCase& c = GetParam();
    Engine engine;
    Journal j;
    auto& sub = engine.addSubsystem<kdtest::RecSubsystem>(j);
    auto& counter = engine.createObject("c").addComponent<FixedCounter>();
    engine.clock().setTimeScale(c.timeScale);
    for (int i = 0; i < c.frames; ++i) engine.step(c.dt);
    EXPECT_EQ(static_cast<int>(sub.physicsDts.size()), c.expectedSteps);
    EXPECT_EQ(counter.fixed, c.expectedSteps);
    // The time scale changes how many steps run, never how long one is.
    for (float dt : sub.physicsDts) EXPECT_FLOAT_EQ(dt, kd::Clock::kFixedStep);
}

// Expected steps are dt * timeScale * frames / 0.02. QuarterSpeed gains 0.005 s per frame, so one
// step every four frames and 25 in 100. The cut cases would otherwise need 250 and 200 steps in a
// single frame.
INSTANTIATE_TEST_SUITE_P(
    CoreClock, PhysicsSteps,
    ::testing::Values(StepCase{"OnePerFrameAt50Hz", 0.02f, 1.0f, 50, 50},
                      StepCase{"EveryOtherFrameAt100Hz", 0.01f, 1.0f, 100, 50},
                      StepCase{"HalfSpeedHalvesTheSteps", 0.02f, 0.5f, 100, 50},
                      StepCase{"QuarterSpeed", 0.02f, 0.25f, 100, 25},
                      StepCase{"DoubleSpeedTwoPerFrame", 0.02f, 2.0f, 50, 100},
                      StepCase{"StoppedTimeNoSteps", 0.02f, 0.0f, 50, 0},
                      StepCase{"LongFrameIsCut", 5.0f, 1.0f, 1, kd::Clock::kMaxFixedStepsPerFrame},
                      StepCase{"LongFastFrameIsCut", 1.0f, 4.0f, 1, kd::Clock::kMaxFixedStepsPerFrame}),
    [](const auto& info) { return std::string(info.param.id); });

TEST(CoreClock, ScaledAndRealTimeAndNoBurstAfterALongFrame) {
    Engine engine;
    Journal j;
    auto& sub = engine.addSubsystem<kdtest::RecSubsystem>(j);
    engine.clock().setTimeScale(0.5f);
    // 0.1 s at half speed is 0.05 s of scaled time: two steps of 0.02 s, with 0.01 s left over.
    engine.step(0.1f);
    EXPECT_FLOAT_EQ(engine.clock().deltaTime(), 0.05f);
    EXPECT_FLOAT_EQ(engine.clock().unscaledDeltaTime(), 0.1f);
    EXPECT_FLOAT_EQ(engine.clock().time(), 0.05f);
    EXPECT_FLOAT_EQ(engine.clock().realTime(), 0.1f);
    EXPECT_EQ(sub.physicsDts.size(), 2u);

    engine.clock().setTimeScale(1.0f);
    engine.step(10.0f);  // a stall: bounded work, and the backlog is not carried over
    EXPECT_LE(engine.clock().deltaTime(), kd::Clock::kMaxFrameSeconds);
    // Leaves only the steps of the next frame to count.
    sub.physicsDts.clear();
    engine.step(0.02f);
    // The frame brings one step of its own, and time left over from before may complete a second.
    // More would mean that the stall's backlog was being worked off.
    EXPECT_LE(sub.physicsDts.size(), 2u);
    EXPECT_GE(sub.physicsDts.size(), 1u);
}

}  // namespace
