#pragma once
// The arenas' looks as the designers wrote them in themes.json: five arenas, "Theme1" to "Theme5",
// each with three looks. A look restyles the camera background, the main light, the sky, the fog,
// the ambient light, the materials of named parts of the arena and switches on named decoration.
#include <array>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/render/Camera.h"
#include "engine/render/Lighting.h"
#include "engine/render/Material.h"

namespace kd::content {

inline constexpr int kArenaCount = 5;
inline constexpr int kLooksPerArena = 3;

struct MaterialLook {
    glm::vec4 color{1.0f};
    glm::vec3 emissive{0.0f};
    MaterialPattern pattern = MaterialPattern::None;
    glm::vec4 patternColor{0.0f, 0.0f, 0.0f, 1.0f};
    float patternScale = 1.0f;
    float patternGlow = 0.0f;
    float rim = 1.0f;
    bool unlit = false;

    MaterialPtr make() const;
};

struct ArenaLook {
    std::string name;
    CameraBackdrop clear = CameraBackdrop::Sky;
    glm::vec4 background{0.0f, 0.0f, 0.0f, 1.0f};
    float light = 1.0f;
    std::optional<SkyMaterial> sky;  // none keeps the arena's own sky
    glm::vec3 fog{0.8f};
    glm::vec3 ambient{0.4f};
    float rimStrength = 0.45f;
    // The fill light opposite the key and the soft back light (the key is the arena's own light,
    // whose intensity is `light`).
    glm::vec3 fillColor{0.62f, 0.72f, 1.0f};
    float fill = 0.38f;
    float back = 0.25f;
    std::vector<std::pair<std::string, MaterialLook>> materials;  // part name → its material
    std::vector<std::string> enable;                              // decoration groups switched on
};

struct ArenaTheme {
    std::string scene;  // "Theme1" ...
    std::string name;
    std::array<ArenaLook, kLooksPerArena> looks;
};

// Reads and checks themes.json (the part and decoration names are checked against the arenas when
// they are registered).
std::vector<ArenaTheme> parseThemes(const std::string& text, const std::string& file);

}  // namespace kd::content
