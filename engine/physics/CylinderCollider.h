#pragma once
// An upright cylinder (along the object's y): flat top and bottom, so a floor or a raised ring can
// be one collider whose top is exactly where its picture's top is.
#include "engine/physics/Collider.h"

namespace kd {

class CylinderCollider : public ComponentOf<CylinderCollider, Collider> {
public:
    CylinderCollider() = default;
    CylinderCollider(float radius, float height, const glm::vec3& center = glm::vec3(0.0f))
        : radius_(radius), height_(height) {
        setCenter(center);
    }

    float radius() const { return radius_; }
    void setRadius(float r);
    float height() const { return height_; }
    void setHeight(float h);

    std::unique_ptr<btCollisionShape> makeShape(const glm::vec3& scale) const override;

private:
    float radius_ = 0.5f;
    float height_ = 1.0f;
};

}  // namespace kd
