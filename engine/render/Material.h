#pragma once
// How a surface looks: plain data the app's renderer reads. Materials are shared: renderers hold
// them by shared_ptr, so changing one recolours every renderer that uses it, and a theme swaps a
// renderer's list for another list.
#include <memory>
#include <string>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace kd {

// A simple procedural pattern, drawn in the object's local space, so a mat or a wall can have
// stripes or tiles without a texture.
enum class MaterialPattern {
    None,
    Checker,  // squares of `patternScale` units
    Stripes,  // stripes along local x, `patternScale` units wide
    Rings,    // concentric rings around the local y axis
    Windows,  // panes on upright faces, a floor and a bay every `patternScale` units; tops stay plain
};

struct Material {
    std::string name;
    glm::vec4 color{1.0f};     // base colour; alpha below 1 draws the surface blended, after opaque ones
    glm::vec3 emissive{0.0f};  // added after lighting (lanterns, neon, flames)
    bool unlit = false;        // colour as is: no lights, no fog
    bool doubleSided = false;  // no back-face culling
    MaterialPattern pattern = MaterialPattern::None;
    glm::vec4 patternColor{0.0f, 0.0f, 0.0f, 1.0f};
    float patternScale = 1.0f;
    // Windows: the share of panes lit from inside, which glow in `patternColor` after the lighting
    // (lit windows at night); 0 leaves every pane lit by the scene like the rest.
    float patternGlow = 0.0f;
    // How much of the scene's rim light this surface takes (0 none, 1 full): characters 1, ground 0.
    float rim = 1.0f;
    // Lit by the scene's subject light too (the fighters): see EnvironmentSettings.
    bool subject = false;
};

using MaterialPtr = std::shared_ptr<Material>;

inline MaterialPtr makeMaterial(glm::vec4 color, std::string name = {}) {
    auto m = std::make_shared<Material>();
    m->color = color;
    m->name = std::move(name);
    return m;
}

}  // namespace kd
