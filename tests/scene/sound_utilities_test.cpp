// The scene utilities: hide a moment after showing (pending hides not pushed back), show a list
// once on creation, spin per frame about the object's own axes.
#include "tests/scene/sound_test_support.h"

#include <glm/gtc/quaternion.hpp>

#include "game/utilities/Disableit.h"
#include "game/utilities/Enableobjectscript.h"
#include "game/utilities/Rotatescript.h"

namespace soundtest {
namespace {

using Utilities = SoundScene;

TEST_F(Utilities, DisableitHidesItsObjectTheDelayAfterEachShow) {
    kd::SceneObject& flash = engine->createObject("Flash");
    auto& d = flash.attach<Disableit>();
    EXPECT_FLOAT_EQ(d.Timedelay, 0.15f);
    seconds(0.14, 0.01f);
    EXPECT_TRUE(flash.isOn());
    seconds(0.02, 0.01f);
    EXPECT_FALSE(flash.isOn()) << "hidden 0.15 s after it was shown";

    // Slow motion stretches the delay: it is scaled time.
    engine->clock().setGameSpeed(0.5f);
    flash.setOn(true);
    const float realAt = engine->clock().realTime();
    while (flash.isOn() && engine->clock().realTime() - realAt < 1.0f) frames(1, 0.01f);
    EXPECT_NEAR(engine->clock().realTime() - realAt, 0.3f, 0.015f);
    engine->clock().setGameSpeed(1.0f);

    // Shown, hidden by hand and shown again: the first hide still comes on time.
    flash.setOn(true);
    seconds(0.05, 0.01f);
    flash.setOn(false);
    seconds(0.05, 0.01f);
    flash.setOn(true);
    seconds(0.07, 0.01f);
    EXPECT_FALSE(flash.isOn()) << "the call of the first show, not pushed back";
}

TEST_F(Utilities, EnableobjectscriptShowsItsListOnceWhenCreated) {
    kd::SceneObject& a = engine->createObject("A");
    kd::SceneObject& b = engine->createObject("B");
    kd::SceneObject& gone = engine->createObject("Gone");
    a.setOn(false);
    b.setOn(false);
    kd::SceneObject& holder = engine->createObject("Holder");
    holder.setOn(false);
    auto& e = holder.attach<Enableobjectscript>();
    e.Allobjects = {&a, &gone, &b};
    engine->destroy(gone);
    frames(1);
    EXPECT_FALSE(a.isOn()) << "not before it is created";
    holder.setOn(true);
    EXPECT_TRUE(a.isOn());
    EXPECT_TRUE(b.isOn());
    a.setOn(false);
    holder.setOn(false);
    holder.setOn(true);
    EXPECT_FALSE(a.isOn()) << "once only";
}

TEST_F(Utilities, RotatescriptTurnsPerFrameAboutItsOwnAxes) {
    kd::SceneObject& still = engine->createObject("Still");
    still.transform().setAnglesInParent({10, 20, 30});
    const glm::quat before = still.transform().rotationInParent();
    still.attach<Rotatescript>();

    kd::SceneObject& spinner = engine->createObject("Spinner");
    spinner.transform().setAnglesInParent({90, 0, 0});  // lying on its back
    auto& r = spinner.attach<Rotatescript>();
    r.Zvalue = 10.0f;
    frames(3, 0.01f);
    frames(3, 0.1f);  // longer frames, the same step each
    EXPECT_EQ(still.transform().rotationInParent(), before);
    const glm::quat expected = kd::math::fromEuler({90, 0, 0}) * kd::math::fromEuler({0, 0, 60});
    EXPECT_GT(std::fabs(glm::dot(spinner.transform().rotationInParent(), expected)), 0.99999f)
        << "six frames of 10 degrees about its own z";
    // About its own z, not the world's: its own z axis is unchanged.
    const glm::vec3 ownZ = spinner.transform().rotation() * glm::vec3(0, 0, 1);
    const glm::vec3 startZ = kd::math::fromEuler({90, 0, 0}) * glm::vec3(0, 0, 1);
    EXPECT_NEAR(glm::length(ownZ - startZ), 0.0f, 1e-4f);
}

}  // namespace
}  // namespace soundtest
