#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/SceneObject.h"
#include "engine/core/WorldPlacements.h"
#include "engine/log/Log.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Joint.h"
#include "engine/physics/PhysicsHandle.h"
#include "engine/physics/RigidBody.h"

namespace kd {

PhysicsHandle* PhysicsHandle::of(const btCollisionObject& o) {
    return static_cast<PhysicsHandle*>(o.getUserPointer());
}

// Lets the Bullet callbacks below ask the world's private contact rule.
struct PhysicsWorldAccess {
    static bool pairCollides(const PhysicsWorld& w, const btCollisionObject& a, const btCollisionObject& b) {
        return w.pairCollides(a, b);
    }
};

namespace {

// The layer matrix and the collider enable flags are read at every contact check, so a change
// holds at once. Bullet keeps a contact manifold per touching pair and solves it every step, even
// if the pair is no longer checked; a pair that stops colliding therefore has its manifold dropped
// here, or the stale contacts would keep pushing.
struct Dispatcher : btCollisionDispatcher {
    Dispatcher(btCollisionConfiguration* config, const PhysicsWorld* world)
        : btCollisionDispatcher(config), world(world) {}
    // Continuous collision sweeps ask this, not the near callback.
    bool needsCollision(const btCollisionObject* a, const btCollisionObject* b) override {
        return pairAllowed(*a, *b) && btCollisionDispatcher::needsCollision(a, b);
    }
    bool pairAllowed(const btCollisionObject& a, const btCollisionObject& b) const;

    const PhysicsWorld* world;
};

// Pairs that can never need a contact stay out of the pair cache altogether: two bodies that
// neither gravity nor contacts move, a body without an enabled collider, and joined bodies. These
// change only while a body is out of the world, so the cache stays right.
struct OverlapFilter : btOverlapFilterCallback {
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
        const auto* a = static_cast<const btCollisionObject*>(p0->m_clientObject);
        const auto* b = static_cast<const btCollisionObject*>(p1->m_clientObject);
        if (a->isStaticOrKinematicObject() && b->isStaticOrKinematicObject()) return false;
        const PhysicsHandle* ha = PhysicsHandle::of(*a);
        const PhysicsHandle* hb = PhysicsHandle::of(*b);
        if (ha && !ha->collidable) return false;
        if (hb && !hb->collidable) return false;
        return a->checkCollideWith(b);
    }
};

void nearCallback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher, const btDispatcherInfo& info) {
    const auto& d = static_cast<const Dispatcher&>(dispatcher);
    const auto* a = static_cast<const btCollisionObject*>(pair.m_pProxy0->m_clientObject);
    const auto* b = static_cast<const btCollisionObject*>(pair.m_pProxy1->m_clientObject);
    if (!d.pairAllowed(*a, *b)) {
        if (pair.m_algorithm) {
            pair.m_algorithm->~btCollisionAlgorithm();
            dispatcher.freeCollisionAlgorithm(pair.m_algorithm);
            pair.m_algorithm = nullptr;
        }
        return;
    }
    btCollisionDispatcher::defaultNearCallback(pair, dispatcher, info);
}

struct RayCallback : btCollisionWorld::ClosestRayResultCallback {
    RayCallback(const btVector3& from, const btVector3& to, std::uint32_t mask)
        : ClosestRayResultCallback(from, to), mask(mask) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        const PhysicsHandle* h = PhysicsHandle::of(*o);
        if (!h || !h->collidable || !h->object->activeInTree()) return false;
        return (mask >> h->object->layer()) & 1u;
    }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
        childIndex = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
        return ClosestRayResultCallback::addSingleResult(r, normalInWorldSpace);
    }

    std::uint32_t mask;
    int childIndex = -1;
};

}  // namespace

bool Dispatcher::pairAllowed(const btCollisionObject& a, const btCollisionObject& b) const {
    return PhysicsWorldAccess::pairCollides(*world, a, b);
}

struct PhysicsWorld::Impl {
    explicit Impl(const PhysicsWorld& owner)
        : dispatcher(&config, &owner), world(&dispatcher, &broadphase, &solver, &config) {}

    btDefaultCollisionConfiguration config;
    Dispatcher dispatcher;
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world;
    OverlapFilter filter;
};

