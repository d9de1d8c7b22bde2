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

enum class CameraBackdrop {
    Sky,          // the scene's sky (Lighting), falling back to the background colour
    PlainColor,   // `backgroundColor`
    OverEarlier,  // keep the colour of cameras drawn before, clear depth
    Nothing,      // keep both
};

struct Ray {
    glm::vec3 origin{0.0f};
    glm::vec3 direction{0.0f, 0.0f, 1.0f};  // unit length
};

class Camera : public ComponentOf<Camera> {
public:
    float fieldOfView = 60.0f;  // vertical, degrees
    // Narrower than this aspect (width / height), the vertical field widens so the horizontal one
    // stays as it is at this aspect: what is framed for a wide window keeps its sides in a narrow
    // one (a phone held upright), up to kMaxFieldOfView so a tall screen is not drawn through a
    // fish-eye. 0 keeps the vertical field whatever the aspect. Scenes are framed for 16:9.
    float keepWidthBelowAspect = 16.0f / 9.0f;
    // On an upright screen (taller than wide), the width kept is that of this aspect instead: a
    // narrower view, so what a scene frames fills a phone held upright rather than a strip of it.
    // 0 keeps keepWidthBelowAspect there too.
    float uprightKeepsWidthOf = 0.0f;
    static constexpr float kMaxFieldOfView = 90.0f;
    float nearClip = 0.3f;
    float farClip = 1000.0f;
    CameraBackdrop clear = CameraBackdrop::Sky;
    glm::vec4 backgroundColor{0.19f, 0.30f, 0.47f, 1.0f};
    // Cameras draw in ascending depth; the later one draws over the earlier.
    float depth = 0.0f;
    // Layers this camera draws (bit n = physics layer n).
    std::uint32_t layerMask = 0xFFFFFFFFu;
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
