#pragma once
// The fight as it stands in an arena scene, in the order the scene's scripts need one another:
// the match director (built first, so its reset of the shared match statics comes before any
// other script's hook), the interface with the progression screens (before the rest, so its
// collision rules and registration are in place), the camera rig, the kick meter, the effect
// pool, the level data handler with the two tables, the placers of the two sound managers, the
// two spawn points that make the fighters from the character templates, and the roster.
#include <memory>

#include <glm/vec3.hpp>

namespace kd {
class Camera;
class Engine;
}  // namespace kd
class Createplayer;
class Gamemanager;
class UIcontrol;

namespace kd::content {

struct GameData;

struct MatchPlan {
    glm::vec3 centre{0.0f};  // the ring's centre on the floor
    float apart = 6.0f;      // the fighters start a little beyond the fighting distance and walk in
    std::shared_ptr<const GameData> data;
};

struct MatchScene {
    UIcontrol* ui = nullptr;
    Gamemanager* director = nullptr;
    Camera* camera = nullptr;  // the fight camera
    Createplayer* playerSpawn = nullptr;
    Createplayer* opponentSpawn = nullptr;
};

MatchScene buildMatch(Engine& engine, const MatchPlan& plan);

}  // namespace kd::content
