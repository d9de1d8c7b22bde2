#pragma once
// A light. A directional light shines along its object's +z; a point light from its object's
// position out to `range`. The scene's look (ambient, rim, sky, fog) is in Lighting.
#include <glm/vec3.hpp>

#include "engine/core/Component.h"

namespace kd {

enum class LightType { Directional, Point };

class Light : public ComponentOf<Light> {
public:
    LightType type = LightType::Directional;
    glm::vec3 color{1.0f};
    float intensity = 1.0f;
    float range = 10.0f;  // point lights
    // The renderer draws a shadow from the first enabled directional light that casts one.
    bool castsShadows = false;
};

}  // namespace kd
