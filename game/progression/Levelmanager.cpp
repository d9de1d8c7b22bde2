/*
 * Turns its object once, at creation, to a random whole-degree y angle, keeping the x and z
 * angles.
 */
#include "game/progression/Levelmanager.h"

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"

void Levelmanager::onCreated() {
    const glm::vec3 e = object().transform().anglesInParent();
    const int degrees = engine().random().range(0, 360);
    object().transform().setAnglesInParent({e.x, static_cast<float>(degrees), e.z});
}
