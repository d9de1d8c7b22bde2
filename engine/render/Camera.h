#pragma once
// A view into the scene from its object's world placement, looking along the object's +z.
// Plain data for the app's renderer, plus the projection maths that the game and the renderer share.
#include <cstdint>

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/core/Component.h"

namespace kd {

enum class CameraClear {
    Sky,         // the scene's sky (RenderSettings), falling back to the background colour
    SolidColor,  // `backgroundColor`
    DepthOnly,   // keep the colour of cameras drawn before, clear depth
    Nothing,     // keep both
};

struct Ray {
    glm::vec3 origin{0.0f};
    glm::vec3 direction{0.0f, 0.0f, 1.0f};  // unit length
};

class Camera : public ComponentOf<Camera> {
public:
    // Vertical, degrees, as authored for a 16:9 screen. On a narrower one (a phone held upright)
    // the view opens up vertically so less is lost at the sides, up to kMaxFieldOfView.
    float fieldOfView = 60.0f;
    static constexpr float kAuthoredAspect = 16.0f / 9.0f;
    static constexpr float kMaxFieldOfView = 90.0f;
    float nearClip = 0.3f;
    float farClip = 1000.0f;
    CameraClear clear = CameraClear::Sky;
    glm::vec4 backgroundColor{0.19f, 0.30f, 0.47f, 1.0f};
    // Cameras draw in ascending depth; the later one draws over the earlier.
    float depth = 0.0f;
    // Layers this camera draws (bit n = physics layer n).
    std::uint32_t cullingMask = 0xFFFFFFFFu;
    // The game's main camera carries this mark.
    bool taggedMain = false;

    // The first enabled camera marked main on an active object, or nullptr.
    static Camera* main(Engine& engine);

    glm::mat4 viewMatrix() const;
    glm::mat4 projectionMatrix(float aspect) const;
    // The vertical field of view used at this aspect (degrees).
    float fieldOfViewAt(float aspect) const;
    // World point → window pixels (top-left origin) and depth along the view; z < 0 is behind.
    glm::vec3 worldToScreenPoint(const glm::vec3& world, glm::vec2 screenSize) const;
    // Window pixels (top-left origin) → a ray from the near plane into the scene.
    Ray screenPointToRay(glm::vec2 screenPoint, glm::vec2 screenSize) const;
};

}  // namespace kd
