#pragma once
// The rigid-body world: bodies, static colliders, joints, the layer collision matrix, ray casts.
//
// Added by the engine user (engine.addSubsystem<kd::PhysicsWorld>()) before any scene is built;
// the physics components find it with engine().subsystem<kd::PhysicsWorld>() and do nothing
// without it.
//
// One physicsStep(dt), run by the engine once per fixed step after the components' onPhysicsStep:
//   1. kinematic bodies and static colliders take their objects' current world placement; a
//      dynamic body whose object was moved by someone else (a script, root motion, a revive) is
//      put where its object now is, keeping its velocity;
//   2. the world is stepped by exactly dt (in two equal halves, so that fast-turning limbs keep
//      their joints);
//   3. dynamic bodies write their placement back to their objects, parents before children, so a
//      ragdoll's bone chain comes out right.
// Nothing here allocates per step.
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/Subsystem.h"
#include "engine/core/WorldPlacements.h"
#include "engine/physics/LayerMatrix.h"
#include "engine/physics/RayHit.h"

class btDiscreteDynamicsWorld;
class btCollisionObject;

namespace kd {

class RigidBody;
class Collider;
class Joint;

class PhysicsWorld : public Subsystem {
public:
    static constexpr std::uint32_t kAllLayers = 0xFFFFFFFFu;
    // A fighter is about five units tall, so a unit is about 0.35 m and earth's 9.81 m/s² becomes
    // 28 units/s². At 9.81 units/s² a collapse would fall in slow motion and a thrown ragdoll would
    // slide for seconds; at this scale it drops in under half a second and friction stops it well
    // within two.
    static constexpr float kDefaultGravity = -28.0f;
    // Solver passes per half step: enough for a dozen jointed bodies to hold without stretching.
    static constexpr int kSolverIterations = 20;
    // How long a body lies still before it sleeps (a knocked-out fighter settled on the floor costs
    // nothing from then on); a push or a hit wakes it.
    static constexpr float kRestSeconds = 0.5f;

    PhysicsWorld();
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    void physicsStep(float dt) override;

    glm::vec3 gravity() const { return gravity_; }
    void setGravity(const glm::vec3& g);

    // Symmetric; every pair collides by default. A change holds from the next contact check on,
    // for bodies that exist already too (touching pairs let go at once). The matrix belongs to the
    // world, so it outlives scene loads.
    void setLayerCollision(int a, int b, bool collide);
    bool layersCollide(int a, int b) const { return layers_.collide(a, b); }
    void resetLayerCollisions();

    // The nearest enabled collider on an active object whose layer is in layerMask (bit n = layer
    // n), along `direction` (need not be unit length) up to `reach` from origin. Objects moved
    // since the last step are seen where they are now. A ray starting inside a collider does not
    // hit that collider. Nothing for a zero direction or a distance that is not positive. Round
    // shapes are hit to within a millimetre or so (0.002 units).
    std::optional<RayHit> castRay(const glm::vec3& origin, const glm::vec3& direction, float reach = 1.0e4f,
                                  std::uint32_t layerMask = kAllLayers);

    // Brings the world in line with the objects now (step 1 above) without stepping.
    void syncTransforms();

    std::size_t bodyCount() const { return bodies_.size(); }
    std::size_t staticColliderCount() const { return statics_.size(); }
    std::size_t jointCount() const;  // joints holding two bodies (or a body and the world) now

private:
    friend class RigidBody;
    friend struct PhysicsWorldAccess;
    friend class Collider;
    friend class Joint;
    struct Impl;

    btDiscreteDynamicsWorld& bullet();
    bool pairCollides(const btCollisionObject& a, const btCollisionObject& b) const;

    // Registration, called by the components.
    void addBody(RigidBody& body);
    void removeBody(RigidBody& body);
    void addStatic(Collider& collider);
    void removeStatic(Collider& collider);
    void addJoint(Joint& joint);
    void removeJoint(Joint& joint);
    void jointWaiting(Joint& joint);  // its bodies are not both in the world yet
    void bodyArrived();               // a body entered the world: waiting joints may connect
    void wakeAll();

    void syncIn(bool refreshBounds);
    bool anyMovableBody() const;  // a body that is not kinematic, awake or asleep
    void writeBack();
    void sortBodies();

    std::unique_ptr<Impl> impl_;
    glm::vec3 gravity_{0.0f, kDefaultGravity, 0.0f};
    LayerMatrix layers_;
    std::vector<RigidBody*> bodies_;  // parents before children
    std::vector<Collider*> statics_;
    std::vector<Joint*> joints_;
    bool jointsWaiting_ = false;
    WorldPlacements placements_;  // for syncIn, kept to reuse its storage
};

}  // namespace kd
