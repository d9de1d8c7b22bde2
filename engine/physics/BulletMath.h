/*
 * Copies values component by component, narrowing Bullet's scalars to float on the way back; a
 * transform made here carries rotation and position but no scale.
 */
#pragma once
// Conversions between GLM and Bullet values; for the physics sources only.
#include <btBulletDynamicsCommon.h>
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

namespace kd::bt {

inline btVector3 toBt(const glm::vec3& v) {
    return btVector3(v.x, v.y, v.z);
}
inline btQuaternion toBt(const glm::quat& q) {
    return btQuaternion(q.x, q.y, q.z, q.w);
}
inline glm::vec3 toGlm(const btVector3& v) {
    return glm::vec3(static_cast<float>(v.x()), static_cast<float>(v.y()), static_cast<float>(v.z()));
}
inline glm::quat toGlm(const btQuaternion& q) {
    // GLM's constructor takes w first, Bullet's takes it last: Bullet's identity (0, 0, 0, 1)
    // becomes (1, 0, 0, 0).
    return glm::quat(static_cast<float>(q.w()), static_cast<float>(q.x()), static_cast<float>(q.y()),
                     static_cast<float>(q.z()));
}
inline btTransform transform(const glm::quat& rotation, const glm::vec3& position) {
    return btTransform(toBt(rotation), toBt(position));
}

}  // namespace kd::bt
