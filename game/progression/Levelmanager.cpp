/*
 * Replaces the object's local yaw with a random whole number of degrees, keeping pitch and roll.
 */
#include "game/progression/Levelmanager.h"

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"

void Levelmanager::awake() {
    const glm::vec3 e = object().transform().localEulerAngles();
    const int degrees = engine().random().range(0, 360);
    object().transform().setLocalEulerAngles({e.x, static_cast<float>(degrees), e.z});
}
