// The built-in shapes' meshes: closed surfaces (every edge between exactly two triangles, so no
// hole shows the sky through a head or a limb) made of triangles that all have an area, wound
// outward, at every cut the renderer uses.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <tuple>

#include <glm/geometric.hpp>

#include "app/ShapeMeshes.h"

namespace {

using kd::app::Geometry;

// Positions as the renderer places them (a capsule's halves pulled apart), rounded so the seams'
// duplicated vertices meet.
std::tuple<long, long, long> key(const kd::app::Vertex& v) {
    const glm::vec3 p = v.position + glm::vec3(0.0f, v.side, 0.0f);
    return {std::lround(p.x * 1e4f), std::lround(p.y * 1e4f), std::lround(p.z * 1e4f)};
}

TEST(ShapeMeshes, EveryCutIsClosedOutwardAndHasNoEmptyTriangle) {
    const struct {
        std::string name;
        Geometry g;
    } cases[] = {
        {"box", kd::app::makeBox()},
        {"sphere 16x28", kd::app::makeSphere(16, 28)},
        {"sphere 8x12", kd::app::makeSphere(8, 12)},
        {"sphere 4x6", kd::app::makeSphere(4, 6)},
        {"capsule 16x28", kd::app::makeCapsule(16, 28)},
        {"capsule 8x12", kd::app::makeCapsule(8, 12)},
        {"capsule 2x6", kd::app::makeCapsule(2, 6)},
        {"cylinder 28", kd::app::makeCylinder(28)},
        {"cylinder 8", kd::app::makeCylinder(8)},
    };
    for (auto c : cases) {
        SCOPED_TRACE(c.name);
        kd::app::orientOutward(c.g);
        ASSERT_EQ(c.g.indices.size() % 3, 0u);
        std::map<std::pair<std::tuple<long, long, long>, std::tuple<long, long, long>>, int> edges;
        glm::vec3 mid(0.0f);
        for (const auto& v : c.g.vertices) mid += v.position + glm::vec3(0.0f, v.side, 0.0f);
        mid /= float(c.g.vertices.size());
        for (std::size_t i = 0; i < c.g.indices.size(); i += 3) {
            const kd::app::Vertex* t[3] = {&c.g.vertices[c.g.indices[i]], &c.g.vertices[c.g.indices[i + 1]],
                                           &c.g.vertices[c.g.indices[i + 2]]};
            auto at = [](const kd::app::Vertex* v) { return v->position + glm::vec3(0.0f, v->side, 0.0f); };
            const glm::vec3 n = glm::cross(at(t[1]) - at(t[0]), at(t[2]) - at(t[0]));
            EXPECT_GT(glm::length(n), 1e-6f) << "triangle " << i / 3 << " has no area";
            // Convex shapes: a front face looks away from the middle.
            EXPECT_GT(glm::dot(n, (at(t[0]) + at(t[1]) + at(t[2])) / 3.0f - mid), 0.0f)
                << "triangle " << i / 3;
            for (int k = 0; k < 3; ++k) {
                auto a = key(*t[k]), b = key(*t[(k + 1) % 3]);
                if (b < a) std::swap(a, b);
                ++edges[{a, b}];
            }
        }
        for (const auto& [edge, count] : edges) EXPECT_EQ(count, 2) << "an edge of the surface is open";
    }
}

}  // namespace
