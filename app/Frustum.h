#pragma once
// What a view can see, for culling: the six planes of a view-projection, tested against bounding
// spheres. Conservative: a sphere that only touches the corner region between two planes counts as
// seen, never the other way round.
#include <glm/geometric.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace kd::app {

struct Sphere {
    glm::vec3 centre{0.0f};
    float radius = 0.0f;
};

class Frustum {
public:
    // The planes of clip space (-w <= x, y, z <= w) carried back into world space.
    explicit Frustum(const glm::mat4& viewProj) {
        const glm::mat4 m = glm::transpose(viewProj);  // rows of the matrix as columns
        planes_[0] = m[3] + m[0];
        planes_[1] = m[3] - m[0];
        planes_[2] = m[3] + m[1];
        planes_[3] = m[3] - m[1];
        planes_[4] = m[3] + m[2];
        planes_[5] = m[3] - m[2];
        for (glm::vec4& p : planes_) {
            const float len = glm::length(glm::vec3(p));
            if (len > 0.0f) p /= len;
        }
    }

    bool sees(const Sphere& s) const {
        for (const glm::vec4& p : planes_)
            if (glm::dot(glm::vec3(p), s.centre) + p.w < -s.radius) return false;
        return true;
    }

private:
    glm::vec4 planes_[6];
};

}  // namespace kd::app
