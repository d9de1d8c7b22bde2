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

// One row of the table: a scene to build and the hook lines it must produce. The length of frames
// also sets how long the case runs, so three entries mean creation plus two steps.
struct LifecycleCase {
    const char* id;
    std::function<void(Engine&, Journal&)> build;
    std::vector<Lines> frames;  // [0] at creation, [k] during step k
};

// gtest finds this overload by argument lookup and prints the id when a case fails, in place of
// the raw bytes of the struct.
void PrintTo(const LifecycleCase& c, std::ostream* os) {
    *os << c.id;
}

class Lifecycle : public ::testing::TestWithParam<LifecycleCase> {};

// Builds the scene, steps it and compares the journal frame by frame, so a line in the wrong frame
// fails just as a line in the wrong order does.
TEST_P(Lifecycle, HooksRunInTheirPhasesAndOrder) {
    const LifecycleCase& c = GetParam();
    Engine engine;
    Journal j;
    c.build(engine, j);
    // Starts at 1 because entry 0 is filled by creation, without a step. The size check after the
    // loop must stop the test on a mismatch, since the comparison then indexes both lists by the
    // same k.
    for (std::size_t k = 1; k < c.frames.size(); ++k) j.step(engine);
    ASSERT_EQ(j.frames.size(), c.frames.size());
    for (std::size_t k = 0; k < c.frames.size(); ++k) EXPECT_EQ(j.frames[k], c.frames[k]) << "frame " << k;
}

