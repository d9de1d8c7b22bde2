#pragma once
// What a camera must keep out of: the boxes the scene's shapes fill (each renderer's shape in its
// own placement, scale included), and tests of a point or a line of sight against them.
#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/render/MeshDrawer.h"

namespace scenebounds {

struct ShapeBox {
    const kd::MeshDrawer* renderer = nullptr;
    glm::mat4 toLocal{1.0f};  // world → the shape's own frame
    glm::vec3 axisScale{1.0f};
    glm::vec3 min{0.0f}, max{0.0f};

    std::string name() const { return renderer->object().name(); }
    // Whether p lies within `margin` world units of the box.
    bool contains(const glm::vec3& p, float margin) const {
        const glm::vec3 l = glm::vec3(toLocal * glm::vec4(p, 1.0f));
        const glm::vec3 m = margin / axisScale;
        return glm::all(glm::greaterThanEqual(l, min - m)) && glm::all(glm::lessThanEqual(l, max + m));
    }
    // Whether the segment a → b passes through the box (slab test in the shape's frame).
    bool blocks(const glm::vec3& a, const glm::vec3& b) const {
        const glm::vec3 la = glm::vec3(toLocal * glm::vec4(a, 1.0f));
        const glm::vec3 lb = glm::vec3(toLocal * glm::vec4(b, 1.0f));
        const glm::vec3 d = lb - la;
        float t0 = 0.0f, t1 = 1.0f;
        for (int i = 0; i < 3; ++i) {
            if (std::abs(d[i]) < 1e-7f) {
                if (la[i] < min[i] || la[i] > max[i]) return false;
                continue;
            }
            float ta = (min[i] - la[i]) / d[i], tb = (max[i] - la[i]) / d[i];
            if (ta > tb) std::swap(ta, tb);
            t0 = std::max(t0, ta);
            t1 = std::min(t1, tb);
            if (t0 > t1) return false;
        }
        return true;
    }
};

inline ShapeBox boxOf(const kd::MeshDrawer& r) {
    ShapeBox box;
    box.renderer = &r;
    glm::vec3 half(0.5f);
    glm::vec3 lo(0.0f), hi(0.0f);
    switch (r.shape) {
        case kd::MeshShape::Box:
            half = r.size * 0.5f;
            break;
        case kd::MeshShape::Sphere:
            half = glm::vec3(r.radius);
            break;
        case kd::MeshShape::Capsule:
        case kd::MeshShape::Cylinder:
            half = {r.radius, r.height * 0.5f, r.radius};
            break;
        case kd::MeshShape::Plane:
            half = {r.size.x * 0.5f, 0.0f, r.size.z * 0.5f};
            break;
        case kd::MeshShape::Disc:
            half = {r.radius, 0.0f, r.radius};
            break;
        case kd::MeshShape::Custom:
            if (r.mesh && !r.mesh->positions.empty()) {
                lo = hi = r.mesh->positions.front();
                for (const glm::vec3& p : r.mesh->positions) {
                    lo = glm::min(lo, p);
                    hi = glm::max(hi, p);
                }
            }
            break;
    }
    if (r.shape != kd::MeshShape::Custom) {
        lo = -half;
        hi = half;
    }
    box.min = lo;
    box.max = hi;
    const glm::mat4 world = r.object().transform().worldMatrix() * glm::translate(glm::mat4(1.0f), r.center) *
                            glm::mat4_cast(r.orientation);
    box.toLocal = glm::inverse(world);
    box.axisScale = {glm::length(glm::vec3(world[0])), glm::length(glm::vec3(world[1])),
                     glm::length(glm::vec3(world[2]))};
    box.axisScale = glm::max(box.axisScale, glm::vec3(1e-4f));
    return box;
}

// The shapes of every visible renderer on an active object that `keep` accepts.
inline std::vector<ShapeBox> shapesOf(kd::Engine& engine,
                                      const std::function<bool(const kd::SceneObject&)>& keep) {
    std::vector<ShapeBox> out;
    for (const auto& o : engine.objects()) {
        if (o->destroyed() || !o->activeInTree() || !keep(*o)) continue;
        for (const kd::MeshDrawer* r : o->findComponents<kd::MeshDrawer>())
            if (r->enabled() && r->visible) out.push_back(boxOf(*r));
    }
    return out;
}

}  // namespace scenebounds
