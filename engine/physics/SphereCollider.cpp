/*
 * Builds the Bullet sphere from the radius and the scale passed in.
 */
#include "engine/physics/SphereCollider.h"

#include <algorithm>

#include "engine/physics/BulletMath.h"

namespace kd {

void SphereCollider::setRadius(float r) {
    radius_ = r;
    shapeChanged();
}

std::unique_ptr<btCollisionShape> SphereCollider::makeShape(const glm::vec3& scale) const {
    // Radius 0.5 at scale (1, 3, 2) gives 1.5; the floor keeps a zero scale from giving a zero
    // radius.
    return std::make_unique<btSphereShape>(std::max(radius_ * std::max({scale.x, scale.y, scale.z}), 1e-3f));
}

}  // namespace kd
