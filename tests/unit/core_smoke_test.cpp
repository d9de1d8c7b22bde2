/*
 * Steps an engine three times and checks that a component on one of its objects was updated once
 * per step.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"

namespace {

struct Counter : kd::ComponentOf<Counter> {
    int updates = 0;
    void update() override { ++updates; }
};

TEST(EngineSmoke, UpdatesRunEveryFrame) {
    kd::Engine engine;
    auto& obj = engine.createObject("a");
    auto& c = obj.addComponent<Counter>();
    for (int i = 0; i < 3; ++i) engine.step(1.0f / 60.0f);
    EXPECT_EQ(c.updates, 3);
}

}  // namespace
