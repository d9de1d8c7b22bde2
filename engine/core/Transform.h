#pragma once
// Placement of a scene object: local position, rotation and scale; world values derive from the
// parent chain. Euler angles are in degrees and composed yaw (y), then pitch (x), then roll (z),
// as a content author thinks of them; +z is forward, +y is up.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace kd {

class SceneObject;

class Transform {
public:
    explicit Transform(SceneObject& owner) : owner_(&owner) {}

    const glm::vec3& positionInParent() const { return positionInParent_; }
    const glm::quat& rotationInParent() const { return rotationInParent_; }
    const glm::vec3& scaleInParent() const { return scaleInParent_; }
    void setPositionInParent(const glm::vec3& p) { positionInParent_ = p; }
    void setRotationInParent(const glm::quat& q) { rotationInParent_ = glm::normalize(q); }
    void setScaleInParent(const glm::vec3& s) { scaleInParent_ = s; }
    glm::vec3 anglesInParent() const;
    void setAnglesInParent(const glm::vec3& degrees);

    glm::vec3 position() const;
    void setPosition(const glm::vec3& world);
    glm::quat rotation() const;
    void setRotation(const glm::quat& world);
    glm::vec3 worldAngles() const;
    void setWorldAngles(const glm::vec3& degrees);

    glm::vec3 forward() const { return rotation() * glm::vec3(0, 0, 1); }
    glm::vec3 up() const { return rotation() * glm::vec3(0, 1, 0); }
    glm::vec3 right() const { return rotation() * glm::vec3(1, 0, 0); }

    // Rotates about an axis given in the object's own frame.
    void rotateLocal(const glm::vec3& axis, float degrees);

    glm::mat4 localMatrix() const;
    glm::mat4 worldMatrix() const;
    glm::vec3 pointToWorld(const glm::vec3& local) const;
    glm::vec3 pointFromWorld(const glm::vec3& world) const;

    // Copies the placement values (used by template copies).
    void copyValuesFrom(const Transform& other);

private:
    SceneObject* owner_;
    glm::vec3 positionInParent_{0.0f};
    glm::quat rotationInParent_{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 scaleInParent_{1.0f};
};

// Math helpers shared by engine and game.
namespace math {
glm::quat fromEuler(const glm::vec3& degrees);
glm::vec3 toEuler(const glm::quat& q);  // each angle in [0, 360)
// Rotation whose +z points along forward, keeping up as close to `up` as possible; identity for a
// zero direction.
glm::quat lookRotation(const glm::vec3& forward, const glm::vec3& up = glm::vec3(0, 1, 0));
// Normalised linear interpolation, t clamped to [0, 1], shortest way round.
glm::quat nlerp(const glm::quat& a, const glm::quat& b, float t);
glm::vec3 lerp(const glm::vec3& a, const glm::vec3& b, float t);  // t clamped to [0, 1]
}  // namespace math

}  // namespace kd
