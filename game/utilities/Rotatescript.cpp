/*
 * Multiplies a fixed turn onto the object's rotation after each frame; all zeros skips the write.
 */
#include "game/utilities/Rotatescript.h"

#include "engine/core/SceneObject.h"

void Rotatescript::onAfterFrame() {
    if (Xvalue == 0.0f && Yvalue == 0.0f && Zvalue == 0.0f) return;
    kd::Transform& t = object().transform();
    t.setRotationInParent(t.rotationInParent() * kd::math::fromEuler(glm::vec3(Xvalue, Yvalue, Zvalue)));
}
