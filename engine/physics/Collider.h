#pragma once
// The shape of an object for contacts and ray casts. With a RigidBody on the same object the
// colliders make up that body's shape; without one the collider is static: it stays where its
// object is (following it if a script moves it) and nothing moves it.
//
// A disabled collider (or one on an inactive object) is neither touched nor hit by rays. Changes
// of size or centre take effect at once, contacts and ray casts included.
#include <memory>

#include <glm/vec3.hpp>

#include "engine/core/Component.h"

class btCollisionShape;

namespace kd {

class WorldPlacements;

class PhysicsWorld;
class RigidBody;

class Collider : public Component {
public:
    Collider();
    Collider(const Collider& other);  // the settings; the copy makes its own shape
    ~Collider() override;

    // The shape's middle in the object's local coordinates.
    const glm::vec3& center() const { return center_; }
    void setCenter(const glm::vec3& c);
    // Surface properties for contacts; a body takes those of its first collider. Rolling friction
    // (for both surfaces of a contact, multiplied) stops capsule limbs and balls from rolling on
    // for seconds.
    float friction() const { return friction_; }
    float restitution() const { return restitution_; }
    float rollingFriction() const { return rollingFriction_; }
    void setMaterial(float friction, float restitution, float rollingFriction = 0.1f);

    // The enabled RigidBody this collider is part of, if any.
    RigidBody* attachedRigidBody() const;
    // Part of a body's shape or a static collider in a world right now.
    bool inWorld() const;

    // The Bullet shape at the given world scale, centred on its own origin.
    virtual std::unique_ptr<btCollisionShape> makeShape(const glm::vec3& scale) const = 0;

protected:
    void onEnabled() override;
    void onDisabled() override;
    void onDestroyed() override;
    // Derived setters call this after a change of size.
    void shapeChanged();

private:
    friend class PhysicsWorld;
    friend class RigidBody;
    struct StaticRuntime;

    void makeStatic(PhysicsWorld& world);
    void releaseStatic();
    void syncIn(bool refreshBounds, WorldPlacements& placements);

    glm::vec3 center_{0.0f};
    float friction_ = 0.5f;
    float restitution_ = 0.0f;
    float rollingFriction_ = 0.1f;

    bool live_ = false;          // enabled on an active object (own flag: a removed component is not)
    RigidBody* body_ = nullptr;  // the body it is part of, while it is
    std::unique_ptr<StaticRuntime> static_;
};

}  // namespace kd
