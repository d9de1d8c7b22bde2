#include "app/ShadowFit.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

namespace kd::app {

namespace {

// How far back along the light its eye sits from the middle of what it covers, and how deep it
// looks: casters up to this far towards the light still reach the ground.
constexpr float kLightBack = 60.0f;
constexpr float kLightDepth = 160.0f;

glm::vec3 upFor(const glm::vec3& dir) {
    return std::abs(dir.y) > 0.95f ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0);
}

ShadowView snapped(const glm::vec3& dir, const glm::vec3& focus, float radius, int mapSize) {
    glm::mat4 view = glm::lookAt(focus - dir * kLightBack, focus, upFor(dir));
    const float texel = 2.0f * radius / float(mapSize);
    const glm::vec4 origin = view * glm::vec4(0, 0, 0, 1);
    const glm::vec2 snap = glm::floor(glm::vec2(origin) / texel) * texel;
    view = glm::translate(glm::mat4(1.0f), glm::vec3(snap - glm::vec2(origin), 0.0f)) * view;
    ShadowView s;
    s.view = view;
    s.proj = glm::ortho(-radius, radius, -radius, radius, 1.0f, kLightDepth);
    return s;
}

}  // namespace

ShadowView shadowAroundView(const glm::vec3& lightDir, const glm::vec3& eye, const glm::vec3& forward,
                            int mapSize, float radius) {
    float d = 15.0f;
    if (forward.y < -0.05f) d = std::clamp(-eye.y / forward.y, 4.0f, 40.0f);
    return snapped(lightDir, eye + forward * d, radius, mapSize);
}

bool shadowAroundBounds(const glm::vec3& lightDir, const std::vector<Sphere>& bounds, int mapSize,
                        ShadowView& out) {
    if (bounds.empty()) return false;
    // Bounds across the light, in a frame that turns with the light only.
    const glm::mat4 axes = glm::lookAt(glm::vec3(0.0f), lightDir, upFor(lightDir));
    glm::vec3 lo(1e30f), hi(-1e30f);
    for (const Sphere& s : bounds) {
        const glm::vec3 c = glm::vec3(axes * glm::vec4(s.centre, 1.0f));
        lo = glm::min(lo, c - glm::vec3(s.radius));
        hi = glm::max(hi, c + glm::vec3(s.radius));
    }
    // A square in whole units with a unit of margin: the map's scale changes in steps, not with
    // every move of a fighter.
    const float half = std::ceil(std::max(hi.x - lo.x, hi.y - lo.y) * 0.5f) + 1.0f;
    const glm::vec3 mid = (lo + hi) * 0.5f;
    const glm::vec3 focus = glm::vec3(glm::inverse(axes) * glm::vec4(mid, 1.0f));
    out = snapped(lightDir, focus, half, mapSize);
    return true;
}

bool castsOnto(const glm::vec3& lightDir, const Sphere& caster, const std::vector<Sphere>& onto) {
    const glm::vec3 along = glm::normalize(lightDir);
    for (const Sphere& s : onto) {
        // The point of the sweep's middle line nearest the sphere (never behind the caster).
        const float t = std::max(0.0f, glm::dot(s.centre - caster.centre, along));
        if (glm::length(s.centre - (caster.centre + along * t)) <= caster.radius + s.radius) return true;
    }
    return false;
}

}  // namespace kd::app
