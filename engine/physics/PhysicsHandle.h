#pragma once
// What a Bullet collision object stands for: stored in its user pointer, read by contact
// filtering and ray casts. For the physics sources only.
#include <vector>

class btCollisionObject;

namespace kd {

class SceneObject;
class RigidBody;
class Collider;

struct PhysicsHandle {
    SceneObject* object = nullptr;
    RigidBody* body = nullptr;  // absent for a static collider
    Collider* staticCollider = nullptr;
    std::vector<Collider*> parts;  // a body's colliders, in the order of its compound shape
    bool collidable = false;       // has at least one enabled collider

    static PhysicsHandle* of(const btCollisionObject& o);
};

}  // namespace kd
