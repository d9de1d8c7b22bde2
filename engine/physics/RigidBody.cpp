#include "engine/physics/RigidBody.h"

#include "engine/core/WorldPlacements.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Joint.h"
#include "engine/physics/PhysicsHandle.h"
#include "engine/physics/PhysicsWorld.h"

namespace kd {

namespace {

constexpr float kMinMass = 1e-4f;
constexpr float kPlaceholderRadius = 0.05f;

glm::vec3 worldScale(const SceneObject& o) {
    const glm::mat4 m = o.transform().worldMatrix();
    const auto len = [](const glm::vec4& c) { return std::max(glm::length(glm::vec3(c)), 1e-4f); };
    return {len(m[0]), len(m[1]), len(m[2])};
}

glm::vec3 axisFactor(int bits, int xBit, int yBit, int zBit) {
    return {(bits & xBit) ? 0.0f : 1.0f, (bits & yBit) ? 0.0f : 1.0f, (bits & zBit) ? 0.0f : 1.0f};
}

}  // namespace

struct RigidBody::Runtime {
    PhysicsWorld* world = nullptr;
    std::unique_ptr<btRigidBody> body;
    // The shapes in use: one collider's shape directly, or a compound over several, or a small
    // placeholder when no collider is enabled (the body still has mass and falls, but touches
    // nothing and no ray finds it).
    std::vector<std::unique_ptr<btCollisionShape>> shapes;
    btCollisionShape* shape = nullptr;
    PhysicsHandle handle;
    // Centre of mass from the object's origin, in the object's rotated (not scaled) frame.
    glm::vec3 com{0.0f};
    // The object's world placement as last taken or written; a difference means someone moved it.
    glm::vec3 lastPos{0.0f};
    glm::quat lastRot{1.0f, 0.0f, 0.0f, 0.0f};
    int lastLayer = 0;
    std::vector<Joint*> joints;
};

RigidBody::RigidBody() = default;

RigidBody::RigidBody(const RigidBody& other)
    : ComponentOf<RigidBody>(other),
      mass_(other.mass_),
      hasGravity_(other.hasGravity_),
      kinematic_(other.kinematic_),
      constraints_(other.constraints_),
      linearDamping_(other.linearDamping_),
      angularDamping_(other.angularDamping_) {}

// At shutdown the engine frees objects without hooks. Bodies, colliders and joints keep links to
// each other in pairs and each unlinks itself when it goes, so a link never points at something
// freed; nothing here may touch the object tree or other objects' components.
RigidBody::~RigidBody() {
    release(false);
}

// ---------------------------------------------------------------- lifecycle

void RigidBody::onEnabled() {
    if (PhysicsWorld* w = engine().subsystem<PhysicsWorld>()) create(*w);
}

void RigidBody::onDisabled() {
    // Colliders left on an object that stays become static; on an object going away they go too.
    release(object().activeInTree() && !object().destroyed());
}

void RigidBody::onDestroyed() {
    release(false);
}

void RigidBody::create(PhysicsWorld& world) {
    if (rt_) return;
    rt_ = std::make_unique<Runtime>();
    rt_->world = &world;
    rt_->handle.object = &object();
    rt_->handle.body = this;
    rt_->lastLayer = object().layer();
    for (Collider* c : object().findComponents<Collider>()) {
        if (!c->live_) continue;
        c->releaseStatic();
        c->body_ = this;
    }

    // Build the shape before the body: Bullet reads it on construction.
    std::vector<std::unique_ptr<btCollisionShape>> shapes;
    btCollisionShape* shape = nullptr;
    glm::vec3 com{0.0f};
    std::vector<Collider*> parts;
    for (Collider* c : object().findComponents<Collider>())
        if (c->live_ && c->body_ == this) parts.push_back(c);
    const glm::vec3 scale = worldScale(object());
    if (parts.size() == 1) {
        shapes.push_back(parts[0]->makeShape(scale));
        shape = shapes.back().get();
        com = parts[0]->center() * scale;
    } else if (parts.size() > 1) {
        for (Collider* c : parts) com += c->center() * scale;
        com /= static_cast<float>(parts.size());
        auto compound = std::make_unique<btCompoundShape>(false, static_cast<int>(parts.size()));
        for (Collider* c : parts) {
            shapes.push_back(c->makeShape(scale));
            btTransform t;
            t.setIdentity();
            t.setOrigin(bt::toBt(c->center() * scale - com));
            compound->addChildShape(t, shapes.back().get());
        }
        shape = compound.get();
        shapes.push_back(std::move(compound));  // last, so it goes before its children
    } else {
        shapes.push_back(std::make_unique<btSphereShape>(kPlaceholderRadius));
        shape = shapes.back().get();
    }

    rt_->shapes = std::move(shapes);
    rt_->shape = shape;
    rt_->com = com;
    rt_->handle.parts = std::move(parts);
    rt_->handle.collidable = !rt_->handle.parts.empty();

    btRigidBody::btRigidBodyConstructionInfo info(0.0f, nullptr, shape);
    rt_->body = std::make_unique<btRigidBody>(info);
    btRigidBody& b = *rt_->body;
    b.setUserPointer(&rt_->handle);
    if (!rt_->handle.parts.empty()) {
        b.setFriction(rt_->handle.parts.front()->friction());
        b.setRestitution(rt_->handle.parts.front()->restitution());
        b.setRollingFriction(rt_->handle.parts.front()->rollingFriction());
        b.setSpinningFriction(rt_->handle.parts.front()->rollingFriction());
    }
    b.setDamping(linearDamping_, angularDamping_);
    placeFromObject();
    applyType();
    world.bullet().addRigidBody(&b);
    applyGravity();
    b.forceActivationState(kinematic_ ? DISABLE_DEACTIVATION : ACTIVE_TAG);
    world.addBody(*this);
    world.bodyArrived();
}

void RigidBody::release(bool leaveStaticColliders) {
    if (!rt_) return;
    PhysicsWorld& world = *rt_->world;
    while (!rt_->joints.empty()) {
        Joint* j = rt_->joints.back();
        j->disconnect();  // detaches itself from both bodies
        if (j->live_) world.jointWaiting(*j);
    }
    world.bullet().removeRigidBody(rt_->body.get());
    world.removeBody(*this);
    for (Collider* c : rt_->handle.parts) c->body_ = nullptr;
    std::vector<Collider*> parts = std::move(rt_->handle.parts);
    rt_->body.reset();
    rt_.reset();
    if (leaveStaticColliders)
        for (Collider* c : parts)
            if (c->live_) c->makeStatic(world);
}

void RigidBody::rebuild() {
    if (!rt_) return;
    PhysicsWorld& world = *rt_->world;
    const glm::vec3 v = velocity();
    const glm::vec3 w = angularVelocity();
    // Joints hold the body by its centre of mass, which may move: they are made again.
    std::vector<Joint*> joints = rt_->joints;
    for (Joint* j : joints) j->disconnect();
    release(false);
    create(world);
    if (!kinematic_) {
        setVelocity(v);
        setAngularVelocity(w);
    }
    for (Joint* j : joints)
        if (j->live_ && !j->isConnected() && !j->tryConnect()) world.jointWaiting(*j);
}

void RigidBody::refresh() {
    rebuild();
}

// ---------------------------------------------------------------- settings

void RigidBody::setMass(float mass) {
    mass_ = std::max(mass, kMinMass);
    if (rt_ && !kinematic_) {
        btVector3 inertia(0, 0, 0);
        rt_->shape->calculateLocalInertia(mass_, inertia);
        rt_->body->setMassProps(mass_, inertia);
        applyConstraints();
        rt_->body->updateInertiaTensor();
    }
}

void RigidBody::setHasGravity(bool on) {
    hasGravity_ = on;
    if (rt_) {
        applyGravity();
        wakeUp();
    }
}

void RigidBody::setMovedByCode(bool on) {
    if (kinematic_ == on) return;
    kinematic_ = on;
    if (!rt_) return;
    // Bullet sorts bodies by kind when they enter the world, so the body leaves and comes back.
    PhysicsWorld& world = *rt_->world;
    btRigidBody& b = *rt_->body;
    world.bullet().removeRigidBody(&b);
    b.setLinearVelocity(btVector3(0, 0, 0));
    b.setAngularVelocity(btVector3(0, 0, 0));
    placeFromObject();
    applyType();
    // Joints rest while both their bodies are kinematic; they must be awake before the body
    // re-enters, so that joined bodies are kept out of each other's contact checks.
    for (Joint* j : rt_->joints) j->updateEnabled();
    world.bullet().addRigidBody(&b);
    applyGravity();
    b.forceActivationState(kinematic_ ? DISABLE_DEACTIVATION : ACTIVE_TAG);
    b.setDeactivationTime(0);
}

void RigidBody::setConstraints(int bits) {
    constraints_ = bits & FreezeAll;
    if (rt_) {
        applyConstraints();
        wakeUp();
    }
}

void RigidBody::setDamping(float linear, float angular) {
    linearDamping_ = std::clamp(linear, 0.0f, 1.0f);
    angularDamping_ = std::clamp(angular, 0.0f, 1.0f);
    if (rt_) rt_->body->setDamping(linearDamping_, angularDamping_);
}

void RigidBody::applyType() {
    btRigidBody& b = *rt_->body;
    if (kinematic_) {
        b.setCollisionFlags(b.getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
        b.setMassProps(0.0f, btVector3(0, 0, 0));  // also marks it static for Bullet's bookkeeping
        b.setCcdMotionThreshold(0.0f);
    } else {
        b.setCollisionFlags(b.getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT);
        btVector3 inertia(0, 0, 0);
        rt_->shape->calculateLocalInertia(mass_, inertia);
        b.setMassProps(mass_, inertia);
        // Thin limbs thrown hard must not pass through the floor in one step.
        if (rt_->handle.collidable) {
            btVector3 lo, hi;
            btTransform id;
            id.setIdentity();
            rt_->shape->getAabb(id, lo, hi);
            const btVector3 half = (hi - lo) * 0.5f;
            const float r = static_cast<float>(std::min({half.x(), half.y(), half.z()}));
            b.setCcdMotionThreshold(r * 0.5f);
            b.setCcdSweptSphereRadius(r * 0.8f);
        }
    }
    applyConstraints();
    b.updateInertiaTensor();
}

void RigidBody::applyConstraints() {
    btRigidBody& b = *rt_->body;
    const glm::vec3 lin = axisFactor(constraints_, FreezePositionX, FreezePositionY, FreezePositionZ);
    const glm::vec3 ang = axisFactor(constraints_, FreezeRotationX, FreezeRotationY, FreezeRotationZ);
    b.setLinearFactor(bt::toBt(lin));
    b.setAngularFactor(bt::toBt(ang));
    b.setLinearVelocity(b.getLinearVelocity() * bt::toBt(lin));
    b.setAngularVelocity(b.getAngularVelocity() * bt::toBt(ang));
    // The gyroscopic term is added after the angular factor and would tilt a body meant to stay
    // upright.
    if (constraints_ & FreezeRotation)
        b.setFlags(b.getFlags() & ~BT_ENABLE_GYROSCOPIC_FORCE_IMPLICIT_BODY);
    else
        b.setFlags(b.getFlags() | BT_ENABLE_GYROSCOPIC_FORCE_IMPLICIT_BODY);
}

void RigidBody::applyGravity() {
    btRigidBody& b = *rt_->body;
    if (hasGravity_ && !kinematic_) {
        b.setFlags(b.getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
        b.setGravity(bt::toBt(rt_->world->gravity()));
    } else {
        b.setFlags(b.getFlags() | BT_DISABLE_WORLD_GRAVITY);
        b.setGravity(btVector3(0, 0, 0));
    }
}

// ---------------------------------------------------------------- motion

glm::vec3 RigidBody::velocity() const {
    return rt_ ? bt::toGlm(rt_->body->getLinearVelocity()) : glm::vec3(0.0f);
}

void RigidBody::setVelocity(const glm::vec3& v) {
    if (!rt_ || kinematic_) return;
    rt_->body->setLinearVelocity(bt::toBt(v) * rt_->body->getLinearFactor());
    wakeUp();
}

glm::vec3 RigidBody::angularVelocity() const {
    return rt_ ? bt::toGlm(rt_->body->getAngularVelocity()) : glm::vec3(0.0f);
}

void RigidBody::setAngularVelocity(const glm::vec3& w) {
    if (!rt_ || kinematic_) return;
    rt_->body->setAngularVelocity(bt::toBt(w) * rt_->body->getAngularFactor());
    wakeUp();
}

void RigidBody::addImpulse(const glm::vec3& impulse) {
    if (!rt_ || kinematic_) return;
    rt_->body->applyCentralImpulse(bt::toBt(impulse));
    wakeUp();
}

void RigidBody::addImpulseAtPosition(const glm::vec3& impulse, const glm::vec3& worldPoint) {
    if (!rt_ || kinematic_) return;
    const btVector3 rel = bt::toBt(worldPoint) - rt_->body->getCenterOfMassPosition();
    rt_->body->applyImpulse(bt::toBt(impulse), rel);
    wakeUp();
}

bool RigidBody::inWorld() const {
    return rt_ != nullptr;
}

bool RigidBody::isSleeping() const {
    return rt_ && rt_->body->getActivationState() == ISLAND_SLEEPING;
}

void RigidBody::wakeUp() {
    if (rt_ && !kinematic_) rt_->body->activate(true);
}

glm::vec3 RigidBody::centerOfMass() const {
    if (rt_) return bt::toGlm(rt_->body->getCenterOfMassPosition());
    return object().transform().position();
}

// ---------------------------------------------------------------- stepping

int RigidBody::hierarchyDepth() const {
    int d = 0;
    for (const SceneObject* p = object().parent(); p; p = p->parent()) ++d;
    return d;
}

void RigidBody::placeFromObject() {
    const Transform& t = object().transform();
    rt_->lastPos = t.position();
    rt_->lastRot = t.rotation();
    const btTransform xf = bt::transform(rt_->lastRot, rt_->lastPos + rt_->lastRot * rt_->com);
    rt_->body->setWorldTransform(xf);
    rt_->body->setInterpolationWorldTransform(xf);
}

void RigidBody::syncIn(bool refreshBounds, WorldPlacements& placements) {
    if (object().layer() != rt_->lastLayer) {
        // Contacts read the layer as they go, but a body at rest checks none: wake everything so
        // that whatever now passes through (or now collides) does.
        rt_->lastLayer = object().layer();
        rt_->world->wakeAll();
    }
    const glm::vec3 p = placements.position(object());
    const glm::quat r = placements.rotation(object());
    if (p == rt_->lastPos && r == rt_->lastRot) return;
    rt_->lastPos = p;
    rt_->lastRot = r;
    btRigidBody& b = *rt_->body;
    const btTransform xf = bt::transform(r, p + r * rt_->com);
    b.setWorldTransform(xf);
    if (!kinematic_) {
        // Moved by a script: put there, keeping its velocity. (A kinematic body keeps its previous
        // placement as the start of the step, so Bullet sees how fast it moved.)
        b.setInterpolationWorldTransform(xf);
        b.activate(true);
    }
}

void RigidBody::sleepIfStill(float seconds) {
    btRigidBody& b = *rt_->body;
    // Bullet counts the time a body has been still and puts an island to sleep once every body in
    // it is ready; its own wait is two seconds. Marking the body ready sooner shortens the wait,
    // and the first move makes it count again from zero.
    const int state = b.getActivationState();
    // Awake and counting: Bullet's own "moved" (0) or ACTIVE_TAG.
    if (!kinematic_ && (state == 0 || state == ACTIVE_TAG) && b.getDeactivationTime() > seconds)
        b.setActivationState(WANTS_DEACTIVATION);
}

void RigidBody::keepPlacementForNextStep() {
    btRigidBody& b = *rt_->body;
    b.setInterpolationWorldTransform(b.getWorldTransform());
}

void RigidBody::writeBack() {
    btRigidBody& b = *rt_->body;
    if (kinematic_ || !b.isActive()) return;
    const btTransform& xf = b.getWorldTransform();
    const glm::quat r = glm::normalize(bt::toGlm(xf.getRotation()));
    const glm::vec3 p = bt::toGlm(xf.getOrigin()) - r * rt_->com;
    Transform& t = object().transform();
    t.setRotation(r);
    t.setPosition(p);
    // What the object reports, not what was asked: the comparison next step must be exact.
    rt_->lastPos = t.position();
    rt_->lastRot = t.rotation();
}

btRigidBody* RigidBody::bulletBody() const {
    return rt_ ? rt_->body.get() : nullptr;
}

glm::vec3 RigidBody::comOffset() const {
    return rt_ ? rt_->com : glm::vec3(0.0f);
}

void RigidBody::forgetCollider(Collider& collider) {
    if (rt_) std::erase(rt_->handle.parts, &collider);
}

void RigidBody::attachJoint(Joint& joint) {
    if (rt_ && std::find(rt_->joints.begin(), rt_->joints.end(), &joint) == rt_->joints.end())
        rt_->joints.push_back(&joint);
}

void RigidBody::detachJoint(Joint& joint) {
    if (rt_) std::erase(rt_->joints, &joint);
}

}  // namespace kd
