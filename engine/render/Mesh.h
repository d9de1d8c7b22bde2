#pragma once
// A custom triangle mesh, plain data the app uploads once and again whenever `version` changes.
// Shared by shared_ptr between the renderers that draw it.
#include <cstdint>
#include <memory>
#include <vector>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace kd {

struct Mesh {
    // A range of `indices` drawn with one material: submesh i uses the renderer's material i
    // (the last material when the renderer has fewer).
    struct SubMesh {
        std::uint32_t firstIndex = 0;
        std::uint32_t indexCount = 0;
    };

    std::vector<glm::vec3> positions;
    std::vector<glm::vec3> normals;  // one per position; computed flat by the app when empty
    std::vector<glm::vec4> colors;   // optional, one per position, multiplied with the material colour
    // Triangles, wound so that cross(b - a, c - a) points out of the front face.
    std::vector<std::uint32_t> indices;
    std::vector<SubMesh> submeshes;  // empty: one submesh covering every index

    // Bump after editing the arrays so the app uploads them again.
    std::uint64_t version = 0;
    void changed() { ++version; }
};

using MeshPtr = std::shared_ptr<Mesh>;

}  // namespace kd
