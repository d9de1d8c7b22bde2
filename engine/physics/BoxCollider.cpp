#include "engine/physics/BoxCollider.h"

#include <algorithm>

#include <glm/common.hpp>

#include "engine/physics/BulletMath.h"

namespace kd {

void BoxCollider::setSize(const glm::vec3& s) {
    size_ = s;
    shapeChanged();
}

std::unique_ptr<btCollisionShape> BoxCollider::makeShape(const glm::vec3& scale) const {
    const glm::vec3 half = glm::max(glm::abs(size_) * scale * 0.5f, glm::vec3(1e-3f));
    auto box = std::make_unique<btBoxShape>(bt::toBt(half));
    // Bullet rounds a box's edges by its margin; a small box gets a smaller one.
    const float smallest = std::min({half.x, half.y, half.z});
    if (smallest < 0.2f) box->setMargin(smallest * 0.2f);
    return box;
}

}  // namespace kd
