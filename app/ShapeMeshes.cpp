#include "app/ShapeMeshes.h"

#include <cmath>

#include <glm/geometric.hpp>

namespace kd::app {

namespace {

constexpr float kPi = 3.14159265358979f;

void quad(Geometry& g, std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d) {
    // a b c d counter-clockwise seen from the front
    g.indices.insert(g.indices.end(), {a, b, c, a, c, d});
}

// A latitude-longitude grid over the unit sphere from the pole at +y (ring 0) to -y. `split`
// duplicates the equator so that a capsule's halves can separate.
Geometry sphereGrid(int rings, int sectors, bool split) {
    Geometry g;
    if (rings % 2) ++rings;
    const int rows = rings + 1 + (split ? 1 : 0);
    for (int r = 0, ring = 0; r < rows; ++r) {
        const float phi = kPi * float(ring) / float(rings);
        const float y = std::cos(phi), s = std::sin(phi);
        const bool upper = split ? (r <= rings / 2) : (ring <= rings / 2);
        for (int k = 0; k <= sectors; ++k) {
            const float th = 2.0f * kPi * float(k) / float(sectors);
            const glm::vec3 p(s * std::sin(th), y, s * std::cos(th));
            Vertex v{p, p};
            if (split) v.side = upper ? 1.0f : -1.0f;
            g.vertices.push_back(v);
        }
        // With the equator doubled, the next row repeats the same ring once.
        if (!(split && r == rings / 2)) ++ring;
    }
    const int w = sectors + 1;
    for (int r = 0; r + 1 < rows; ++r)
        for (int k = 0; k < sectors; ++k) {
            const std::uint32_t a = r * w + k, b = (r + 1) * w + k, c = (r + 1) * w + k + 1,
                                d = r * w + k + 1;
            // Seen from outside, going down (b) then round (+theta) is counter-clockwise. At a pole
            // two corners are the same point: only the quad's other half has an area.
            if (r == 0)
                g.indices.insert(g.indices.end(), {a, b, c});
            else if (r + 2 == rows)
                g.indices.insert(g.indices.end(), {a, c, d});
            else
                quad(g, a, b, c, d);
        }
    return g;
}

}  // namespace

Geometry makeBox() {
    Geometry g;
    const glm::vec3 n[6] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
    for (const auto& f : n) {
        // Two axes in the face, chosen so that u x v = f.
        glm::vec3 u = std::abs(f.y) > 0.5f ? glm::vec3(0, 0, f.y > 0 ? 1 : -1) : glm::vec3(0, 1, 0);
        glm::vec3 v = glm::cross(f, u);
        u = glm::cross(v, f);
        const auto base = static_cast<std::uint32_t>(g.vertices.size());
        const glm::vec3 c = f * 0.5f;
        const glm::vec3 pts[4] = {c - u * 0.5f - v * 0.5f, c + u * 0.5f - v * 0.5f, c + u * 0.5f + v * 0.5f,
                                  c - u * 0.5f + v * 0.5f};
        for (const auto& p : pts) g.vertices.push_back(Vertex{p, f});
        // Make sure the winding faces out.
        const glm::vec3 cr = glm::cross(pts[1] - pts[0], pts[2] - pts[0]);
        if (glm::dot(cr, f) > 0)
            quad(g, base, base + 1, base + 2, base + 3);
        else
            quad(g, base, base + 3, base + 2, base + 1);
    }
    return g;
}

Geometry makeSphere(int rings, int sectors) {
    return sphereGrid(rings, sectors, false);
}
Geometry makeCapsule(int rings, int sectors) {
    return sphereGrid(rings, sectors, true);
}

Geometry makeCylinder(int sectors) {
    Geometry g;
    // Side: two rings with outward normals.
    for (int r = 0; r < 2; ++r)
        for (int k = 0; k <= sectors; ++k) {
            const float th = 2.0f * kPi * float(k) / float(sectors);
            const glm::vec3 n(std::sin(th), 0, std::cos(th));
            g.vertices.push_back(Vertex{n + glm::vec3(0, r == 0 ? 0.5f : -0.5f, 0), n});
        }
    const int w = sectors + 1;
    for (int k = 0; k < sectors; ++k) quad(g, k, w + k, w + k + 1, k + 1);
    // Caps.
    for (int cap = 0; cap < 2; ++cap) {
        const float y = cap == 0 ? 0.5f : -0.5f;
        const glm::vec3 n(0, cap == 0 ? 1.0f : -1.0f, 0);
        const auto centre = static_cast<std::uint32_t>(g.vertices.size());
        g.vertices.push_back(Vertex{{0, y, 0}, n});
        for (int k = 0; k <= sectors; ++k) {
            const float th = 2.0f * kPi * float(k) / float(sectors);
            g.vertices.push_back(Vertex{{std::sin(th), y, std::cos(th)}, n});
        }
        for (int k = 0; k < sectors; ++k) {
            const std::uint32_t a = centre + 1 + k, b = centre + 2 + k;
            if (cap == 0)
                g.indices.insert(g.indices.end(), {centre, a, b});
            else
                g.indices.insert(g.indices.end(), {centre, b, a});
        }
    }
    return g;
}

Geometry makePlane() {
    Geometry g;
    const glm::vec3 n(0, 1, 0);
    g.vertices = {Vertex{{-0.5f, 0, -0.5f}, n}, Vertex{{-0.5f, 0, 0.5f}, n}, Vertex{{0.5f, 0, 0.5f}, n},
                  Vertex{{0.5f, 0, -0.5f}, n}};
    quad(g, 0, 1, 2, 3);  // cross((-.5,0,.5)-(-.5,0,-.5), (.5,0,.5)-(-.5,0,-.5)) = +y
    return g;
}

Geometry makeDisc(int sectors) {
    Geometry g;
    const glm::vec3 n(0, 1, 0);
    g.vertices.push_back(Vertex{{0, 0, 0}, n});
    for (int k = 0; k <= sectors; ++k) {
        const float th = 2.0f * kPi * float(k) / float(sectors);
        g.vertices.push_back(Vertex{{std::sin(th), 0, std::cos(th)}, n});
    }
    for (int k = 0; k < sectors; ++k) {
        std::uint32_t a = 1 + k, b = 2 + k;
        // cross(a - 0, b - 0) with theta growing from +z toward +x points down: swap.
        g.indices.insert(g.indices.end(), {0u, b, a});
    }
    return g;
}

void orientOutward(Geometry& g) {
    // Judged on the capsule shape pulled apart, where the equator band has an area.
    auto at = [&](std::uint32_t i) { return g.vertices[i].position + glm::vec3(0, g.vertices[i].side, 0); };
    for (std::size_t i = 0; i + 2 < g.indices.size(); i += 3) {
        const glm::vec3 a = at(g.indices[i]), b = at(g.indices[i + 1]), c = at(g.indices[i + 2]);
        const glm::vec3 n = g.vertices[g.indices[i]].normal + g.vertices[g.indices[i + 1]].normal +
                            g.vertices[g.indices[i + 2]].normal;
        if (glm::dot(glm::cross(b - a, c - a), n) < 0) std::swap(g.indices[i + 1], g.indices[i + 2]);
    }
}

}  // namespace kd::app
