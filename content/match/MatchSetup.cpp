#include "content/match/MatchSetup.h"

#include "content/effects/Effects.h"
#include "content/fighter/Fighter.h"
#include "content/fighter/FighterLook.h"
#include "content/interface/MatchInterface.h"
#include "content/match/CameraRig.h"
#include "content/match/KickMeter.h"
#include "content/sound/SoundTemplates.h"
#include "engine/animation/Animator.h"
#include "engine/core/Engine.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/render/Camera.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/physics/RigidBody.h"
#include "game/interface/UIcontrol.h"
#include "game/match/Gamemanager.h"
#include "game/match/Meterpinscript.h"
#include "game/match/Playercontroller.h"
#include "game/progression/Database.h"

namespace kd::content {

namespace {

// Two looks until the roster arrives: the player in a white gi, the rival in red.
FighterLook lookOf(int character) {
    FighterLook look;
    look.gi = true;
    look.belt = true;
    look.headband = true;
    if (character == 1) {
        look.name = "Kenji";
        look.primary = {0.97f, 0.97f, 0.95f};
        look.secondary = {0.97f, 0.97f, 0.95f};
        look.accent = {0.16f, 0.36f, 0.86f};
        look.skin = {0.98f, 0.82f, 0.66f};
    } else {
        look.name = "Rico";
        look.build = FighterBuild::Heavy;
        look.primary = {0.86f, 0.16f, 0.14f};
        look.secondary = {0.80f, 0.12f, 0.10f};
        look.accent = {1.0f, 0.82f, 0.18f};
        look.skin = {0.72f, 0.50f, 0.34f};
        look.hair = HairStyle::Spiky;
    }
    return look;
}

Basescript::Playerphysique physiqueOf(FighterBuild b) {
    switch (b) {
        case FighterBuild::Slim: return Basescript::Playerphysique::Slim;
        case FighterBuild::Heavy: return Basescript::Playerphysique::Heavy;
        default: return Basescript::Playerphysique::Normal;
    }
}

// Wires what the fighter scripts read from their character.
void wire(Basescript& f, const FighterParts& parts, const FighterLook& look) {
    f.Playeranim = parts.animator;
    f.Currentplayercollider = parts.capsule;
    for (RigidBody* b : parts.bodyParts) f.Allbodyparts.emplace_back(b);
    for (SceneObject* o : parts.fireEffects) f.Fireeffects.emplace_back(o);
    for (SceneObject* o : parts.defenceEffects) f.Defenceeffects.emplace_back(o);
    f.Currentplayertype =
        look.gender == FighterGender::Female ? Basescript::Playertype::Femaletype : Basescript::Playertype::MalePlayer;
    f.Currentplayerphysique = physiqueOf(look.build);
}

FighterParts placeFighter(Engine& e, int character, glm::vec3 at, glm::vec3 facing) {
    const FighterLook look = lookOf(character);
    FighterParts parts = buildFighter(e, look);
    parts.root->setName("Commonplayer" + std::to_string(character));
    parts.root->transform().setPosition(at);
    parts.root->transform().setRotation(math::lookRotation(facing));
    // The fighter's own body follows the animation and the director's placement: kinematic, so
    // root motion and the clamp move it, and the capsule keeps the ragdoll of the other at bay.
    RigidBody& body = parts.root->addComponent<RigidBody>();
    body.setMass(70.0f);
    body.setKinematic(true);
    body.setUseGravity(false);
    return parts;
}

}  // namespace

void buildMatch(Engine& e, const MatchPlan& plan) {
    const MatchInterface hud = buildMatchInterface(e);

    SceneObject& gmObj = e.createObject("Gamemanager");
    Gamemanager& gm = gmObj.addComponent<Gamemanager>();
    const CameraRig rig = buildFightCameraRig(e);
    gm.Camerapoint = *rig.pivot;
    gm.Maincameraobj = *rig.arm;
    gm.Cameraaimator = *rig.animator;
    if (hud.ui) hud.ui->UIcamera = *rig.camera;

    Meterpinscript& meter = buildKickMeter(e);
    meter._Raycaster = hud.raycaster;
    meter._Eventsystemref = hud.events;
    gm.Playermeterobj = meter.object();
    gm.Playermeterscriptref = meter;

    buildEffectPool(e, plan.centre.y);
    for (const std::string& name : {kBgsoundManagerTemplate, kPlayersoundmanagerTemplate}) e.instantiate(name);

    const glm::vec3 half(plan.apart * 0.5f, 0.0f, 0.0f);
    FighterParts me = placeFighter(e, plan.playerCharacter, plan.centre - half, {1, 0, 0});
    Playercontroller& player = me.root->addComponent<Playercontroller>();
    wire(player, me, lookOf(plan.playerCharacter));
    player.Healthvalue = Database::GetPlayerhealthvalue();
    player.Powervalue = Database::GetPlayerpowervalue();
    player.Playerindexvalue = plan.playerCharacter;

    FighterParts rival = placeFighter(e, plan.opponentCharacter, plan.centre + half, {-1, 0, 0});
    AIplayercontroller& opponent = rival.root->addComponent<AIplayercontroller>();
    wire(opponent, rival, lookOf(plan.opponentCharacter));
    opponent.Healthvalue = plan.opponentHealth;
    opponent.currentplayerlevel = plan.opponentSkill;
}

}  // namespace kd::content