// In each row, at(k, hook, action) runs the action when that component reaches the hook in frame
// k. The hook's own line comes first and whatever the action causes follows it, so "a:onFrame",
// "b:onCreated" means b was created from inside a's onFrame.
const LifecycleCase kLifecycleCases[] = {
    {"ActiveObjectIsCreatedAtOnceAndGetsOnFirstFrameBeforeOnFrame",
     [](Engine& e, Journal& j) { addRec(e, j, "a"); },
     {{"a:onCreated", "a:onEnabled"},
      {"a:onFirstFrame", "a:onPhysicsStep", "a:onFrame", "a:onAfterFrame"},
      {"a:onPhysicsStep", "a:onFrame", "a:onAfterFrame"}}},

    {"InactiveObjectIsCreatedWhenSwitchedOnAndStartsTheFrameAfter",
     [](Engine& e, Journal& j) {
         // Being off, b writes nothing at creation. Switched on in frame 1, it gets onCreated and
         // onEnabled on the spot, but neither onFrame nor onAfterFrame in that frame: those wait
         // until its onFirstFrame has run in frame 2.
         Rec& a = addRec(e, j, "a");
         Rec& b = addRec(e, j, "b", false);
         a.at(1, "onFrame", [&b](Rec&) { b.object().setOn(true); });
     },
     {{"a:onCreated", "a:onEnabled"},
      {"a:onFirstFrame", "a:onPhysicsStep", "a:onFrame", "b:onCreated", "b:onEnabled", "a:onAfterFrame"},
      {"b:onFirstFrame", "a:onPhysicsStep", "b:onPhysicsStep", "a:onFrame", "b:onFrame", "a:onAfterFrame",
       "b:onAfterFrame"}}},

    {"ChildOfAnInactiveParentIsCreatedWithItsParent",
     [](Engine& e, Journal& j) {
         // Here c is switched on itself, yet stays silent because its parent is off. Switching p
         // on wakes both within the same call, the parent's hooks before the child's.
         Rec& a = addRec(e, j, "a");
         Rec& p = addRec(e, j, "p", false);
         addRec(e, j, "c", true, &p.object());
         a.at(1, "onAfterFrame", [&p](Rec&) { p.object().setOn(true); });
     },
     {{"a:onCreated", "a:onEnabled"},
      {"a:onFirstFrame", "a:onPhysicsStep", "a:onFrame", "a:onAfterFrame", "p:onCreated", "p:onEnabled",
       "c:onCreated", "c:onEnabled"},
      {"p:onFirstFrame", "c:onFirstFrame", "a:onPhysicsStep", "p:onPhysicsStep", "c:onPhysicsStep",
       "a:onFrame", "p:onFrame", "c:onFrame", "a:onAfterFrame", "p:onAfterFrame", "c:onAfterFrame"}}},

    {"DisabledComponentIsCreatedButEnabledAndStartedOnlyOnceEnabled",
     [](Engine& e, Journal& j) {
         // The last argument makes b a disabled component on an active object. The active object
         // is enough for onCreated at creation, while onEnabled waits for setEnabled(true) and
         // onFirstFrame for the frame after that.
         Rec& a = addRec(e, j, "a");
         Rec& b = addRec(e, j, "b", true, nullptr, false);
         a.at(1, "onFrame", [&b](Rec&) { b.setEnabled(true); });
     },
     {{"a:onCreated", "a:onEnabled", "b:onCreated"},
      {"a:onFirstFrame", "a:onPhysicsStep", "a:onFrame", "b:onEnabled", "a:onAfterFrame"},
      {"b:onFirstFrame", "a:onPhysicsStep", "b:onPhysicsStep", "a:onFrame", "b:onFrame", "a:onAfterFrame",
       "b:onAfterFrame"}}},

    {"ReEnabledComponentGetsOnEnabledAgainButNoSecondOnCreatedOrOnFirstFrame",
     [](Engine& e, Journal& j) {
         // Because a was made first, its onFrame runs before b's turn. Disabling b there costs it
         // the onFrame of frame 1. Enabling it there in frame 2 gives it the onFrame of that same
         // frame, as it has already had its first frame, but the physics step of frame 2 has gone
         // by without it.
         Rec& a = addRec(e, j, "a");
         Rec& b = addRec(e, j, "b");
         a.at(1, "onFrame", [&b](Rec&) { b.setEnabled(false); });
         a.at(2, "onFrame", [&b](Rec&) { b.setEnabled(true); });
     },
     {{"a:onCreated", "a:onEnabled", "b:onCreated", "b:onEnabled"},
      {"a:onFirstFrame", "b:onFirstFrame", "a:onPhysicsStep", "b:onPhysicsStep", "a:onFrame", "b:onDisabled",
       "a:onAfterFrame"},
      {"a:onPhysicsStep", "a:onFrame", "b:onEnabled", "b:onFrame", "a:onAfterFrame", "b:onAfterFrame"}}},

    {"DisabledAfterItsOnFrameGetsNoOnAfterFrame",
     [](Engine& e, Journal& j) {
         // The order of creation matters: b comes first, so its onFrame has already run when a
         // disables it. What is left to show is that the later after-frame pass skips it.
         Rec& b = addRec(e, j, "b");
         Rec& a = addRec(e, j, "a");
         a.at(1, "onFrame", [&b](Rec&) { b.setEnabled(false); });
     },
     {{"b:onCreated", "b:onEnabled", "a:onCreated", "a:onEnabled"},
      {"b:onFirstFrame", "a:onFirstFrame", "b:onPhysicsStep", "a:onPhysicsStep", "b:onFrame", "a:onFrame",
       "b:onDisabled", "a:onAfterFrame"},
      {"a:onPhysicsStep", "a:onFrame", "a:onAfterFrame"}}},

    {"DeactivatedParentSilencesItsChildrenAndReactivationSkipsOnCreated",
     [](Engine& e, Journal& j) {
         // Switching p off reaches c too, parent first. Both come back in frame 2 with onEnabled
         // alone, as their onCreated and onFirstFrame ran earlier and are not repeated.
         Rec& a = addRec(e, j, "a");
         Rec& p = addRec(e, j, "p");
         addRec(e, j, "c", true, &p.object());
         a.at(1, "onFrame", [&p](Rec&) { p.object().setOn(false); });
         a.at(2, "onAfterFrame", [&p](Rec&) { p.object().setOn(true); });
     },
     {{"a:onCreated", "a:onEnabled", "p:onCreated", "p:onEnabled", "c:onCreated", "c:onEnabled"},
      {"a:onFirstFrame", "p:onFirstFrame", "c:onFirstFrame", "a:onPhysicsStep", "p:onPhysicsStep",
       "c:onPhysicsStep", "a:onFrame", "p:onDisabled", "c:onDisabled", "a:onAfterFrame"},
      // Re-enabled during the after-frame pass, before their turn in it: they take part at once.
      {"a:onPhysicsStep", "a:onFrame", "a:onAfterFrame", "p:onEnabled", "c:onEnabled", "p:onAfterFrame",
       "c:onAfterFrame"},
      {"a:onPhysicsStep", "p:onPhysicsStep", "c:onPhysicsStep", "a:onFrame", "p:onFrame", "c:onFrame",
       "a:onAfterFrame", "p:onAfterFrame", "c:onAfterFrame"}}},

    {"DeactivatedBeforeItsFirstFrameStartsOnlyOnceActiveAgain",
     [](Engine& e, Journal& j) {
         // Switched off before any step, b has been created and enabled but not started. Its
         // return in frame 2 therefore brings onEnabled and no onFrame, unlike a component that
         // had started before. Its onFirstFrame opens frame 3.
         Rec& a = addRec(e, j, "a");
         Rec& b = addRec(e, j, "b");
         b.object().setOn(false);
         a.at(2, "onFrame", [&b](Rec&) { b.object().setOn(true); });
     },
     {{"a:onCreated", "a:onEnabled", "b:onCreated", "b:onEnabled", "b:onDisabled"},
      {"a:onFirstFrame", "a:onPhysicsStep", "a:onFrame", "a:onAfterFrame"},
      {"a:onPhysicsStep", "a:onFrame", "b:onEnabled", "a:onAfterFrame"},
      {"b:onFirstFrame", "a:onPhysicsStep", "b:onPhysicsStep", "a:onFrame", "b:onFrame", "a:onAfterFrame",
       "b:onAfterFrame"}}},

    {"MadeInOnFrameIsCreatedAtOnceAndRunsFromTheNextFrame",
     [](Engine& e, Journal& j) {
         // The new object is complete as soon as addRec returns, with onCreated and onEnabled
         // written, but the onFrame and onAfterFrame passes of frame 1 leave it out because it has
         // not had its first frame.
         Rec& a = addRec(e, j, "a");
         a.at(1, "onFrame", [](Rec& self) { addRec(self.engine(), *self.journal, "n"); });
     },
     {{"a:onCreated", "a:onEnabled"},
      {"a:onFirstFrame", "a:onPhysicsStep", "a:onFrame", "n:onCreated", "n:onEnabled", "a:onAfterFrame"},
      {"n:onFirstFrame", "a:onPhysicsStep", "n:onPhysicsStep", "a:onFrame", "n:onFrame", "a:onAfterFrame",
       "n:onAfterFrame"}}},

    {"ComponentAddedInOnFrameToALaterObjectWaitsForItsFirstFrame",
     [](Engine& e, Journal& j) {
         // When b2 is attached, b's turn in the onFrame pass is still to come. The pass then
         // reaches b and runs its first component while b2 is skipped, so having a started object
         // does not start a new component.
         Rec& a = addRec(e, j, "a");
         Rec& b = addRec(e, j, "b");
         a.at(1, "onFrame", [&b](Rec& self) { b.object().attach<Rec>("b2", *self.journal); });
     },
     {{"a:onCreated", "a:onEnabled", "b:onCreated", "b:onEnabled"},
      {"a:onFirstFrame", "b:onFirstFrame", "a:onPhysicsStep", "b:onPhysicsStep", "a:onFrame", "b2:onCreated",
       "b2:onEnabled", "b:onFrame", "a:onAfterFrame", "b:onAfterFrame"},
      {"b2:onFirstFrame", "a:onPhysicsStep", "b:onPhysicsStep", "b2:onPhysicsStep", "a:onFrame", "b:onFrame",
       "b2:onFrame", "a:onAfterFrame", "b:onAfterFrame", "b2:onAfterFrame"}}},

    {"DestroyedInOnFrameRunsToTheEndOfTheFrameAndGoesWithItsChildren",
     [](Engine& e, Journal& j) {
         // A destroy call only marks the object: b and bc still take their turns in onFrame and
         // onAfterFrame. At the end of the frame each gets onDisabled and then onDestroyed, with
         // the parent's pair before the child's.
         Rec& a = addRec(e, j, "a");
         Rec& b = addRec(e, j, "b");
         addRec(e, j, "bc", true, &b.object());
         a.at(1, "onFrame", [&b](Rec& self) { self.engine().destroy(b.object()); });
     },
     {{"a:onCreated", "a:onEnabled", "b:onCreated", "b:onEnabled", "bc:onCreated", "bc:onEnabled"},
      {"a:onFirstFrame", "b:onFirstFrame", "bc:onFirstFrame", "a:onPhysicsStep", "b:onPhysicsStep",
       "bc:onPhysicsStep", "a:onFrame", "b:onFrame", "bc:onFrame", "a:onAfterFrame", "b:onAfterFrame",
       "bc:onAfterFrame", "b:onDisabled", "b:onDestroyed", "bc:onDisabled", "bc:onDestroyed"},
      {"a:onPhysicsStep", "a:onFrame", "a:onAfterFrame"}}},

    {"DestroyedWhileNeverActiveGetsNoHooks",
     [](Engine& e, Journal& j) {
         // Teardown hooks mirror the setup hooks: n never got onCreated or onEnabled, so it gets
         // no onDisabled or onDestroyed either.
         Rec& a = addRec(e, j, "a");
         Rec& n = addRec(e, j, "n", false);
         a.at(1, "onFrame", [&n](Rec& self) { self.engine().destroy(n.object()); });
     },
     {{"a:onCreated", "a:onEnabled"},
      {"a:onFirstFrame", "a:onPhysicsStep", "a:onFrame", "a:onAfterFrame"},
      {"a:onPhysicsStep", "a:onFrame", "a:onAfterFrame"}}},

    {"RemovedComponentStopsAtOnceAndIsFreedAtTheEndOfTheFrame",
     [](Engine& e, Journal& j) {
         // Removing a component differs from destroying an object. r1 loses its onFrame in the
         // very frame of the call, yet its onDisabled and onDestroyed still wait for the end of
         // that frame. Its sibling r2 on the same object carries on undisturbed.
         Rec& a = addRec(e, j, "a");
         Rec& r1 = addRec(e, j, "r1");
         r1.object().attach<Rec>("r2", j);
         a.at(1, "onFrame", [&r1](Rec&) { r1.object().removeComponent(r1); });
     },
     {{"a:onCreated", "a:onEnabled", "r1:onCreated", "r1:onEnabled", "r2:onCreated", "r2:onEnabled"},
      {"a:onFirstFrame", "r1:onFirstFrame", "r2:onFirstFrame", "a:onPhysicsStep", "r1:onPhysicsStep",
       "r2:onPhysicsStep", "a:onFrame", "r2:onFrame", "a:onAfterFrame", "r2:onAfterFrame", "r1:onDisabled",
       "r1:onDestroyed"},
      {"a:onPhysicsStep", "r2:onPhysicsStep", "a:onFrame", "r2:onFrame", "a:onAfterFrame",
       "r2:onAfterFrame"}}},

    {"RemovedBeforeItsFirstFrameNeverStarts",
     [](Engine& e, Journal& j) {
         // The removal comes before any step, so r has been created and enabled but not started.
         // It skips onFirstFrame and still gets its closing pair at the end of frame 1, matching
         // the pair it had at creation.
         Rec& a = addRec(e, j, "a");
         Rec& r = addRec(e, j, "r");
         r.object().removeComponent(r);
         (void)a;
     },
     {{"a:onCreated", "a:onEnabled", "r:onCreated", "r:onEnabled"},
      {"a:onFirstFrame", "a:onPhysicsStep", "a:onFrame", "a:onAfterFrame", "r:onDisabled", "r:onDestroyed"},
      {"a:onPhysicsStep", "a:onFrame", "a:onAfterFrame"}}},

    // An earlier object destroyed from a later one's onDestroyed still gets its own hooks.
    {"DestroyedFromAnotherOnDestroyedStillGetsItsHooks",
     [](Engine& e, Journal& j) {
         // The order x, a, y puts x ahead of y. When y's onDestroyed marks x, a single walk from
         // front to back would already be past it, and x would be missed or left for a later
         // frame. The expected lines have x finished in the same frame.
         Rec& x = addRec(e, j, "x");
         Rec& a = addRec(e, j, "a");
         Rec& y = addRec(e, j, "y");
         y.at(1, "onDestroyed", [&x](Rec& self) { self.engine().destroy(x.object()); });
         a.at(1, "onFrame", [&y](Rec& self) { self.engine().destroy(y.object()); });
     },
     {{"x:onCreated", "x:onEnabled", "a:onCreated", "a:onEnabled", "y:onCreated", "y:onEnabled"},
      {"x:onFirstFrame", "a:onFirstFrame", "y:onFirstFrame", "x:onPhysicsStep", "a:onPhysicsStep",
       "y:onPhysicsStep", "x:onFrame", "a:onFrame", "y:onFrame", "x:onAfterFrame", "a:onAfterFrame",
       "y:onAfterFrame", "y:onDisabled", "y:onDestroyed", "x:onDisabled", "x:onDestroyed"},
      {"a:onPhysicsStep", "a:onFrame", "a:onAfterFrame"}}},

    // Children never outlive their parent, even one given to it after the destroy call.
    {"ChildMadeUnderAParentBeingDestroyedGoesWithIt",
     [](Engine& e, Journal& j) {
         // The child n is made after p was marked. It is still created and enabled at once, has no
         // onFrame because it is new, and leaves right after its parent at the end of the frame.
         Rec& a = addRec(e, j, "a");
         Rec& p = addRec(e, j, "p");
         a.at(1, "onFrame", [&p](Rec& self) {
             self.engine().destroy(p.object());
             addRec(self.engine(), *self.journal, "n", true, &p.object());
         });
     },
     {{"a:onCreated", "a:onEnabled", "p:onCreated", "p:onEnabled"},
      {"a:onFirstFrame", "p:onFirstFrame", "a:onPhysicsStep", "p:onPhysicsStep", "a:onFrame", "n:onCreated",
       "n:onEnabled", "p:onFrame", "a:onAfterFrame", "p:onAfterFrame", "p:onDisabled", "p:onDestroyed",
       "n:onDisabled", "n:onDestroyed"},
      {"a:onPhysicsStep", "a:onFrame", "a:onAfterFrame"}}},
};

