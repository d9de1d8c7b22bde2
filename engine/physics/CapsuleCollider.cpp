/*
 * Turns a radius, a total height and an axis into one of Bullet's three capsule shapes; a setter
 * on a live collider has it rebuilt.
 */
#include "engine/physics/CapsuleCollider.h"

#include <algorithm>

#include "engine/physics/BulletMath.h"

namespace kd {

void CapsuleCollider::setRadius(float r) {
    radius_ = r;
    shapeChanged();
}

void CapsuleCollider::setHeight(float h) {
    height_ = h;
    shapeChanged();
}

void CapsuleCollider::setAxis(Axis a) {
    axis_ = a;
    shapeChanged();
}

std::unique_ptr<btCollisionShape> CapsuleCollider::makeShape(const glm::vec3& scale) const {
    // The radius scales with the larger of the two crosswise scales, the length with the lengthwise.
    const int along = axis_ == Axis::X ? 0 : axis_ == Axis::Y ? 1 : 2;
    const float lengthScale = scale[along];
    const float crossScale = std::max(scale[(along + 1) % 3], scale[(along + 2) % 3]);
    const float r = std::max(radius_ * crossScale, 1e-3f);
    // Bullet wants the length between the cap centres: height 2 and radius 0.5 at scale 1 give 1.
    // Height 0.6 would give -0.4, so it becomes 0 and the capsule a ball of diameter 1.
    const float straight = std::max(height_ * lengthScale - 2.0f * r, 0.0f);
    switch (axis_) {
        case Axis::X:
            return std::make_unique<btCapsuleShapeX>(r, straight);
        case Axis::Z:
            return std::make_unique<btCapsuleShapeZ>(r, straight);
        case Axis::Y:
            break;
    }
    return std::make_unique<btCapsuleShape>(r, straight);
}

}  // namespace kd
