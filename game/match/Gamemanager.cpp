/*
 * Drives the fight's turns, camera rig and effects from engine hooks. The first-frame hook arms
 * two delayed calls: one makes the arena centre, the later one gives the player the first turn.
 * From then on onAfterFrame places the fighters and the rig, until Checkfinishmove (set by the
 * meter) or the shared Stopchecking hands the rig to onPhysicsStep. Both hooks return early until
 * Midpoint and the two fighters exist, so nothing is placed before CreateMidpoint has run.
 */
#include "game/match/Gamemanager.h"

#include <glm/geometric.hpp>

#include "engine/access/Accessibility.h"
#include "engine/animation/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "engine/log/Log.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"
#include "game/match/Basescript.h"
#include "game/match/MatchNotices.h"
#include "game/match/Poolmanager.h"
#include "game/progression/Database.h"

kd::EngineRef<Gamemanager> Gamemanager::_instance;

namespace {
// Fixed placements of the camera arm for each side's turn: local depth and yaw.
constexpr float kPlayerSideDepth = 7.5f;
constexpr float kPlayerSideYaw = 120.0f;
constexpr float kOpponentSideDepth = -7.5f;
constexpr float kOpponentSideYaw = 60.0f;
constexpr int kPlayerBodyLayer = 9;
constexpr int kOpponentBodyLayer = 10;
constexpr float kHitRayLength = 10.0f;
}  // namespace

Gamemanager* Gamemanager::Instance() {
    return _instance.get();
}

void Gamemanager::onCreated() {
    _instance = this;
    listenToTheScreens();
    // What the last match left in the shared statics and the clock is put back here, in the created
    // hook: every created hook of a loaded scene runs before any first-frame hook, and the arena
    // builder makes the director first, so no other script's hook can come before this reset, and
    // a block another script sets (the tutorial's, at its start) is never undone by it.
    engine().clock().setGameSpeed(1.0f);
    Stopchecking = false;
    Inputrestricted = false;
}

void Gamemanager::onFirstFrame() {
    Isgamestarted = false;
    Isgamerunning = true;
    engine().notices().tell(DirectorStarted{*this});  // the interface answers with itself
    if (Poolmanager::Obj) _poolmanagerref = Poolmanager::Obj;
    Playerturn = false;
    AIplayerturn = false;
    // The centre has to exist before the first turn. From 0.1 s the rig hooks run with both turn
    // flags false, so they face, clamp and dolly but do not swing, until Startgamenow sets
    // Playerturn at 2 s.
    callLater("Startgamenow", 2.0f);
    callLater("CreateMidpoint", 0.1f);
    Currentlayermask = ~(1u << 11);
    kd::log::info("Level " + std::to_string(Database::Levelsnumber()));
    kd::log::info("Character " + Database::GetAllcharacters());
    kd::log::info("Coins  " + std::to_string(Database::Totalcoins()));
}

void Gamemanager::CreateMidpoint() {
    kd::SceneObject& mid = engine().createObject("Midpoint");
    Midpoint = mid;
    if (!Player || !AIplayer) return;
    const glm::vec3 m = mid.transform().position();
    const glm::vec3 p = Player->object().transform().position();
    const glm::vec3 a = AIplayer->object().transform().position();
    // With the new object at the origin this is the average of the two fighters: x of -2 and 4
    // give (-2 + 4) * 0.5 = 1.
    mid.transform().setPosition(((p - m) + (a - m)) * 0.5f);
}

void Gamemanager::Startgamenow() {
    AIplayerturn = false;
    Playerturn = true;
    Isgamestarted = true;
    if (Camerapoint) Initalrotation = Camerapoint->transform().anglesInParent();
    if (Maincameraobj) {
        Initialposition = Maincameraobj->transform().positionInParent();
        InitialMaincamerarotation = Maincameraobj->transform().anglesInParent();
    }
    if (const kd::Camera* cam = Fightcamera()) Initialfieldofview = cam->fieldOfView;
    if (Playermeterscriptref) engine().notices().tell(MatchStarted{*this});
}

glm::vec3 Gamemanager::Lookdirection(const kd::SceneObject& Reqiredobj,
                                     const kd::SceneObject& Targetobj) const {
    const glm::vec3 d = Targetobj.transform().position() - Reqiredobj.transform().position();
    const float len = glm::length(d);
    if (len < 1e-6f) return glm::vec3(0.0f);
    glm::vec3 n = d / len;
    // Dropping the height after the division leaves a vector shorter than 1 when the heights
    // differ: an offset of (3, 4, 0) gives (0.6, 0, 0).
    n.y = 0.0f;  // kept upright; deliberately not normalised again
    return n;
}

