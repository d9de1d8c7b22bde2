#include "engine/physics/CylinderCollider.h"

#include <algorithm>

#include <glm/common.hpp>

#include "engine/physics/BulletMath.h"

namespace kd {

void CylinderCollider::setRadius(float r) {
    radius_ = r;
    shapeChanged();
}

void CylinderCollider::setHeight(float h) {
    height_ = h;
    shapeChanged();
}

std::unique_ptr<btCollisionShape> CylinderCollider::makeShape(const glm::vec3& scale) const {
    const glm::vec3 s = glm::abs(scale);
    const float r = std::max(std::abs(radius_) * std::max(s.x, s.z), 1e-3f);
    const float half = std::max(std::abs(height_) * s.y * 0.5f, 1e-3f);
    auto cylinder = std::make_unique<btCylinderShape>(btVector3(r, half, r));
    // Bullet keeps the margin inside a cylinder's extent; a thin one gets a thinner margin.
    if (half < 0.2f) cylinder->setMargin(half * 0.2f);
    return cylinder;
}

}  // namespace kd
