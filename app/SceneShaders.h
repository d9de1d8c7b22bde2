#pragma once
// The 3D renderer's GLSL: lit surfaces (instanced: each instance brings its placement and material),
// their depth for the shadow map, and the sky. The lit program comes in forms cut to what they draw
// (a software rasterizer runs every branch of a program, taken or not), and in a simple kind (no
// highlight, one shadow lookup, a cheaper gamma) for low quality.
#include <string>

namespace kd::app::shaders {

// Vertex attribute locations: the mesh's, then the instance's.
inline constexpr int kPosition = 0, kNormal = 1, kColor = 2, kSide = 3;
inline constexpr int kInstanceFirst = 4;  // 4..15, see InstanceData in SceneRenderer.cpp
inline constexpr int kInstanceVectors = 12;

struct LitForm {
    bool simple = false;
    int pattern = 0;  // MaterialPattern, 0..7
    bool unlit = false;
    bool shadows = false;
    int fogMode = 0;       // 0 none, 1 linear, 2 exponential, 3 exponential squared
    int directional = 0;   // lights, 0..4
    int points = 0;        // 0..8
    bool subject = false;  // the subject light too (materials marked `subject`)
    // One number per form, for keeping the built programs.
    int key() const {
        return (simple ? 1 : 0) | (pattern & 7) << 1 | (unlit ? 16 : 0) | (shadows ? 32 : 0) |
               (fogMode & 3) << 6 | (directional & 7) << 8 | (points & 15) << 11 | (subject ? 1 << 15 : 0);
    }
};

std::string litVertex(const LitForm& form);
std::string litFragment(const LitForm& form);
const char* depthVertex();
const char* depthFragment();
const char* skyVertex();
const char* skyFragment();

}  // namespace kd::app::shaders