void Gamemanager::turnToward(kd::SceneObject& obj, glm::vec3 direction, float fraction) {
    const glm::quat target = kd::math::lookRotation(direction, glm::vec3(0, 1, 0));
    obj.transform().setRotation(kd::math::nlerp(obj.transform().rotation(), target, fraction));
}

bool Gamemanager::reducedMotion() {
    return kd::Accessibility::of(engine()).reducedMotion();
}

// Only the arm's depth and yaw are driven; its x, height, pitch and roll are read back and kept.
// At dt 0.02 the share is 0.06, so on the way from -7.5 to 7.5 the first call covers 0.9 and ends
// at -6.6.
void Gamemanager::swingCamera(float depth, float yaw, float dt) {
    if (!Maincameraobj) return;
    // With reduced motion the camera cuts to the other side instead of swinging round.
    const float share = reducedMotion() ? 1.0f : dt * 3.0f;
    kd::Transform& arm = Maincameraobj->transform();
    const glm::vec3 p = arm.positionInParent();
    arm.setPositionInParent(kd::math::lerp(p, glm::vec3(p.x, p.y, depth), share));
    const glm::vec3 e = arm.anglesInParent();
    arm.setRotationInParent(
        kd::math::nlerp(arm.rotationInParent(), kd::math::fromEuler({e.x, yaw, e.z}), share));
}

kd::Camera* Gamemanager::Fightcamera() const {
    return Cameraaimator ? Cameraaimator->object().findInChildren<kd::Camera>() : nullptr;
}

kd::SceneObject* Gamemanager::cameraObject() const {
    return Cameraaimator ? &Cameraaimator->object() : nullptr;
}

void Gamemanager::onAfterFrame() {
    // The two flags hand the rig to onPhysicsStep; without this return both hooks would pull the
    // same transforms toward different poses.
    if (!Midpoint || !Player || !AIplayer || Stopchecking || Checkfinishmove) return;
    const float dt = engine().clock().frameSeconds();
    // Kept at zero while the fight runs, so the 2 s wait in onPhysicsStep counts from the moment
    // Stopchecking is set.
    Timervalue = 0.0f;

    kd::SceneObject* meter = Playermeterobj.get();
    if (Playerturn && Player->Isplayerready) {
        // The meter hides itself a second after the press, when the turn can still be the
        // player's. Isplayerperformedaction keeps it from being opened again in that time.
        if (meter && !meter->isOn() && !Player->Isplayerperformedaction) meter->setOn(true);
        swingCamera(kPlayerSideDepth, kPlayerSideYaw, dt);
    }
    if (AIplayerturn && AIplayer->Isplayerready) {
        if (meter && meter->isOn()) meter->setOn(false);
        if (!Dontchangecamera) swingCamera(kOpponentSideDepth, kOpponentSideYaw, dt);
    }

    kd::SceneObject& playerObj = Player->object();
    kd::SceneObject& opponentObj = AIplayer->object();
    Playerpos = playerObj.transform().position();
    AIplayerpos = opponentObj.transform().position();
    Camerposition = (Playerpos + AIplayerpos) * 0.5f;
    if (Camerapoint) Camerapoint->transform().setPosition(Camerposition);

    if (!Player->Isactionstarted) turnToward(playerObj, Lookdirection(playerObj, opponentObj), dt * 5.0f);
    if (!AIplayer->Isactionstarted) turnToward(opponentObj, Lookdirection(opponentObj, playerObj), dt * 5.0f);
    if (Camerapoint) turnToward(*Camerapoint, Lookdirection(*Camerapoint, playerObj), dt * 5.0f);

    // The clamp is a sphere around the arena centre, vertical included.
    const glm::vec3 mid = Midpoint->transform().position();
    offset = Playerpos - mid;
    // With Playersrange 10 an offset of (12, 0, 0) is cut to (10, 0, 0); an offset inside the
    // range is written back unchanged.
    if (glm::length(offset) > Playersrange) offset = glm::normalize(offset) * Playersrange;
    playerObj.transform().setPosition(mid + offset);
    offset1 = AIplayerpos - mid;
    if (glm::length(offset1) > Playersrange) offset1 = glm::normalize(offset1) * Playersrange;
    opponentObj.transform().setPosition(mid + offset1);

    distancebetweenopponent = glm::distance(Playerpos, AIplayerpos);
    // Past Distancevalue the camera backs off by the excess: fighters 6.3 apart against 4.3 give
    // 2, so a local depth of -2. Closer than that the depth stays 0.
    diffvalue = distancebetweenopponent - Distancevalue;

    if (kd::SceneObject* cam = cameraObject()) {
        const glm::vec3 c = cam->transform().positionInParent();
        Maincamerachildpos = glm::vec3(c.x, 0.0f, diffvalue >= 0.0f ? -diffvalue : 0.0f);
        cam->transform().setPositionInParent(Maincamerachildpos);
    }
    if (Cameraaimator && Cameraaimator->enabled()) Cameraaimator->setEnabled(false);
}