PhysicsWorld::PhysicsWorld() : impl_(std::make_unique<Impl>(*this)) {
    btDiscreteDynamicsWorld& w = impl_->world;
    impl_->dispatcher.setNearCallback(nearCallback);
    impl_->broadphase.getOverlappingPairCache()->setOverlapFilterCallback(&impl_->filter);
    w.setGravity(bt::toBt(gravity_));
    w.getSolverInfo().m_numIterations = kSolverIterations;
    // Bodies at rest and static colliders are not re-measured every step; whatever moves them
    // here updates their bounds.
    w.setForceUpdateAllAabbs(false);
    bodies_.reserve(64);
    statics_.reserve(64);
    joints_.reserve(64);
}

PhysicsWorld::~PhysicsWorld() {
    // The engine frees objects (and so every body) before its subsystems; anything still here is
    // let go of without touching its component.
    btDiscreteDynamicsWorld& w = impl_->world;
    for (int i = w.getNumConstraints() - 1; i >= 0; --i) w.removeConstraint(w.getConstraint(i));
    for (int i = w.getNumCollisionObjects() - 1; i >= 0; --i)
        w.removeCollisionObject(w.getCollisionObjectArray()[i]);
}

btDiscreteDynamicsWorld& PhysicsWorld::bullet() {
    return impl_->world;
}

bool PhysicsWorld::pairCollides(const btCollisionObject& a, const btCollisionObject& b) const {
    const PhysicsHandle* ha = PhysicsHandle::of(a);
    const PhysicsHandle* hb = PhysicsHandle::of(b);
    if (!ha || !hb) return true;
    if (!ha->collidable || !hb->collidable) return false;
    if (!layers_.collide(ha->object->layer(), hb->object->layer())) return false;
    return a.checkCollideWith(&b);
}

// ---------------------------------------------------------------- settings

void PhysicsWorld::setGravity(const glm::vec3& g) {
    gravity_ = g;
    impl_->world.setGravity(bt::toBt(g));  // bodies without gravity keep none
    wakeAll();
}

void PhysicsWorld::setLayerCollision(int a, int b, bool collide) {
    if (!LayerMatrix::valid(a) || !LayerMatrix::valid(b)) {
        log::error("Physics layer out of range: " + std::to_string(a) + ", " + std::to_string(b));
        return;
    }
    if (layers_.collide(a, b) == collide) return;
    layers_.set(a, b, collide);
    // Bodies resting against each other must notice that they now touch (or no longer do).
    wakeAll();
}

void PhysicsWorld::resetLayerCollisions() {
    layers_.reset();
    wakeAll();
}

void PhysicsWorld::wakeAll() {
    for (RigidBody* b : bodies_)
        if (!b->movedByCode()) b->wakeUp();
}

// ---------------------------------------------------------------- registration

void PhysicsWorld::addBody(RigidBody& body) {
    body.depth_ = body.hierarchyDepth();
    // Parents before children: after the last body of no greater depth.
    auto at = std::upper_bound(bodies_.begin(), bodies_.end(), body.depth_,
                               [](int d, const RigidBody* b) { return d < b->depth_; });
    bodies_.insert(at, &body);
}

void PhysicsWorld::removeBody(RigidBody& body) {
    std::erase(bodies_, &body);
    // What rested on it must fall: a body asleep does not notice its support go.
    wakeAll();
}

void PhysicsWorld::addStatic(Collider& collider) {
    statics_.push_back(&collider);
}

void PhysicsWorld::removeStatic(Collider& collider) {
    std::erase(statics_, &collider);
    wakeAll();  // as for a body
}

void PhysicsWorld::addJoint(Joint& joint) {
    joints_.push_back(&joint);
}

void PhysicsWorld::removeJoint(Joint& joint) {
    std::erase(joints_, &joint);
}

void PhysicsWorld::jointWaiting(Joint& joint) {
    joint.waiting_ = true;
    jointsWaiting_ = true;
}

void PhysicsWorld::bodyArrived() {
    if (!jointsWaiting_) return;
    bool still = false;
    for (std::size_t i = 0; i < joints_.size(); ++i) {
        Joint* j = joints_[i];
        if (!j->waiting_) continue;
        if (j->tryConnect())
            j->waiting_ = false;
        else
            still = true;
    }
    jointsWaiting_ = still;
}

std::size_t PhysicsWorld::jointCount() const {
    return static_cast<std::size_t>(
        std::count_if(joints_.begin(), joints_.end(), [](const Joint* j) { return j->isConnected(); }));
}

