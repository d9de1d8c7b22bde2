#pragma once
// A capsule: a cylinder with hemispherical caps, `height` long in all along its axis.
#include "engine/physics/Collider.h"

namespace kd {

class CapsuleCollider : public ComponentOf<CapsuleCollider, Collider> {
public:
    enum class Axis { X, Y, Z };

    CapsuleCollider() = default;
    CapsuleCollider(float radius, float height, const glm::vec3& center = glm::vec3(0.0f)) {
        radius_ = radius;
        height_ = height;
        setCenter(center);
    }

    float radius() const { return radius_; }
    void setRadius(float r);
    // Total length, caps included; never shorter than the two caps.
    float height() const { return height_; }
    void setHeight(float h);
    Axis axis() const { return axis_; }
    void setAxis(Axis a);

    std::unique_ptr<btCollisionShape> makeShape(const glm::vec3& scale) const override;

private:
    float radius_ = 0.5f;
    float height_ = 2.0f;
    Axis axis_ = Axis::Y;
};

}  // namespace kd