// Two phases share this hook and can both run in one step: the finishing kick first, then the wait
// and the camera of the victory.
void Gamemanager::onPhysicsStep() {
    if (!Midpoint || !Player || !AIplayer) return;
    const float dt = engine().clock().fixedStep();
    kd::SceneObject* cam = cameraObject();

    if (Checkfinishmove) {
        if (Cameraaimator && Cameraaimator->enabled()) Cameraaimator->setEnabled(false);
        tempvalue += dt;
        // The meter's CheckInput slowed the game to 0.75; the speed goes back to 1 here once more
        // than 1.5 s of fixed steps have added up. Reduced motion does not change this timing.
        if (tempvalue > 1.5f) {
            Checkfinishmove = false;
            engine().clock().setGameSpeed(1.0f);
        }
        // With reduced motion the finish keeps the camera where the kick left it: no drop to the
        // mat, no turn round the fighters.
        const bool still = reducedMotion();
        if (Maincameraobj && !still) {
            kd::Transform& arm = Maincameraobj->transform();
            const glm::vec3 e = arm.anglesInParent();
            arm.setRotationInParent(
                kd::math::nlerp(arm.rotationInParent(), kd::math::fromEuler({0.0f, e.y, e.z}), dt));
        }
        if (cam && !still) {
            const glm::vec3 c = cam->transform().positionInParent();
            cam->transform().setPositionInParent(kd::math::lerp(c, glm::vec3(c.x, -5.0f, c.z), dt * 3.0f));
        }
        if (Camerapoint && !still) {
            kd::Transform& pivot = Camerapoint->transform();
            const glm::vec3 e = pivot.anglesInParent();
            pivot.setRotationInParent(kd::math::nlerp(pivot.rotationInParent(),
                                                      kd::math::fromEuler({e.x, rotationvvalue, e.z}), dt));
        }
        // The last half second, from 1.0 to 1.5, also turns the camera toward the player's head; a
        // model without that bone skips the turn.
        if (tempvalue > 1.0f && cam && Player->Playeranim && !still) {
            if (kd::SceneObject* head = Player->Playeranim->bone(kd::BoneId::Head)) {
                glm::vec3 d = head->transform().position() - cam->transform().position();
                if (glm::length(d) > 1e-6f) d = glm::normalize(d);
                const glm::quat look = kd::math::lookRotation(d);
                cam->transform().setRotation(kd::math::nlerp(cam->transform().rotation(), look, dt * 2.0f));
            }
        }
    }

    // The steps below run only while the shared Stopchecking is true. Timervalue is not reset
    // here, so after 2 s the victory block repeats on each step, which is what lets its easings
    // advance.
    if (!Stopchecking) return;
    Timervalue += dt;
    if (Timervalue >= 2.0f) {
        if (Cameraaimator) {
            if (!Cameraaimator->enabled()) Cameraaimator->setEnabled(true);
            Cameraaimator->cue("Victory");
        }
        if (Maincameraobj) maincampos = Maincameraobj->transform().positionInParent();
        // The pivot moves to the opponent when the player is down and to the player otherwise, and
        // the depth takes its sign from the same test: -25 or 25.
        float depth = 25.0f;
        if (Camerapoint) {
            if (Player->Isdead) {
                Camerapoint->transform().setPosition(AIplayer->object().transform().position());
                depth = -25.0f;
            } else {
                Camerapoint->transform().setPosition(Player->object().transform().position());
            }
        } else if (Player->Isdead) {
            depth = -25.0f;
        }
        maincampos = glm::vec3(-45.0f, 10.0f, depth);
        // The orbit is a fixed turn of -1 per step, not scaled by dt, so its speed follows the
        // physics rate.
        if (Camerapoint) Camerapoint->transform().rotateLocal(glm::vec3(0, 1, 0), -1.0f);
        if (Maincameraobj) {
            kd::Transform& arm = Maincameraobj->transform();
            arm.setPositionInParent(kd::math::lerp(arm.positionInParent(), maincampos, dt * 3.0f));
            const glm::vec3 e = arm.anglesInParent();
            maincamrot = glm::vec3(8.0f, e.y, e.z);
            arm.setRotationInParent(
                kd::math::nlerp(arm.rotationInParent(), kd::math::fromEuler(maincamrot), dt * 3.0f));
        }
        if (cam) {
            const glm::vec3 c = cam->transform().positionInParent();
            cam->transform().setPositionInParent(kd::math::lerp(c, glm::vec3(c.x, 0.0f, c.z), dt * 2.0f));
        }
    }
    // onAfterFrame returns early while Stopchecking is true and cannot hide the meter, so it is
    // switched off here, already during the 2 s wait.
    if (Playermeterobj && Playermeterobj->isOn()) Playermeterobj->setOn(false);
}

