// Background animators: writing the pose every few frames, and not at all when nobody looks.
#include <gtest/gtest.h>

#include "engine/animation/AnimationSystem.h"
#include "engine/animation/Animator.h"
#include "engine/core/Engine.h"

namespace {

// Checks how often the animator writes bones against how fast its clip runs. The clip turns Spine
// about y from 0 to 90 degrees in one looping second, so the yaw read from the bone shows when a
// pose was written, while stateTime() shows the clip's own progress. Each Rig owns a fresh engine,
// whose animation system is told whether anyone is looking.
kd::AnimationGraphPtr swaying() {
    auto clip = std::make_shared<kd::AnimationClip>();
    clip->length = 1.0f;
    clip->loop = true;
    clip->rotationKey("Spine", 0.0f, {0, 0, 0}, kd::Ease::Linear);
    clip->rotationKey("Spine", 1.0f, {0, 90, 0}, kd::Ease::Linear);
    auto g = std::make_shared<kd::AnimationGraph>();
    g->addState("Sway", clip);
    return g;
}

struct Rig {
    explicit Rig(bool viewed) {
        engine.addSubsystem<kd::AnimationSystem>(engine).setViewed(viewed);
        kd::SceneObject& root = engine.createObject("Fan");
        spine = &engine.createObject("Spine", &root);
        animator = &root.attach<kd::Animator>(swaying());
    }
    float yaw() const { return spine->transform().anglesInParent().y; }
    kd::Engine engine;
    kd::SceneObject* spine = nullptr;
    kd::Animator* animator = nullptr;
};

}  // namespace

TEST(AnimatorPoseRate, EveryThirdFrameWritesThePoseAndTheClipKeepsItsPace) {
    Rig r(true);
    r.animator->setPoseEvery(3);
    int writes = 0;
    float last = r.yaw();
    for (int i = 0; i < 30; ++i) {
        r.engine.step(0.01f);
        if (r.yaw() != last) ++writes;
        last = r.yaw();
    }
    // Thirty frames at one write in three give ten. Each write shows up as a change because the
    // yaw grows by 0.9 degrees per 0.01 s frame and does not wrap within 0.3 s.
    EXPECT_EQ(writes, 10);
    // The clip ran 0.3 s whichever frames wrote: the pose is never more than two frames behind.
    EXPECT_NEAR(r.yaw(), 27.0f, 0.9f * 2 + 0.01f);
}

TEST(AnimatorPoseRate, CosmeticPosesAreLeftAloneWhenNobodyLooks) {
    for (bool viewed : {true, false}) {
        Rig r(viewed);
        r.animator->setCosmetic(true);
        r.engine.step(0.25f);
        r.engine.step(0.1f);
        EXPECT_EQ(r.yaw() > 1.0f, viewed) << (viewed ? "viewed" : "not viewed");
        EXPECT_GT(r.animator->stateTime(), 0.3) << "the clip plays either way";
    }
}
