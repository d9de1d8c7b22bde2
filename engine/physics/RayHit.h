#pragma once
// What a ray cast found: the nearest enabled collider along the ray.
#include <glm/vec3.hpp>

#include "engine/core/Ref.h"

namespace kd {

class SceneObject;
class Collider;
class RigidBody;

struct RayHit {
    glm::vec3 point{0.0f};
    glm::vec3 normal{0.0f};  // unit length, facing the ray
    float distance = 0.0f;   // from the ray's origin to `point`
    Ref<SceneObject> object;
    Ref<Collider> collider;
    Ref<RigidBody> rigidBody;  // absent for a static collider
};

}  // namespace kd
