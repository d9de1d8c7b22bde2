#pragma once
// The crowd: five spectator templates ("Character1" .. "Character5"), chunky toy-like people each
// with a look of their own, carrying the crowd-member script, a pose and the crowd animator; and
// the stands of an arena with the audience controller that fills them.
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/render/Material.h"

namespace kd {
class Engine;
class SceneObject;
}  // namespace kd
class Audiencecontroller;

namespace kd::content {

inline constexpr int kSpectatorKinds = 5;

// Spectator `kind` (1..5) standing at the origin, facing +z, about 5 units tall.
SceneObject& buildSpectator(Engine& engine, int kind);

// Registers "Character1" .. "Character5".
void registerSpectatorTemplates(Engine& engine);

struct StandsLayout {
    glm::vec3 centre{0.0f};     // the middle of the ring; spectators face it
    float floorY = 0.0f;        // arena floor height
    float innerRadius = 15.0f;  // front edge of the first row
    int rows = 3;
    float rowDepth = 2.4f;     // horizontal depth of a row
    float rowRise = 1.8f;      // each row this much higher: heads and shoulders clear the row in front
    float seatSpacing = 2.1f;  // between spectators along a row
    // Sections of stand as (from, to) angles in degrees around the centre, 0 along +z, 90 along +x.
    // The default leaves the two sides open, where the camera swings behind the fighters.
    std::vector<glm::vec2> sections{{-55.0f, 55.0f}, {125.0f, 235.0f}};
    MaterialPtr stepMaterial;  // null: light concrete
    MaterialPtr edgeMaterial;  // the front face of each step; null: a darker band
};

// Builds the stepped stands, a seat marker for every spectator ("Seat" objects under "Stands") and
// the "Audience" object at the centre with the Audiencecontroller that fills the seats from the
// templates on its first frame. `standsOut`, when given, receives the "Stands" object (while a
// scene is being built its objects cannot be found by name yet).
Audiencecontroller& buildStands(Engine& engine, const StandsLayout& layout = {},
                                SceneObject** standsOut = nullptr);

// The seat positions the layout gives, front row first (what buildStands marks).
std::vector<glm::vec3> seatPositions(const StandsLayout& layout);

}  // namespace kd::content
