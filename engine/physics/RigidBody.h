#pragma once
// A physics body on its object. Its shape is made of the enabled colliders on the same object
// (capsule, box, sphere); its layer is the object's layer, read at every contact check and ray
// cast, so changing the layer needs no further call.
//
// Dynamic (the default): gravity, contacts and impulses move it and it drives its object.
// Kinematic: it follows its object (animation, scripts) and pushes dynamic bodies out of its way;
// nothing moves it.
//
// The body exists in the world while the component is enabled on an active object and the engine
// has a PhysicsWorld; on disable or destroy it leaves (its colliders become static colliders if
// the object stays). The centre of mass is the centre of the colliders, so a limb whose capsule
// hangs below its joint swings like one.
#include <memory>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Component.h"

class btRigidBody;

namespace kd {

class WorldPlacements;

class PhysicsWorld;
class Collider;
class Joint;

class RigidBody : public ComponentOf<RigidBody> {
public:
    // Constraint bits: freeze movement along, or rotation about, a world axis.
    enum Constraint : int {
        FreezeNone = 0,
        FreezePositionX = 2,
        FreezePositionY = 4,
        FreezePositionZ = 8,
        FreezeRotationX = 16,
        FreezeRotationY = 32,
        FreezeRotationZ = 64,
        FreezePosition = FreezePositionX | FreezePositionY | FreezePositionZ,
        FreezeRotation = FreezeRotationX | FreezeRotationY | FreezeRotationZ,
        FreezeAll = FreezePosition | FreezeRotation,
    };

    RigidBody();
    RigidBody(const RigidBody& other);  // the settings; the copy makes its own body
    ~RigidBody() override;

    float mass() const { return mass_; }
    void setMass(float mass);  // kept above a small positive floor
    bool hasGravity() const { return hasGravity_; }
    void setHasGravity(bool on);
    bool movedByCode() const { return kinematic_; }
    // Turning kinematic stops the body; turning dynamic starts it at rest where its object is.
    void setMovedByCode(bool on);
    int constraints() const { return constraints_; }
    void setConstraints(int bits);  // velocity along frozen axes is dropped at once
    // Fractions of linear and angular velocity lost per second.
    float linearDamping() const { return linearDamping_; }
    float angularDamping() const { return angularDamping_; }
    void setDamping(float linear, float angular);

    // World velocities; angular in radians per second. A kinematic body reports the motion its
    // object made over the last step and ignores the setters.
    glm::vec3 velocity() const;
    void setVelocity(const glm::vec3& v);
    glm::vec3 angularVelocity() const;
    void setAngularVelocity(const glm::vec3& w);

    // An instant change of momentum (mass × velocity) through the centre of mass, or at a world
    // point (which also turns the body). Frozen axes are kept. No effect on a kinematic body or
    // one not in a world.
    void addImpulse(const glm::vec3& impulse);
    void addImpulseAtPosition(const glm::vec3& impulse, const glm::vec3& worldPoint);

    bool inWorld() const;
    bool isSleeping() const;
    void wakeUp();
    glm::vec3 centerOfMass() const;  // world position

    // Rebuilds the shape from the colliders and the object's current scale. Collider changes do
    // this by themselves; call it after rescaling the object at run time.
    void refresh();

protected:
    void onEnabled() override;
    void onDisabled() override;
    void onDestroyed() override;

private:
    friend class PhysicsWorld;
    friend class Collider;
    friend class Joint;
    struct Runtime;

    void create(PhysicsWorld& world);
    void release(bool leaveStaticColliders);
    void rebuild();  // the colliders changed: new shape, same motion
    void applyType();
    void applyConstraints();
    void applyGravity();
    void placeFromObject();  // body where its object is now
    // Called by the world each step.
    int hierarchyDepth() const;
    void syncIn(bool refreshBounds, WorldPlacements& placements);
    // A body that has been still for `seconds` may go to sleep with its island.
    void sleepIfStill(float seconds);
    // A kinematic body's placement now is where its next step starts from (its speed then is
    // measured from it), as a step that ran would have left it.
    void keepPlacementForNextStep();
    void writeBack();
    // Joints that hold this body, so they can follow it in and out of the world.
    btRigidBody* bulletBody() const;
    glm::vec3 comOffset() const;              // centre of mass from the origin, object's rotated frame
    void forgetCollider(Collider& collider);  // it leaves before the body does
    void attachJoint(Joint& joint);
    void detachJoint(Joint& joint);

    float mass_ = 1.0f;
    bool hasGravity_ = true;
    bool kinematic_ = false;
    int constraints_ = FreezeNone;
    float linearDamping_ = 0.0f;
    float angularDamping_ = 0.05f;

    int depth_ = 0;                // in the object tree, for the write-back order
    std::unique_ptr<Runtime> rt_;  // present while in a world
};

}  // namespace kd
