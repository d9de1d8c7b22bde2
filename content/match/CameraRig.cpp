#include "content/match/CameraRig.h"

#include <memory>

#include "content/match/Camerashake.h"
#include "content/match/Kickview.h"
#include "content/match/Victorylens.h"
#include "engine/animation/AnimationGraph.h"
#include "engine/animation/Animator.h"
#include "engine/core/Engine.h"
#include "engine/render/Camera.h"

namespace kd::content {

namespace {

// Over the shoulder of the side whose turn it is: the director swings the arm between depth ±7.5
// and yaw 120 / 60 and keeps this height, side offset and pitch; at this placement the arm looks at
// the pivot (the fighters' midpoint) from about 16 units.
constexpr float kArmSide = -9.0f;
constexpr float kArmHeight = 5.0f;
constexpr float kArmPitch = 11.0f;
// Slides the view so the kicker stands in the near third.
constexpr float kDollySide = 0.8f;

AnimationGraphPtr cameraController() {
    static const AnimationGraphPtr shared = [] {
        auto g = std::make_shared<AnimationGraph>();
        for (const char* t : {"Shake1", "Shake2", "Shake3", "Victory"}) g->addTrigger(t);
        const int still = g->addState("Still", nullptr);
        // The victory states only mark the victory; the lens script (Victorylens) moves the view.
        auto fly = std::make_shared<AnimationClip>();
        fly->name = "Victoryflyin";
        fly->length = 3.0f;
        auto hold = std::make_shared<AnimationClip>();
        hold->name = "Victoryhold";
        hold->length = 1.0f;
        hold->loop = true;
        const int flyIn = g->addState("Victory", fly);
        const int held = g->addState("Victoryhold", hold);
        g->addTransition(still, flyIn, {{ConditionMode::TriggerSet, "Victory", 0}}).fadeSeconds = 0.0f;
        auto& settle = g->addTransition(flyIn, held);
        settle.waitsForEnd = true;
        settle.fadeSeconds = 0.0f;
        g->defaultState = still;
        return g;
    }();
    return shared;
}

}  // namespace

CameraRig buildFightCameraRig(Engine& e) {
    CameraRig rig;
    rig.pivot = &e.createObject("Camerapoint");
    rig.arm = &e.createObject("Maincameraobj", rig.pivot);
    rig.arm->transform().setPositionInParent({kArmSide, kArmHeight, 7.5f});
    rig.arm->transform().setAnglesInParent({kArmPitch, 120.0f, 0.0f});
    rig.dolly = &e.createObject("Camera", rig.arm);
    rig.dolly->transform().setPositionInParent({kDollySide, 0.0f, 0.0f});
    rig.animator = &rig.dolly->attach<Animator>(cameraController());
    rig.animator->setClipMovesRoot(false);
    SceneObject& lens = e.createObject("Lens", rig.dolly);
    rig.lens = &lens.attach<Victorylens>();
    rig.lens->Arm = *rig.arm;
    SceneObject& side = e.createObject("Kickview", &lens);
    rig.kickview = &side.attach<Kickview>();
    SceneObject& shake = e.createObject("Shake", &side);
    rig.camera = &shake.attach<Camera>();
    rig.camera->fieldOfView = 60.0f;
    // Upright, the two fighters fill the width instead of a strip across a tall picture.
    rig.camera->uprightKeepsWidthOf = 0.8f;
    rig.camera->taggedMain = true;
    rig.shake = &shake.attach<Camerashake>();
    rig.shake->Source = *rig.animator;
    return rig;
}

}  // namespace kd::content
