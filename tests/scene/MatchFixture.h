#pragma once
// A small arena for headless fight tests: the director with its camera rig, the kick meter, and two
// fighters whose clips are short and exact (impact at 0.4 s, end at 1.0 s of a kick; a reaction
// ends at 0.6 s), so the tests can count frames.
#include <memory>

#include "engine/animation/AnimationSystem.h"
#include "engine/animation/Animator.h"
#include "engine/core/Engine.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"
#include "engine/store/MemoryStore.h"
#include "game/match/AIplayercontroller.h"
#include "game/match/Gamemanager.h"
#include "game/match/Meterpinscript.h"
#include "game/match/Playercontroller.h"
#include "game/progression/Database.h"

namespace test {

inline constexpr float kDt = 1.0f / 60.0f;
inline constexpr float kKickImpact = 0.4f;
inline constexpr float kKickLength = 1.0f;
inline constexpr float kReactionLength = 0.6f;

// The fighters' graph with every parameter the game sets.
kd::AnimationGraphPtr fighterController();
// The camera's graph: shake triggers and the victory trigger.
kd::AnimationGraphPtr cameraController();

struct Arena {
    explicit Arena(float fightersApart = 5.0f, int opponentHealth = 100);
    ~Arena();

    void step(int frames = 1);
    void stepSeconds(float seconds);  // scaled game seconds, whatever the time scale
    // Taps the screen (nothing of the interface there) before the next frame.
    void tap();
    // Steps until the meter shows (false if it does not within `seconds`).
    bool waitForMeter(float seconds = 10.0f);

    std::unique_ptr<kd::Engine> engine;
    Gamemanager* director = nullptr;
    Meterpinscript* meter = nullptr;
    Playercontroller* player = nullptr;
    AIplayercontroller* opponent = nullptr;
    kd::SceneObject* pivot = nullptr;
    kd::SceneObject* arm = nullptr;
    kd::SceneObject* camera = nullptr;
};

}  // namespace test