// The id becomes part of the test's name, so ids must be unique and made of letters, digits or
// underscores, as gtest requires.
INSTANTIATE_TEST_SUITE_P(CoreLifecycle, Lifecycle, ::testing::ValuesIn(kLifecycleCases),
                         [](const auto& info) { return std::string(info.param.id); });

// The destroyed object reads as present until the end of its frame, then it is gone from the engine.
TEST(CoreLifecycle, DestroyedObjectIsFreedAtTheEndOfTheFrame) {
    // Looks at one destroy call from both sides of the frame's end: the flag is taken inside
    // onAfterFrame, after the call in onFrame, and the other checks are made once the step has
    // returned.
    Engine engine;
    Journal j;
    Rec& a = addRec(engine, j, "a");
    Rec& b = addRec(engine, j, "b");
    addRec(engine, j, "bc", true, &b.object());
    kd::Ref<SceneObject> bRef(b.object());
    bool seenDuringFrame = false;
    a.at(1, "onFrame", [&](Rec& self) { self.engine().destroy(b.object()); });
    a.at(1, "onAfterFrame", [&](Rec& self) {
        // The reference is tested before it is followed, since following an absent one stops the
        // program. Finding "bc" by name shows that the child of a destroyed object is also still
        // in the engine.
        seenDuringFrame = bRef && bRef->destroyed() && self.engine().find("bc") != nullptr;
    });
    j.step(engine);
    EXPECT_TRUE(seenDuringFrame);
    EXPECT_FALSE(bRef);
    // Of a, b and bc only a is left, so the child was freed along with b.
    EXPECT_EQ(engine.objectCount(), 1u);
    EXPECT_EQ(engine.find("bc"), nullptr);
}

