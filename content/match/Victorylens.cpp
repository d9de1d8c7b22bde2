#include "content/match/Victorylens.h"

#include <algorithm>

#include "engine/animation/Animator.h"
#include "engine/core/Engine.h"

void Victorylens::lateUpdate() {
    kd::Transform& lens = object().transform();
    const bool victory = Source && Source->enabled() && Source->currentStateName().rfind("Victory", 0) == 0;
    if (!victory || !Arm || !object().parent()) {
        elapsed_ = 0.0f;
        lens.setLocalPosition(glm::vec3(0.0f));
        lens.setLocalRotation(glm::quat(1, 0, 0, 0));
        return;
    }
    elapsed_ += engine().clock().deltaTime();
    const float t = std::clamp(elapsed_ / Seconds, 0.0f, 1.0f);
    const float eased = 1.0f - (1.0f - t) * (1.0f - t) * (1.0f - t);
    const kd::SceneObject* pivot = Arm->parent();
    if (!pivot) return;
    // From wherever the arm has swung to, close in on the winner the pivot stands on and keep the
    // winner's chest in the middle of the picture while the rig circles.
    const glm::vec3 arm = Arm->transform().position();
    const glm::vec3 winner = pivot->transform().position();
    const glm::vec3 out = arm - winner;
    const float far = glm::length(out);
    if (far < 1e-3f) return;
    const float near = std::min(far, Distance);
    const glm::vec3 at = winner + out * ((far + (near - far) * eased) / far);
    lens.setPosition(at);
    lens.setRotation(kd::math::lookRotation(winner + glm::vec3(0.0f, Aimheight, 0.0f) - at));
}
