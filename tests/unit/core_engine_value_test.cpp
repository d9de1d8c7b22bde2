// The game's static values live in the running engine: each engine starts from the declared value,
// whatever an engine before it (or beside it) wrote.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/EngineValue.h"

namespace {
// Shared by all the tests below without any reset between them, because each engine starts again
// from -1 and "start".
kd::EngineValue<int> counter{-1};
kd::EngineValue<std::string> label{"start"};
}  // namespace

TEST(EngineValue, EveryEngineStartsFromTheDeclaredValue) {
    {
        kd::Engine first;
        EXPECT_EQ(counter, -1);
        counter = 4;
        ++counter;
        label = "changed";
        EXPECT_EQ(counter, 5);
        EXPECT_EQ(label, std::string("changed"));
    }
    kd::Engine second;
    EXPECT_EQ(counter, -1) << "nothing the first engine wrote reaches the next";
    EXPECT_EQ(label, std::string("start"));
}

TEST(EngineValue, AnEngineMadeBeforeTheOldOneIsGoneKeepsItsOwn) {
    auto old = std::make_unique<kd::Engine>();
    counter = 7;
    // The new engine becomes the current one while the old still exists, so destroying the old one
    // afterwards must not disturb it: the counter then reads -1, not 7.
    auto next = std::make_unique<kd::Engine>();  // as `engine = make_unique<Engine>()` does
    old.reset();
    EXPECT_EQ(counter, -1);
    counter = 2;
    next->step(1.0f / 60.0f);
    EXPECT_EQ(counter, 2);
}

TEST(EngineValue, EachEngineStepsWithItsOwnValues) {
    kd::Engine a;
    counter = 1;
    kd::Engine b;
    counter = 2;
    // Stepping an engine makes its values the current ones, and they stay so after the step: the
    // counter reads a's 1 although b wrote 2 last.
    a.step(1.0f / 60.0f);
    EXPECT_EQ(counter, 1);
    b.step(1.0f / 60.0f);
    EXPECT_EQ(counter, 2);
}

namespace {
// Trackable is what lets the reference notice that its target was destroyed.
struct Registered : kd::Trackable {};
kd::EngineRef<Registered> registered;
}  // namespace

TEST(EngineRef, ASingletonBelongsToTheEngineThatRegisteredItAndReadsAbsentOnceItIsGone) {
    auto first = std::make_unique<kd::Engine>();
    Registered one;
    registered = &one;
    EXPECT_EQ(registered.get(), &one);
    {
        kd::Engine second;
        EXPECT_FALSE(registered) << "a second engine sees no singleton of the first";
        Registered two;
        registered = &two;
        EXPECT_EQ(registered.get(), &two);
    }
    // The second engine is gone by now; this step makes the first one current again before its
    // singleton is read.
    first->step(1.0f / 60.0f);
    EXPECT_EQ(registered.get(), &one) << "the first engine kept its own";
    {
        Registered gone;
        registered = &gone;
    }
    EXPECT_EQ(registered, nullptr) << "a destroyed target reads as absent";
}