// ---------------------------------------------------------------- stepping

void PhysicsWorld::sortBodies() {
    // Objects can be re-parented at any time; the order is checked every step and mended (by an
    // insertion sort, which allocates nothing) when it is off.
    bool sorted = true;
    for (std::size_t i = 0; i < bodies_.size(); ++i) {
        bodies_[i]->depth_ = bodies_[i]->hierarchyDepth();
        if (i > 0 && bodies_[i - 1]->depth_ > bodies_[i]->depth_) sorted = false;
    }
    if (sorted) return;
    for (std::size_t i = 1; i < bodies_.size(); ++i) {
        RigidBody* b = bodies_[i];
        std::size_t j = i;
        for (; j > 0 && bodies_[j - 1]->depth_ > b->depth_; --j) bodies_[j] = bodies_[j - 1];
        bodies_[j] = b;
    }
}

void PhysicsWorld::syncIn(bool refreshBounds) {
    // Setting a body's Bullet placement moves no object, so one set of placements serves them all.
    placements_.clear();
    for (RigidBody* b : bodies_) b->syncIn(refreshBounds, placements_);
    for (Collider* c : statics_) c->syncIn(refreshBounds, placements_);
    if (refreshBounds) impl_->world.updateAabbs();
}

void PhysicsWorld::writeBack() {
    for (RigidBody* b : bodies_) b->writeBack();
}

bool PhysicsWorld::anyMovableBody() const {
    for (const RigidBody* b : bodies_)
        if (!b->movedByCode()) return true;
    return false;
}

void PhysicsWorld::syncTransforms() {
    syncIn(true);
}

void PhysicsWorld::physicsStep(float dt) {
    if (!(dt > 0.0f)) return;
    sortBodies();
    syncIn(false);
    // With no body that gravity or contacts move (the fight: every body part follows its
    // animation), a step has nothing to do: kinematic bodies only follow their objects. What it
    // would keep is kept: each kinematic body's placement at this step, from which its speed is
    // measured at the next step that runs. (A body asleep still counts: a kinematic one that runs
    // into it must wake it, which only a step does.)
    if (!anyMovableBody()) {
        for (RigidBody* b : bodies_)
            if (b->movedByCode()) b->keepPlacementForNextStep();
        return;
    }
    // Two half steps: a limb spun at a dozen radians a second turns too far in one 0.02 s step
    // for its joints to hold it. Halving a float is exact, so the pair adds up to dt with nothing
    // carried over.
    impl_->world.stepSimulation(dt, 2, dt * 0.5f);
    for (RigidBody* b : bodies_) b->sleepIfStill(kRestSeconds);
    writeBack();
}

// ---------------------------------------------------------------- queries

std::optional<RayHit> PhysicsWorld::castRay(const glm::vec3& origin, const glm::vec3& direction, float reach,
                                            std::uint32_t layerMask) {
    const float len = glm::length(direction);
    if (!(len > 1e-8f) || !(reach > 0.0f) || !std::isfinite(len) ||
        !std::isfinite(origin.x + origin.y + origin.z))
        return std::nullopt;
    reach = std::min(reach, 1.0e6f);  // keeps the far end finite
    const glm::vec3 dir = direction / len;
    syncIn(true);

    const btVector3 from = bt::toBt(origin);
    const btVector3 to = bt::toBt(origin + dir * reach);
    RayCallback cb(from, to, layerMask);
    impl_->world.rayTest(from, to, cb);
    if (!cb.hasHit()) return std::nullopt;

    const PhysicsHandle* h = PhysicsHandle::of(*cb.m_collisionObject);
    RayHit hit;
    hit.point = bt::toGlm(cb.m_hitPointWorld);
    glm::vec3 n = bt::toGlm(cb.m_hitNormalWorld);
    const float nl = glm::length(n);
    hit.normal = nl > 1e-8f ? n / nl : -dir;
    hit.distance = cb.m_closestHitFraction * reach;
    hit.object = h->object;
    if (h->body) {
        hit.rigidBody = h->body;
        if (h->parts.size() == 1)
            hit.collider = h->parts.front();
        else if (cb.childIndex >= 0 && static_cast<std::size_t>(cb.childIndex) < h->parts.size())
            hit.collider = h->parts[static_cast<std::size_t>(cb.childIndex)];
    } else {
        hit.collider = h->staticCollider;
    }
    return hit;
}

}  // namespace kd
