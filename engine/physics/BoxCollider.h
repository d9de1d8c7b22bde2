#pragma once
// A box, `size` being its full extent along the object's x, y and z.
#include "engine/physics/Collider.h"

namespace kd {

class BoxCollider : public ComponentOf<BoxCollider, Collider> {
public:
    BoxCollider() = default;
    explicit BoxCollider(const glm::vec3& size, const glm::vec3& center = glm::vec3(0.0f)) : size_(size) {
        setCenter(center);
    }

    const glm::vec3& size() const { return size_; }
    void setSize(const glm::vec3& s);

    std::unique_ptr<btCollisionShape> makeShape(const glm::vec3& scale) const override;

private:
    glm::vec3 size_{1.0f};
};

}  // namespace kd