// The ray runs from the higher foot, taken as the kicking one, to a point 1 above the target's
// position. The mask clears the kicker's own layer, so layer 9 clears the bit 1 << 9 = 512 and the
// ray cannot stop on the kicker. When a foot reference is unset or the ray meets nothing, effectAt
// keeps its starting value of zero.
void Gamemanager::placeHitEffect(Basescript& kicker, Basescript& target, int kickerLayer) {
    Layermaskvalplayer = ~(1u << kickerLayer);
    glm::vec3 effectAt(0.0f);
    if (kicker.Leftfoot && kicker.Rightfoot) {
        const glm::vec3 left = kicker.Leftfoot->transform().position();
        const glm::vec3 right = kicker.Rightfoot->transform().position();
        const glm::vec3 from = left.y > right.y ? left : right;
        const glm::vec3 to = target.object().transform().position() + glm::vec3(0.0f, 1.0f, 0.0f);
        // Emptied first, so a result from an earlier kick cannot be used when there is no physics
        // world or the two points coincide.
        hit.reset();
        if (auto* world = engine().subsystem<kd::PhysicsWorld>()) {
            const glm::vec3 d = to - from;
            if (glm::length(d) > 1e-6f)
                hit = world->castRay(from, glm::normalize(d), kHitRayLength, Layermaskvalplayer);
        }
        if (hit) effectAt = hit->point;
    }
    if (!_poolmanagerref) return;
    if (kd::SceneObject* fx = _poolmanagerref->GetPoolobject(0)) fx->transform().setPosition(effectAt);
}

// The name gives the fighter who is hit: here the player kicks, so the player's layer is left out
// of the ray.
void Gamemanager::GetHiteffectforAIplayer() {
    if (Player && AIplayer) placeHitEffect(*Player, *AIplayer, kPlayerBodyLayer);
}

void Gamemanager::GetHiteffectforplayer() {
    if (Player && AIplayer) placeHitEffect(*AIplayer, *Player, kOpponentBodyLayer);
}

void Gamemanager::Enablepowerobject(glm::vec3 position) {
    if (!_poolmanagerref) return;
    if (kd::SceneObject* fx = _poolmanagerref->GetPoolobject(1)) {
        fx->transform().setPosition(position);
        if (!fx->isOn()) fx->setOn(true);
    }
}

void Gamemanager::Shakecam(int level) {
    if (Cameraaimator) Cameraaimator->cue("Shake" + std::to_string(level));
}

// CreateMidpoint and Startgamenow are also the names onFirstFrame passes to callLater, so a rename
// has to change the text in both places.
bool Gamemanager::receive(std::string_view op) {
    static const kd::Operation<Gamemanager> ops[] = {
        {"CreateMidpoint", &Gamemanager::CreateMidpoint},
        {"Startgamenow", &Gamemanager::Startgamenow},
        {"GetHiteffectforAIplayer", &Gamemanager::GetHiteffectforAIplayer},
        {"GetHiteffectforplayer", &Gamemanager::GetHiteffectforplayer},
    };
    return kd::dispatch(this, op, ops);
}

void Gamemanager::remapRefs(const kd::RefRemap& m) {
    m(Player);
    m(AIplayer);
    m(Camerapoint);
    m(Maincameraobj);
    m(Cameraaimator);
    m(Playermeterobj);
    m(Midpoint);
    m(Playermeterscriptref);
    m(Allplayers);
}
