/*
 * Puts a shape into the physics world in one of two ways. On enabling, the collider joins a body
 * on its object that is already in the world, by having that body rebuild; otherwise makeStatic
 * gives it a Bullet object of its own. Later changes of size, centre or material pass through
 * shapeChanged, which rebuilds whichever of the two holds the shape. A static collider follows its
 * object through syncIn, and releaseStatic takes it out again, doing nothing if there is none.
 */
#include "engine/physics/Collider.h"

#include "engine/core/WorldPlacements.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/PhysicsHandle.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"

namespace kd {

// Held by pointer so that its address stays put: the Bullet world refers to object, which in turn
// points at shape and handle. The last values are what syncIn compares against.
struct Collider::StaticRuntime {
    PhysicsWorld* world = nullptr;
    std::unique_ptr<btCollisionShape> shape;
    btCollisionObject object;
    PhysicsHandle handle;
    glm::vec3 offset{0.0f};  // the scaled centre
    glm::vec3 lastPos{0.0f};
    glm::quat lastRot{1.0f, 0.0f, 0.0f, 0.0f};
    int lastLayer = 0;
};

Collider::Collider() = default;

// live_, body_ and static_ keep their defaults, so a copy is in no world until it is enabled
// itself.
Collider::Collider(const Collider& other)
    : Component(other),
      center_(other.center_),
      friction_(other.friction_),
      restitution_(other.restitution_),
      rollingFriction_(other.rollingFriction_) {}

Collider::~Collider() {
    // See ~RigidBody: unlink from the body, touch nothing else.
    if (body_) body_->forgetCollider(*this);
    releaseStatic();
}

void Collider::onEnabled() {
    PhysicsWorld* world = engine().subsystem<PhysicsWorld>();
    if (!world) return;
    live_ = true;
    RigidBody* rb = object().findComponent<RigidBody>();
    // A body that is not in the world yet counts as none here, and the collider starts out static.
    if (rb && rb->inWorld()) {
        body_ = rb;
        rb->rebuild();
    } else {
        makeStatic(*world);
    }
}

void Collider::onDisabled() {
    if (!live_) return;
    // live_ and body_ are cleared before the rebuild, so the collider no longer reads as part of
    // the body while it runs.
    live_ = false;
    if (RigidBody* rb = body_) {
        body_ = nullptr;
        if (object().activeInTree() && !object().destroyed())
            rb->rebuild();
        else
            rb->forgetCollider(*this);  // the body goes in the same pass
    }
    releaseStatic();
}

void Collider::onDestroyed() {
    releaseStatic();
}

RigidBody* Collider::attachedRigidBody() const {
    return body_;
}

bool Collider::inWorld() const {
    return body_ != nullptr || static_ != nullptr;
}

void Collider::setCenter(const glm::vec3& c) {
    center_ = c;
    shapeChanged();
}

void Collider::setMaterial(float friction, float restitution, float rollingFriction) {
    friction_ = std::max(friction, 0.0f);
    restitution_ = std::clamp(restitution, 0.0f, 1.0f);
    rollingFriction_ = std::max(rollingFriction, 0.0f);
    shapeChanged();
}

void Collider::shapeChanged() {
    if (!live_) return;
    if (body_) {
        body_->rebuild();
    } else if (static_) {
        // Fetched before releaseStatic, which frees the runtime holding this pointer.
        PhysicsWorld& world = *static_->world;
        releaseStatic();
        makeStatic(world);
    }
}

void Collider::makeStatic(PhysicsWorld& world) {
    if (static_) return;
    static_ = std::make_unique<StaticRuntime>();
    StaticRuntime& s = *static_;
    s.world = &world;
    const glm::mat4 m = object().transform().worldMatrix();
    // The scale is the length of each matrix column, so it comes out positive even for a mirrored
    // object, and the floor of 1e-4 keeps a zero scale from reaching makeShape.
    const auto len = [](const glm::vec4& c) { return std::max(glm::length(glm::vec3(c)), 1e-4f); };
    const glm::vec3 scale{len(m[0]), len(m[1]), len(m[2])};
    s.shape = makeShape(scale);
    // A centre of (0, 1, 0) at a y scale of 2 gives (0, 2, 0); the rotation is applied when the
    // object is placed.
    s.offset = center_ * scale;
    s.handle.object = &object();
    s.handle.staticCollider = this;
    s.handle.collidable = true;
    s.object.setCollisionShape(s.shape.get());
    s.object.setUserPointer(&s.handle);
    s.object.setFriction(friction_);
    s.object.setRestitution(restitution_);
    s.object.setRollingFriction(rollingFriction_);
    s.object.setSpinningFriction(rollingFriction_);
    s.object.setCollisionFlags(s.object.getCollisionFlags() | btCollisionObject::CF_STATIC_OBJECT);
    s.lastPos = object().transform().position();
    s.lastRot = object().transform().rotation();
    s.lastLayer = object().layer();
    s.object.setWorldTransform(bt::transform(s.lastRot, s.lastPos + s.lastRot * s.offset));
    // The pose must be set by now, since Bullet takes the first bounds from it. The mask leaves
    // out the static group, so static colliders are not paired with each other.
    world.bullet().addCollisionObject(&s.object, btBroadphaseProxy::StaticFilter,
                                      btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter);
    // Not re-measured every step: syncIn does it when the object moves.
    s.object.forceActivationState(ISLAND_SLEEPING);
    world.addStatic(*this);
}

void Collider::releaseStatic() {
    if (!static_) return;
    // Bullet has to let go of the object before the reset frees it.
    static_->world->bullet().removeCollisionObject(&static_->object);
    static_->world->removeStatic(*this);
    static_.reset();
}

void Collider::syncIn(bool /*refreshBounds*/, WorldPlacements& placements) {
    // Callable only while static_ is set; there is no check.
    StaticRuntime& s = *static_;
    if (object().layer() != s.lastLayer) {
        s.lastLayer = object().layer();
        s.world->wakeAll();  // bodies resting on it must find out
    }
    const glm::vec3 p = placements.position(object());
    const glm::quat r = placements.rotation(object());
    if (p == s.lastPos && r == s.lastRot) return;
    s.lastPos = p;
    s.lastRot = r;
    s.object.setWorldTransform(bt::transform(r, p + r * s.offset));
    // Without this the broadphase would keep the old bounds, and rays or bodies at the new place
    // could miss the collider.
    s.world->bullet().updateSingleAabb(&s.object);
}

}  // namespace kd
