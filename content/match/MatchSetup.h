#pragma once
// The fight as it stands in an arena scene: the interface (built first, so its collision rules and
// registration are in place), the match director with the camera rig, the kick meter, the effect
// pool, the two sound managers, and the two fighters facing each other across the ring centre.
#include <glm/vec3.hpp>

#include "game/match/AIplayercontroller.h"

namespace kd {
class Engine;
}

namespace kd::content {

struct MatchPlan {
    glm::vec3 centre{0.0f};  // the ring's centre on the floor
    float apart = 6.0f;      // the fighters start a little beyond the fighting distance and walk in
    int playerCharacter = 1;
    int opponentCharacter = 2;
    int opponentHealth = 100;
    AIplayercontroller::AIplayerLevel opponentSkill = AIplayercontroller::AIplayerLevel::Easy;
};

void buildMatch(Engine& engine, const MatchPlan& plan);

}  // namespace kd::content
