#pragma once
// The geometry of the built-in shapes, made once at start: unit-sized, scaled per object.
#include <cstdint>
#include <vector>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace kd::app {

struct Vertex {
    glm::vec3 position;
    glm::vec3 normal;
    glm::vec4 color{1.0f};
    // Capsules: +1 for the upper half, -1 for the lower; the vertex shader pulls the halves apart
    // to the capsule's length, so one mesh serves every radius and height.
    float side = 0.0f;
};

struct Geometry {
    std::vector<Vertex> vertices;
    std::vector<std::uint32_t> indices;  // front faces wound so that cross(b - a, c - a) points out
};

Geometry makeBox();                            // -0.5 .. 0.5
Geometry makeSphere(int rings, int sectors);   // radius 1
Geometry makeCapsule(int rings, int sectors);  // radius 1 halves at y = 0, split by `side`
Geometry makeCylinder(int sectors);            // radius 1, y -0.5 .. 0.5, capped
Geometry makePlane();                          // x, z -0.5 .. 0.5, facing +y
Geometry makeDisc(int sectors);                // radius 1 in x-z, facing +y

// Turns every triangle whose winding disagrees with its vertex normals.
void orientOutward(Geometry& g);

}  // namespace kd::app