// A component's destructor releases what it owns and may look at its object while doing so: the
// object and its components not yet freed are whole then, and its parent is whole or absent.
struct Lookout : kd::ComponentOf<Lookout> {
    // Null means stay silent: the destructor then writes nothing. A test uses this to quiet a
    // component that it leaves alive.
    std::vector<std::string>* seen = nullptr;
    std::string name;
    Lookout(std::vector<std::string>& s, std::string n) : seen(&s), name(std::move(n)) {}
    // Writes down what can be reached from inside the destructor. The count leaves out the
    // component being freed: with first and second on one object, second goes first and reports 1,
    // then first reports 0.
    ~Lookout() override {
        if (!seen) return;
        std::string line = name + " sees " + object().name();
        line += " with " + std::to_string(object().findComponents<Lookout>().size()) + " lookouts";
        // The parent may already have been freed, in which case this reads as null and the line
        // ends after the count.
        if (SceneObject* p = object().parent())
            line += " under " + p->name() + " of " + std::to_string(p->children().size());
        seen->push_back(line);
    }
};

// One way for a component to meet its end, with the lines the destructors must write, in order. An
// act that does nothing leaves the freeing to the engine's own destructor.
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
    // Must outlive the engine, because the destructors write to it while the engine is going down.
    // The inner block ends the engine's life before the lines are compared.
    std::vector<std::string> seen;
    {
        Engine engine;
        SceneObject& parent = engine.createObject("parent");
        SceneObject& child = engine.createObject("child", &parent);
        // Without a second child the parent would count 1. The expected "of 2" shows that the
        // child is still listed under its parent while its components are being freed.
        engine.createObject("sibling", &parent);
        child.attach<Lookout>(seen, "first");
        Lookout& second = child.attach<Lookout>(seen, "second");
        GetParam().act(engine, parent, child, second);
    }
    EXPECT_EQ(seen, GetParam().seen);
}

