/*
 * Stores placement relative to the parent and derives world values on demand by walking up the
 * parent chain; nothing is cached, so moving a parent moves its children at once, and deep trees
 * cost more per query. World setters convert back into the parent's space before storing. Angles
 * are in degrees at the interface, while rotations are held as quaternions.
 */
#include "engine/core/Transform.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/euler_angles.hpp>

#include "engine/core/SceneObject.h"

namespace kd {

namespace math {

// Applied to a vector, the rightmost factor acts first: roll about z, then pitch about x, then yaw
// about y. toEuler must extract in the same order.
glm::quat fromEuler(const glm::vec3& d) {
    const glm::vec3 r = glm::radians(d);
    return glm::angleAxis(r.y, glm::vec3(0, 1, 0)) * glm::angleAxis(r.x, glm::vec3(1, 0, 0)) *
           glm::angleAxis(r.z, glm::vec3(0, 0, 1));
}

static float wrap360(float deg) {
    float w = std::fmod(deg, 360.0f);
    if (w < 0.0f) w += 360.0f;
    // Adding 360 to a tiny negative angle lands at or just under 360; this makes it read as 0. An
    // input of -90 gives 270.
    if (w >= 360.0f - 1e-4f) w = 0.0f;
    return w;
}

// The rotation survives a round trip but the numbers may not: a pitch of 100 alone returns as 80,
// with yaw and roll of 180.
glm::vec3 toEuler(const glm::quat& q) {
    float yaw = 0, pitch = 0, roll = 0;
    glm::extractEulerAngleYXZ(glm::mat4_cast(glm::normalize(q)), yaw, pitch, roll);
    return {wrap360(glm::degrees(pitch)), wrap360(glm::degrees(yaw)), wrap360(glm::degrees(roll))};
}

glm::quat lookRotation(const glm::vec3& forward, const glm::vec3& up) {
    const float len = glm::length(forward);
    if (len < 1e-6f) return glm::quat(1, 0, 0, 0);
    const glm::vec3 f = forward / len;
    glm::vec3 r = glm::cross(up, f);
    if (glm::length(r) < 1e-6f) {
        // Looking straight up or down: any right vector will do.
        r = glm::cross(glm::vec3(0, 0, 1), f);
        // Reached when forward and up both lie along world z.
        if (glm::length(r) < 1e-6f) r = glm::vec3(1, 0, 0);
    }
    r = glm::normalize(r);
    const glm::vec3 u = glm::cross(f, r);
    glm::mat3 m(r, u, f);  // columns: local x, y, z in world space
    return glm::normalize(glm::quat_cast(m));
}

glm::quat nlerp(const glm::quat& a, const glm::quat& b, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    // q and -q are the same rotation; flipping the sign takes the shorter way round.
    glm::quat bb = glm::dot(a, b) < 0.0f ? -b : b;
    glm::quat r(a.w + (bb.w - a.w) * t, a.x + (bb.x - a.x) * t, a.y + (bb.y - a.y) * t,
                a.z + (bb.z - a.z) * t);
    return glm::normalize(r);
}

glm::vec3 lerp(const glm::vec3& a, const glm::vec3& b, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    return a + (b - a) * t;
}

}  // namespace math

glm::vec3 Transform::anglesInParent() const {
    return math::toEuler(rotationInParent_);
}
void Transform::setAnglesInParent(const glm::vec3& d) {
    rotationInParent_ = math::fromEuler(d);
}

glm::mat4 Transform::localMatrix() const {
    glm::mat4 m = glm::translate(glm::mat4(1.0f), positionInParent_);
    m *= glm::mat4_cast(rotationInParent_);
    return glm::scale(m, scaleInParent_);
}

glm::mat4 Transform::worldMatrix() const {
    const SceneObject* p = owner_->parent();
    return p ? p->transform().worldMatrix() * localMatrix() : localMatrix();
}

glm::vec3 Transform::position() const {
    const SceneObject* p = owner_->parent();
    return p ? glm::vec3(p->transform().worldMatrix() * glm::vec4(positionInParent_, 1.0f))
             : positionInParent_;
}

void Transform::setPosition(const glm::vec3& world) {
    const SceneObject* p = owner_->parent();
    positionInParent_ = p ? p->transform().pointFromWorld(world) : world;
}

glm::quat Transform::rotation() const {
    const SceneObject* p = owner_->parent();
    return p ? p->transform().rotation() * rotationInParent_ : rotationInParent_;
}

void Transform::setRotation(const glm::quat& world) {
    const SceneObject* p = owner_->parent();
    // World rotation is parent times local, so the parent's inverse goes on the left.
    rotationInParent_ = glm::normalize(p ? glm::inverse(p->transform().rotation()) * world : world);
}

glm::vec3 Transform::worldAngles() const {
    return math::toEuler(rotation());
}
void Transform::setWorldAngles(const glm::vec3& d) {
    setRotation(math::fromEuler(d));
}

// Multiplying on the right turns about the object's own axes. The axis needs a non-zero length.
void Transform::rotateLocal(const glm::vec3& axis, float degrees) {
    rotationInParent_ =
        glm::normalize(rotationInParent_ * glm::angleAxis(glm::radians(degrees), glm::normalize(axis)));
}

glm::vec3 Transform::pointToWorld(const glm::vec3& local) const {
    return glm::vec3(worldMatrix() * glm::vec4(local, 1.0f));
}

// Needs an invertible matrix, so no scale in the chain may be zero.
glm::vec3 Transform::pointFromWorld(const glm::vec3& world) const {
    return glm::vec3(glm::inverse(worldMatrix()) * glm::vec4(world, 1.0f));
}

void Transform::copyValuesFrom(const Transform& other) {
    positionInParent_ = other.positionInParent_;
    rotationInParent_ = other.rotationInParent_;
    scaleInParent_ = other.scaleInParent_;
}

}  // namespace kd
