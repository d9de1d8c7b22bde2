/*
 * Keeps a sphere's radius unscaled; scale enters only when the shape is made.
 */
#pragma once
// A sphere.
#include "engine/physics/Collider.h"

namespace kd {

class SphereCollider : public ComponentOf<SphereCollider, Collider> {
public:
    SphereCollider() = default;
    explicit SphereCollider(float radius, const glm::vec3& center = glm::vec3(0.0f)) : radius_(radius) {
        setCenter(center);
    }

    float radius() const { return radius_; }
    void setRadius(float r);

    // The caller owns the returned shape, which does not follow later radius changes.
    std::unique_ptr<btCollisionShape> makeShape(const glm::vec3& scale) const override;

private:
    float radius_ = 0.5f;
};

}  // namespace kd
