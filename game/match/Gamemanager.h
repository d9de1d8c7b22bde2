#pragma once
// The match director: the hub of the fight. It starts play, owns the two turn flags the fighters
// hand back and forth, steers the camera rig after every frame (turn swing, dolly, facing, the
// clamp around the arena centre), runs the slow-motion finishing kick and the victory camera on
// physics steps, and places hit effects and power objects for the fighters.
#include <cstdint>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <optional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/EngineValue.h"
#include "engine/core/Ref.h"
#include "engine/physics/RayHit.h"
#include "game/progression/Matchflags.h"

namespace kd {
class Animator;
class Camera;
class SceneObject;
}  // namespace kd

class Basescript;
class Createplayer;
class Meterpinscript;
class Poolmanager;
class UIcontrol;

class Gamemanager : public kd::ComponentOf<Gamemanager> {
public:
    kd::Ref<Basescript> Player;
    kd::Ref<Basescript> AIplayer;
    kd::Ref<kd::SceneObject> Camerapoint;
    kd::Ref<UIcontrol> _UIcontrolref;
    kd::Ref<kd::SceneObject> Maincameraobj;
    // Shared by every script of the match. The director resets them in its created hook only;
    // the others set them in their first-frame hook or later, so a reset never undoes a block.
    static inline kd::EngineValue<bool> Stopchecking{false};
    static inline kd::EngineValue<bool>& Inputrestricted = Matchflags::Inputrestricted;
    bool Checkfinishmove = false;
    bool Isgamestarted = false;
    float rotationvvalue = 0.0f;
    kd::Ref<kd::Animator> Cameraaimator;
    kd::Ref<kd::SceneObject> Playermeterobj;
    kd::Ref<kd::SceneObject> Midpoint;
    kd::Ref<Poolmanager> _poolmanagerref;
    glm::vec3 Initalrotation{0.0f};
    glm::vec3 Initialposition{0.0f};
    glm::vec3 InitialMaincamerarotation{0.0f};
    float Initialfieldofview = 60.0f;  // the fight camera's, when play began
    kd::Ref<Meterpinscript> Playermeterscriptref;
    float Distancevalue = 4.3f;
    bool Dontchangecamera = false;
    kd::Ref<Createplayer> Playercreator;
    static inline kd::EngineValue<int> Createplayerindexvalue{-1};
    float Playersrange = 10.0f;
    std::vector<kd::Ref<Basescript>> Allplayers;
    bool Isgamerunning = false;
    glm::vec3 Playerpos{0.0f};
    glm::vec3 AIplayerpos{0.0f};
    glm::vec3 Camerposition{0.0f};
    glm::vec2 camdir{0.0f};
    glm::vec2 Cameraangles{0.0f};
    glm::vec3 offset{0.0f};
    glm::vec3 offset1{0.0f};
    float distancebetweenopponent = 0.0f;
    float Timervalue = 0.0f;
    bool Playerismoving = false;
    bool Playerturn = false;
    bool AIplayerturn = false;
    bool Playerperformedaction = false;
    glm::vec3 maincampos{0.0f};
    glm::vec3 maincamrot{0.0f};
    glm::vec3 Maincamerachildpos{0.0f};
    std::uint32_t Currentlayermask = 0;
    float tempvalue = 0.0f;
    std::uint32_t Layermaskvalplayer = 0;
    float diffvalue = 0.0f;
    std::optional<kd::RayHit> hit;
    float value = 1.0f;

    static Gamemanager* Instance();

    void CreateMidpoint();
    void Startgamenow();
    void GetHiteffectforAIplayer();
    void GetHiteffectforplayer();
    void Enablepowerobject(glm::vec3 position);
    void Shakecam(int level);
    bool Isplayerawayformrange() const { return distancebetweenopponent > Distancevalue; }
    // The fight camera. It sits below the rig's animated object (Cameraaimator), not on it.
    kd::Camera* Fightcamera() const;

    bool receive(std::string_view operation) override;
    void remapRefs(const kd::RefRemap& remap) override;

protected:
    void onCreated() override;
    void onFirstFrame() override;
    void onPhysicsStep() override;
    void onAfterFrame() override;

private:
    static kd::EngineRef<Gamemanager> _instance;

    glm::vec3 Lookdirection(const kd::SceneObject& Reqiredobj, const kd::SceneObject& Targetobj) const;
    // Swings the camera arm toward a local depth and yaw by the fraction dt * 3.
    void swingCamera(float depth, float yaw, float dt);
    bool reducedMotion();
    // Turns an object toward the rotation that looks along `direction` by `fraction`.
    static void turnToward(kd::SceneObject& obj, glm::vec3 direction, float fraction);
    void placeHitEffect(Basescript& kicker, Basescript& target, int kickerLayer);
    kd::SceneObject* cameraObject() const;
    // What the director does when the roster or the arena's look tell it something
    // (GamemanagerListens.cpp).
    void listenToTheScreens();
};
