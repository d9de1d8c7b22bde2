#pragma once
// Holds this object's RigidBody to another object's RigidBody (or to a fixed point in the world)
// at an anchor, within limits: a ball-and-socket with swing and twist limits (shoulders, hips,
// neck, spine) or a hinge with a minimum and maximum angle (knees, elbows).
//
// The joint takes the two bodies' placement when it first connects as its rest pose and keeps
// it, so a joint that reconnects (a body disabled and enabled again) pulls the limb back into
// place. Joined bodies do not collide with each other. A joint between two kinematic bodies rests
// until one of them turns dynamic; while a body it needs is out of the world the joint waits.
//
// Ragdolls hold best when neighbouring parts differ in mass by at most a factor of a few, and
// with a little angular damping on the parts (RigidBody::setDamping(0.05, 0.3) or so).
#include <memory>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class btTypedConstraint;

namespace kd {

class PhysicsWorld;
class RigidBody;

class Joint : public ComponentOf<Joint> {
public:
    enum class Type { ConeTwist, Hinge };

    Joint();
    Joint(const Joint& other);  // the settings and rest pose; the copy makes its own constraint
    ~Joint() override;

    Type type() const { return type_; }
    void setType(Type t);

    // Absent: the joint holds this body to the point in the world where the anchor was when it
    // first connected. A connected body that is destroyed breaks the joint.
    RigidBody* connectedBody() const { return connected_.get(); }
    void setConnectedBody(RigidBody* body);

    // In this object's local coordinates.
    const glm::vec3& anchor() const { return anchor_; }
    void setAnchor(const glm::vec3& a);
    // The twist axis (cone-twist) or hinge axis, and the axis of the first swing limit; both in
    // this object's local coordinates.
    const glm::vec3& axis() const { return axis_; }
    const glm::vec3& swingAxis() const { return swingAxis_; }
    void setAxes(const glm::vec3& axis, const glm::vec3& swingAxis);

    // Cone-twist, in degrees from the rest pose: swing either way about swingAxis (up to 85),
    // swing either way about the axis perpendicular to both (up to 175), twist either way about
    // `axis` (up to 175). Each angle is limited on its own, so the swings bound a rounded box
    // rather than a circular cone.
    void setConeLimits(float swing1, float swing2, float twist);
    float swingLimit1() const { return swing1_; }
    float swingLimit2() const { return swing2_; }
    float twistLimit() const { return twist_; }
    // Hinge, in degrees: this body's turn about `axis` relative to the connected body, from the
    // rest pose, right-handed.
    void setHingeLimits(float minAngle, float maxAngle);
    float hingeMin() const { return hingeMin_; }
    float hingeMax() const { return hingeMax_; }
    // The hinge's current angle in degrees (0 when not connected or not a hinge).
    float hingeAngle() const;

    bool isConnected() const { return constraint_ != nullptr; }

    void remapRefs(const RefRemap& remap) override { remap(connected_); }

protected:
    void onEnabled() override;
    void onDisabled() override;
    void onDestroyed() override;

private:
    friend class PhysicsWorld;
    friend class RigidBody;

    bool tryConnect();  // true once connected (or broken for good)
    void disconnect();
    void reconnect();  // a setting or a body's shape changed
    void updateEnabled();
    void applyConeLimits();
    RigidBody* ownBody() const;

    Type type_ = Type::ConeTwist;
    Ref<RigidBody> connected_;
    bool toWorld_ = true;
    glm::vec3 anchor_{0.0f};
    glm::vec3 axis_{1.0f, 0.0f, 0.0f};
    glm::vec3 swingAxis_{0.0f, 1.0f, 0.0f};
    float swing1_ = 45.0f;
    float swing2_ = 45.0f;
    float twist_ = 20.0f;
    float hingeMin_ = -90.0f;
    float hingeMax_ = 90.0f;

    // Rest pose: the joint frame in the connected object's space (rotated, unscaled, relative to
    // its origin) or in the world; taken at the first connection.
    bool restTaken_ = false;
    glm::vec3 restOrigin_{0.0f};
    glm::quat restBasis_{1.0f, 0.0f, 0.0f, 0.0f};

    PhysicsWorld* world_ = nullptr;
    bool live_ = false;
    bool waiting_ = false;
    RigidBody* bodyA_ = nullptr;  // the connected body the constraint holds now (absent: the world)
    RigidBody* bodyB_ = nullptr;  // this object's body, while connected
    std::unique_ptr<btTypedConstraint> constraint_;
};

}  // namespace kd
