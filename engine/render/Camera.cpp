#include "engine/render/Camera.h"

#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"

namespace kd {

Camera* Camera::main(Engine& engine) {
    // The first in scene order: objects as they were made, an object's cameras in their order.
    std::vector<Camera*> cameras;
    engine.collect(cameras);
    Camera* first = nullptr;
    for (Camera* c : cameras) {
        if (!c->taggedMain) continue;
        if (!first || c->object().creationOrder() < first->object().creationOrder()) first = c;
    }
    return first;
}

glm::mat4 Camera::viewMatrix() const {
    const Transform& t = object().transform();
    // Scale is left out: a camera under a scaled parent still sees the world at its true size.
    glm::mat4 world = glm::translate(glm::mat4(1.0f), t.position()) * glm::mat4_cast(t.rotation());
    // The camera looks along its +z with +x to the right of the screen; the projection wants -z ahead.
    return glm::scale(glm::mat4(1.0f), glm::vec3(1.0f, 1.0f, -1.0f)) * glm::inverse(world);
}

float Camera::fieldOfViewAt(float aspect) const {
    const float keep =
        aspect < 1.0f && uprightKeepsWidthOf > 0.0f ? uprightKeepsWidthOf : keepWidthBelowAspect;
    if (aspect <= 1e-6f || aspect >= keep || fieldOfView >= kMaxFieldOfView) return fieldOfView;
    // The vertical angle that shows the framed width at this aspect, capped.
    const float halfWidth = std::tan(glm::radians(fieldOfView) * 0.5f) * keep;
    const float wanted = glm::degrees(2.0f * std::atan(halfWidth / aspect));
    return std::min(wanted, kMaxFieldOfView);
}

glm::mat4 Camera::projectionMatrix(float aspect) const {
    const float a = aspect > 1e-6f ? aspect : 1.0f;
    return glm::perspective(glm::radians(fieldOfViewAt(a)), a, nearClip, farClip);
}

glm::vec3 Camera::worldToScreenPoint(const glm::vec3& world, glm::vec2 screenSize) const {
    const glm::vec4 clip =
        projectionMatrix(screenSize.x / screenSize.y) * viewMatrix() * glm::vec4(world, 1.0f);
    const Transform& t = object().transform();
    const float ahead = glm::dot(world - t.position(), t.forward());
    if (std::abs(clip.w) < 1e-7f) return {screenSize * 0.5f, ahead};
    const glm::vec2 ndc = glm::vec2(clip) / clip.w;
    return {(ndc.x * 0.5f + 0.5f) * screenSize.x, (0.5f - ndc.y * 0.5f) * screenSize.y, ahead};
}

Ray Camera::screenPointToRay(glm::vec2 p, glm::vec2 screenSize) const {
    const glm::mat4 inv = glm::inverse(projectionMatrix(screenSize.x / screenSize.y) * viewMatrix());
    const glm::vec2 ndc(p.x / screenSize.x * 2.0f - 1.0f, 1.0f - p.y / screenSize.y * 2.0f);
    glm::vec4 n = inv * glm::vec4(ndc, -1.0f, 1.0f);
    glm::vec4 f = inv * glm::vec4(ndc, 1.0f, 1.0f);
    const glm::vec3 a = glm::vec3(n) / n.w;
    const glm::vec3 b = glm::vec3(f) / f.w;
    return Ray{a, glm::normalize(b - a)};
}

}  // namespace kd
