#include "engine/physics/Joint.h"

#include <algorithm>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/log/Log.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"

namespace kd {

namespace {

float rad(float degrees) {
    return glm::radians(degrees);
}

}  // namespace

Joint::Joint() = default;

Joint::Joint(const Joint& other)
    : ComponentOf<Joint>(other),
      type_(other.type_),
      connected_(other.connected_),
      toWorld_(other.toWorld_),
      anchor_(other.anchor_),
      axis_(other.axis_),
      swingAxis_(other.swingAxis_),
      swing1_(other.swing1_),
      swing2_(other.swing2_),
      twist_(other.twist_),
      hingeMin_(other.hingeMin_),
      hingeMax_(other.hingeMax_),
      // A rest pose relative to the connected body holds for a copy too; a point in the world
      // belongs to the original.
      restTaken_(other.restTaken_ && !other.toWorld_),
      restOrigin_(other.restOrigin_),
      restBasis_(other.restBasis_) {}

Joint::~Joint() {
    // See ~RigidBody: the bodies it holds are still there, their objects may not be.
    disconnect();
    if (live_) world_->removeJoint(*this);
}

// ---------------------------------------------------------------- lifecycle

void Joint::onEnabled() {
    world_ = engine().subsystem<PhysicsWorld>();
    if (!world_) return;
    live_ = true;
    world_->addJoint(*this);
    if (!tryConnect()) world_->jointWaiting(*this);
}

void Joint::onDisabled() {
    if (!live_) return;
    disconnect();
    world_->removeJoint(*this);
    live_ = false;
    waiting_ = false;
}

void Joint::onDestroyed() {
    disconnect();
}

RigidBody* Joint::ownBody() const {
    return object().findComponent<RigidBody>();
}

// ---------------------------------------------------------------- settings

void Joint::setType(Type t) {
    if (type_ == t) return;
    type_ = t;
    restTaken_ = false;  // the rest frame's axes depend on the kind
    reconnect();
}

void Joint::setConnectedBody(RigidBody* body) {
    connected_ = body;
    toWorld_ = body == nullptr;
    restTaken_ = false;
    reconnect();
}

void Joint::setAnchor(const glm::vec3& a) {
    anchor_ = a;
    restTaken_ = false;
    reconnect();
}

void Joint::setAxes(const glm::vec3& axis, const glm::vec3& swingAxis) {
    axis_ = axis;
    swingAxis_ = swingAxis;
    restTaken_ = false;
    reconnect();
}

void Joint::setConeLimits(float swing1, float swing2, float twist) {
    // The limits are angles about the frame's x (twist), y and z axes, taken in that order; the
    // middle one cannot reach a right angle.
    swing1_ = std::clamp(swing1, 0.0f, 85.0f);
    swing2_ = std::clamp(swing2, 0.0f, 175.0f);
    twist_ = std::clamp(twist, 0.0f, 175.0f);
    applyConeLimits();
}

void Joint::applyConeLimits() {
    if (!constraint_ || type_ != Type::ConeTwist) return;
    auto& c = static_cast<btGeneric6DofSpring2Constraint&>(*constraint_);
    c.setAngularLowerLimit(btVector3(-rad(twist_), -rad(swing1_), -rad(swing2_)));
    c.setAngularUpperLimit(btVector3(rad(twist_), rad(swing1_), rad(swing2_)));
}

void Joint::setHingeLimits(float minAngle, float maxAngle) {
    hingeMin_ = std::clamp(std::min(minAngle, maxAngle), -180.0f, 180.0f);
    hingeMax_ = std::clamp(std::max(minAngle, maxAngle), -180.0f, 180.0f);
    if (constraint_ && type_ == Type::Hinge)
        static_cast<btHingeConstraint&>(*constraint_).setLimit(-rad(hingeMax_), -rad(hingeMin_));
}

float Joint::hingeAngle() const {
    if (!constraint_ || type_ != Type::Hinge) return 0.0f;
    auto& h = static_cast<btHingeConstraint&>(*constraint_);
    return -glm::degrees(static_cast<float>(h.getHingeAngle()));
}

// ---------------------------------------------------------------- connection

bool Joint::tryConnect() {
    if (constraint_) return true;
    RigidBody* own = ownBody();
    if (!own || !own->inWorld()) return false;
    RigidBody* other = nullptr;
    if (!toWorld_) {
        other = connected_.get();
        if (!other) return true;  // its body was destroyed: the joint is broken for good
        if (other == own) {
            log::error("Joint on " + object().name() + " is connected to its own body");
            return true;
        }
        if (!other->inWorld()) return false;
    }

    // The joint's frame in this object's (rotated, unscaled) space. Cone-twist: twist about x,
    // first swing about y. Hinge: turns about z.
    glm::vec3 a = glm::length(axis_) > 1e-6f ? glm::normalize(axis_) : glm::vec3(1, 0, 0);
    glm::vec3 s = swingAxis_ - a * glm::dot(a, swingAxis_);
    if (glm::length(s) < 1e-6f)
        s = std::abs(a.y) < 0.9f ? glm::vec3(0, 1, 0) - a * a.y : glm::vec3(1, 0, 0) - a * a.x;
    s = glm::normalize(s);
    const glm::mat3 basis =
        type_ == Type::ConeTwist ? glm::mat3(a, s, glm::cross(a, s)) : glm::mat3(s, glm::cross(a, s), a);
    const glm::quat basisLocal = glm::normalize(glm::quat_cast(basis));

    const Transform& tb = own->object().transform();
    const glm::vec3 pB = tb.position();
    const glm::quat rB = tb.rotation();
    const glm::vec3 anchorWorld = tb.pointToWorld(anchor_);
    if (!restTaken_) {
        if (other) {
            const Transform& ta = other->object().transform();
            const glm::quat invA = glm::inverse(ta.rotation());
            restOrigin_ = invA * (anchorWorld - ta.position());
            restBasis_ = glm::normalize(invA * rB * basisLocal);
        } else {
            restOrigin_ = anchorWorld;
            restBasis_ = glm::normalize(rB * basisLocal);
        }
        restTaken_ = true;
    }

    // Bullet's frames are relative to each body's centre of mass. The connected side is Bullet's
    // body A (the world's fixed body when there is none).
    const btTransform frameOwn =
        bt::transform(basisLocal, glm::inverse(rB) * (anchorWorld - pB) - own->comOffset());
    const btTransform frameOther =
        bt::transform(restBasis_, other ? restOrigin_ - other->comOffset() : restOrigin_);
    btRigidBody& rbOther = other ? *other->bulletBody() : btTypedConstraint::getFixedBody();
    btRigidBody& rbOwn = *own->bulletBody();

    if (type_ == Type::ConeTwist) {
        // Bullet's own cone-twist constraint shivers at its limits when a light limb rests against
        // them; the six-axis constraint with the linear axes locked holds still.
        auto c =
            std::make_unique<btGeneric6DofSpring2Constraint>(rbOther, rbOwn, frameOther, frameOwn, RO_XYZ);
        c->setLinearLowerLimit(btVector3(0, 0, 0));
        c->setLinearUpperLimit(btVector3(0, 0, 0));
        constraint_ = std::move(c);
        applyConeLimits();
    } else {
        // Bullet measures the angle the other way round (A relative to B about the frame's z).
        auto h = std::make_unique<btHingeConstraint>(rbOther, rbOwn, frameOther, frameOwn, false);
        h->setLimit(-rad(hingeMax_), -rad(hingeMin_));
        constraint_ = std::move(h);
    }
    world_->bullet().addConstraint(constraint_.get(), /*disableCollisionsBetweenLinkedBodies=*/true);
    bodyA_ = other;
    bodyB_ = own;
    own->attachJoint(*this);
    if (other) other->attachJoint(*this);
    updateEnabled();
    return true;
}

void Joint::disconnect() {
    if (!constraint_) return;
    world_->bullet().removeConstraint(constraint_.get());
    if (bodyA_) bodyA_->detachJoint(*this);
    if (bodyB_) bodyB_->detachJoint(*this);
    bodyA_ = nullptr;
    bodyB_ = nullptr;
    constraint_.reset();
}

void Joint::reconnect() {
    if (!live_) return;
    disconnect();
    if (tryConnect())
        waiting_ = false;
    else
        world_->jointWaiting(*this);
}

void Joint::updateEnabled() {
    if (!constraint_) return;
    // Two bodies that only follow their objects need no solving; the joint rests meanwhile.
    const bool moves = (bodyA_ && !bodyA_->movedByCode()) || (bodyB_ && !bodyB_->movedByCode());
    constraint_->setEnabled(moves);
}

}  // namespace kd
