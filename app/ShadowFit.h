#pragma once
// Where the key light's shadow map lies: an orthographic view along the light. Either around the
// point the camera looks at (full quality: the ground near the fight and what stands on it), or
// fitted to marked bounds (the fighters and the mat), so a smaller map keeps its detail. Both snap
// the map to whole texels so shadow edges do not crawl as the camera or the fighters move.
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

#include "app/Frustum.h"

namespace kd::app {

struct ShadowView {
    glm::mat4 view{1.0f};
    glm::mat4 proj{1.0f};
    glm::mat4 viewProj() const { return proj * view; }
};

// A square `radius` around where a camera at `eye` looking along `forward` meets the ground (or
// 15 units ahead when it looks up).
ShadowView shadowAroundView(const glm::vec3& lightDir, const glm::vec3& eye, const glm::vec3& forward,
                            int mapSize, float radius = 24.0f);

// The smallest square (in whole units, plus a margin) that holds every sphere. False, with `out`
// left as it was, when there are none.
bool shadowAroundBounds(const glm::vec3& lightDir, const std::vector<Sphere>& bounds, int mapSize,
                        ShadowView& out);

// Whether a caster's shadow can fall on any of `onto`: the caster's sphere swept along the light
// (from where it stands, away from the light) meets one of them. The full map leaves the others out,
// so the stands' crowd costs nothing there.
bool castsOnto(const glm::vec3& lightDir, const Sphere& caster, const std::vector<Sphere>& onto);

}  // namespace kd::app
