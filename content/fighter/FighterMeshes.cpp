#include "content/fighter/FighterMeshes.h"

#include "engine/core/Engine.h"

namespace kd::content {

MeshDrawer& addShape(Engine& e, SceneObject& parent, const std::string& name, MeshShape shape,
                     const MaterialPtr& material, const glm::vec3& position, const glm::vec3& scale,
                     const glm::quat& rotation) {
    SceneObject& o = e.createObject(name, &parent);
    o.transform().setPositionInParent(position);
    o.transform().setRotationInParent(rotation);
    o.transform().setScaleInParent(scale);
    return o.attach<MeshDrawer>(shape, material);
}

MeshPtr makeTaperedBox(float bw, float bd, float tw, float td, float y0, float y1) {
    auto m = std::make_shared<Mesh>();
    const glm::vec3 b[4] = {
        {-bw / 2, y0, -bd / 2}, {bw / 2, y0, -bd / 2}, {bw / 2, y0, bd / 2}, {-bw / 2, y0, bd / 2}};
    const glm::vec3 t[4] = {
        {-tw / 2, y1, -td / 2}, {tw / 2, y1, -td / 2}, {tw / 2, y1, td / 2}, {-tw / 2, y1, td / 2}};
    // Four corners per face, wound so the face points outward; flat normals per face.
    auto quad = [&](glm::vec3 p0, glm::vec3 p1, glm::vec3 p2, glm::vec3 p3) {
        // Indices count on from the vertices already stored, so the second face has base 4 and
        // adds 4, 5, 6 and 4, 6, 7. Faces share no vertices, which keeps the edges hard: 24
        // vertices for 8 corners.
        const auto base = static_cast<std::uint32_t>(m->positions.size());
        glm::vec3 n = glm::cross(p1 - p0, p2 - p0);
        const float len = glm::length(n);
        // If the first three corners enclose no area, as on top when the top width is 0, the cross
        // product is zero and dividing by its length would give NaN; such a face gets an upward
        // normal instead.
        n = len > 0.0f ? n / len : glm::vec3(0, 1, 0);
        for (const glm::vec3& p : {p0, p1, p2, p3}) {
            m->positions.push_back(p);
            m->normals.push_back(n);
        }
        for (std::uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) m->indices.push_back(base + i);
    };
    quad(b[0], b[1], b[2], b[3]);  // bottom (faces -y)
    quad(t[3], t[2], t[1], t[0]);  // top
    quad(b[3], b[2], t[2], t[3]);  // front (+z)
    quad(b[1], b[0], t[0], t[1]);  // back
    quad(b[2], b[1], t[1], t[2]);  // right (+x)
    quad(b[0], b[3], t[3], t[0]);  // left
    m->changed();
    return m;
}

namespace {

// Adds the triangle a, b, c (counter-clockwise seen from its front) to the mesh.
void triangle(Mesh& m, glm::vec3 a, glm::vec3 b, glm::vec3 c) {
    const auto base = static_cast<std::uint32_t>(m.positions.size());
    m.positions.insert(m.positions.end(), {a, b, c});
    m.indices.insert(m.indices.end(), {base, base + 1, base + 2});
}

}  // namespace

MeshPtr makeRibbonTail(float width, float length, float curl) {
    auto m = std::make_shared<Mesh>();
    // Three strips down the tail, narrowing a little, bent back more towards the end.
    constexpr int kRows = 4;
    glm::vec3 left[kRows], right[kRows];
    for (int i = 0; i < kRows; ++i) {
        const float t = float(i) / float(kRows - 1);
        const float half = width * 0.5f * (1.0f - 0.15f * t);
        const glm::vec3 centre{0.0f, -length * t, -curl * t * t};
        left[i] = centre - glm::vec3(half, 0.0f, 0.0f);
        right[i] = centre + glm::vec3(half, 0.0f, 0.0f);
    }
    // The fork: the end's middle cut up into the last strip.
    const glm::vec3 notch =
        (left[kRows - 1] + right[kRows - 1]) * 0.5f + glm::vec3(0.0f, width * 0.45f, 0.0f);
    // Both faces: the one facing +z (towards the head) first, then the same wound the other way.
    for (int face = 0; face < 2; ++face) {
        auto tri = [&](glm::vec3 a, glm::vec3 b, glm::vec3 c) {
            if (face == 0)
                triangle(*m, a, b, c);
            else
                triangle(*m, a, c, b);
        };
        for (int i = 0; i + 2 < kRows; ++i) {
            tri(left[i], left[i + 1], right[i + 1]);
            tri(left[i], right[i + 1], right[i]);
        }
        const int a = kRows - 2, b = kRows - 1;
        tri(left[a], left[b], notch);
        tri(left[a], notch, right[a]);
        tri(right[a], notch, right[b]);
    }
    m->changed();
    return m;
}

MeshPtr makeBowLoops(float span, float height, float depth, float lift) {
    auto m = std::make_shared<Mesh>();
    for (float side : {-1.0f, 1.0f}) {
        // A square pyramid, its point at the knot and its base out at the loop's end.
        const glm::quat up = glm::angleAxis(glm::radians(side * lift), glm::vec3(0.0f, 0.0f, 1.0f));
        const glm::vec3 apex{0.0f};
        glm::vec3 base[4] = {{span, height * 0.5f, depth * 0.5f},
                             {span, height * 0.5f, -depth * 0.5f},
                             {span, -height * 0.5f, -depth * 0.5f},
                             {span, -height * 0.5f, depth * 0.5f}};
        for (glm::vec3& p : base) p = up * glm::vec3(side * p.x, p.y, p.z);
        for (int k = 0; k < 4; ++k) {
            const glm::vec3 a = base[k], b = base[(k + 1) % 4];
            // Outward from the pyramid's axis whichever side it is on.
            if (side > 0)
                triangle(*m, apex, b, a);
            else
                triangle(*m, apex, a, b);
        }
        if (side > 0) {
            triangle(*m, base[0], base[2], base[1]);
            triangle(*m, base[0], base[3], base[2]);
        } else {
            triangle(*m, base[0], base[1], base[2]);
            triangle(*m, base[0], base[2], base[3]);
        }
    }
    m->changed();
    return m;
}

}  // namespace kd::content
