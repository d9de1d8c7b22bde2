/*
 * Multiplies a fixed Euler step onto the right of the local rotation, which makes the turn follow
 * the object's own axes; an all-zero step leaves the transform untouched.
 */
#include "game/utilities/Rotatescript.h"

#include "engine/core/SceneObject.h"

void Rotatescript::lateUpdate() {
    if (Xvalue == 0.0f && Yvalue == 0.0f && Zvalue == 0.0f) return;
    kd::Transform& t = object().transform();
    t.setLocalRotation(t.localRotation() * kd::math::fromEuler(glm::vec3(Xvalue, Yvalue, Zvalue)));
}