INSTANTIATE_TEST_SUITE_P(
    CoreLifecycle, Teardown,
    ::testing::Values(TeardownCase{"ComponentRemoved",
                                   [](Engine& e, SceneObject&, SceneObject& child, Lookout& second) {
                                       // The component is freed by the step, not by this call. One
                                       // line is expected, with first still counted as the single
                                       // remaining lookout.
                                       child.removeComponent(second);
                                       e.step(0.02f);
                                       ASSERT_EQ(child.components().size(), 1u);
                                       // Silences first, which would otherwise add its own line
                                       // when the engine shuts down. The size check above guards
                                       // both the index and the cast: one component is left and it
                                       // has to be first.
                                       static_cast<Lookout&>(*child.components()[0]).seen = nullptr;
                                   },
                                   {"second sees child with 1 lookouts under parent of 2"}},
                      TeardownCase{"ObjectDestroyed",
                                   [](Engine& e, SceneObject&, SceneObject& child, Lookout&) {
                                       // Both components are freed while the object and its parent
                                       // are whole, the one attached last going first.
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
    // The chain is root, mid, leaf. Putting root under leaf would close it into a ring, so the
    // call has to leave both ends as they were.
    Engine engine;
    SceneObject& root = engine.createObject("root");
    SceneObject& mid = engine.createObject("mid", &root);
    SceneObject& leaf = engine.createObject("leaf", &mid);
    // Must exist before the refused call, since the line it looks for is written during that call.
    kd::log::Capture log;
    root.setParent(&leaf);
    EXPECT_EQ(root.parent(), nullptr);
    EXPECT_EQ(leaf.parent(), &mid);
    EXPECT_TRUE(leaf.activeInTree());
    EXPECT_TRUE(log.contains("An object cannot be put under its own child: root"));
    // Cutting mid loose leaves root alone and leaf under mid. The same request now gives the chain
    // mid, leaf, root, which has no ring.
    mid.setParent(nullptr);
    root.setParent(&leaf);  // no longer a descendant: allowed
    EXPECT_EQ(root.parent(), &leaf);
}

// The whole frame: physics steps (components, then the world, per step), delayed calls, routines,
// start of components made meanwhile, updates, animation, after-frame updates, tweens, end of frame.
TEST(CoreFrameOrder, OneFrameRunsEveryPhaseInOrder) {
    Engine engine;
    Journal j;
    engine.addSubsystem<kdtest::RecSubsystem>(j);
    Rec& a = addRec(engine, j, "a");
    // A delay of zero falls due in the very next step, in the delayed-call phase after physics.
    a.callLater("Ping", 0.0f);
    a.startRoutine(a.everyFrame());
    // Made in the delayed-call phase, n is in time for the second start pass, which follows the
    // routines. It therefore gets onFirstFrame and onFrame in this same frame, where an object
    // made during onFrame would wait for the next.
    a.at(1, "Ping", [](Rec& self) { addRec(self.engine(), *self.journal, "n"); });
    a.at(1, "onAfterFrame", [](Rec& self) { self.engine().destroy(*self.engine().find("n")); });
    // The step below goes straight to the engine because it needs 0.04 s, so the journal's entry
    // for this frame has to be opened by hand. Without it frames[1] would not exist.
    j.frames.emplace_back();
    engine.step(0.04f);  // two physics steps
    EXPECT_EQ(j.frames[0], (Lines{"a:onCreated", "a:onEnabled"}));
    EXPECT_EQ(j.frames[1], (Lines{"a:onFirstFrame", "a:onPhysicsStep", "sub:physicsStep", "a:onPhysicsStep",
                                  "sub:physicsStep", "a:Ping", "n:onCreated", "n:onEnabled", "a:routine",
                                  "n:onFirstFrame", "a:onFrame", "n:onFrame", "sub:animate", "a:onAfterFrame",
                                  "n:onAfterFrame", "sub:tweens", "n:onDisabled", "n:onDestroyed"}));
}

// Physics steps: a fixed 0.02 s of scaled time each; a long frame is cut to a bounded number.
struct StepCase {
    // The expected count is frames * dt * gameSpeed / 0.02 unless the cap cuts it. QuarterSpeed
    // gives 100 * 0.02 * 0.25 / 0.02 = 25.
    const char* id;
    float dt;
    float gameSpeed;
    int frames;
    int expectedSteps;
};

void PrintTo(const StepCase& c, std::ostream* os) {
    *os << c.id;
}

class PhysicsSteps : public ::testing::TestWithParam<StepCase> {};

// Counts steps as a component sees them, next to the subsystem's own list. The two must agree, or
// one side would have been stepped without the other.
struct FixedCounter : kd::ComponentOf<FixedCounter> {
    int fixed = 0;
    void onPhysicsStep() override { ++fixed; }
};

TEST_P(PhysicsSteps, CountFollowsScaledTime) {
    const StepCase& c = GetParam();
    Engine engine;
    Journal j;
    auto& sub = engine.addSubsystem<kdtest::RecSubsystem>(j);
    auto& counter = engine.createObject("c").attach<FixedCounter>();
    // Has to be set before the first step, as the expected count assumes one speed for the whole
    // run.
    engine.clock().setGameSpeed(c.gameSpeed);
    for (int i = 0; i < c.frames; ++i) engine.step(c.dt);
    EXPECT_EQ(static_cast<int>(sub.physicsDts.size()), c.expectedSteps);
    EXPECT_EQ(counter.fixed, c.expectedSteps);
    // Slow motion makes for fewer steps, not shorter ones: the length handed to the subsystem
    // stays the same at any game speed.
    for (float dt : sub.physicsDts) EXPECT_FLOAT_EQ(dt, kd::Clock::kFixedStep);
}

// At 100 Hz a frame holds half a step, so the remainder has to be carried over for 100 frames to
// give 50 steps. Uncut, the two long frames would ask for 5 / 0.02 = 250 and 1 * 4 / 0.02 = 200
// steps.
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
    // At half speed the 0.1 s step counts as 0.05 s of game time, while real time keeps the full
    // 0.1 s. Since 0.05 / 0.02 = 2.5, two physics steps run and half a step is left over.
    engine.clock().setGameSpeed(0.5f);
    engine.step(0.1f);
    EXPECT_FLOAT_EQ(engine.clock().frameSeconds(), 0.05f);
    EXPECT_FLOAT_EQ(engine.clock().unscaledFrameSeconds(), 0.1f);
    EXPECT_FLOAT_EQ(engine.clock().time(), 0.05f);
    EXPECT_FLOAT_EQ(engine.clock().realTime(), 0.1f);
    EXPECT_EQ(sub.physicsDts.size(), 2u);

    engine.clock().setGameSpeed(1.0f);
    engine.step(10.0f);  // a stall: bounded work, and the backlog is not carried over
    EXPECT_LE(engine.clock().frameSeconds(), kd::Clock::kMaxFrameSeconds);
    // Drops the steps of the stall, so that the checks below count the next frame alone.
    sub.physicsDts.clear();
    engine.step(0.02f);
    // A backlog carried over from the stall would show here as a burst. The bounds accept the one
    // step this frame is due and one more for a remainder.
    EXPECT_LE(sub.physicsDts.size(), 2u);
    EXPECT_GE(sub.physicsDts.size(), 1u);
}

}  // namespace
