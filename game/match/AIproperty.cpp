/*
 * Keeps the bonus target in the turn cycle without letting it act. On its first frame it registers
 * with the game manager as AIplayer, so kicks reach it like any opponent. On its turn a timer runs
 * out and marks the action as done, and the next frame hands the turn back. Hits arrive through
 * the kick reactions, whose base versions call CHeckhealthvalue; a fatal one reaches OnDeadmethod
 * from inside that call.
 */
#include "game/match/AIproperty.h"

#include "engine/animation/Animator.h"
#include "engine/core/Engine.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/RigidBody.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/match/Gamemanager.h"
#include "game/match/MatchNotices.h"

namespace {
constexpr int kOpponentBodyLayer = 10;
constexpr float kBonusFightingDistance = 6.0f;
}  // namespace

void AIproperty::onCreated() {
    _instance = this;
}

void AIproperty::onFirstFrame() {
    if (Gamemanager* gm = Gamemanager::Instance()) Currentgamemanager = gm;
    if (Currentgamemanager) {
        Currentgamemanager->AIplayer = this;
        Currentgamemanager->Distancevalue = kBonusFightingDistance;
        Currentgamemanager->Dontchangecamera = true;
    }
    engine().notices().tell(
        BonusTargetShown{Currentgamemanager.get()});  // the interface turns to a bonus level
    for (auto& part : Allbodyparts)
        if (part) part->object().setLayer(kOpponentBodyLayer);
    // Takes Healthvalue as the full-health divisor for the bar, so the level's health has to be in
    // place before this runs.
    Initialze();
    FighterShown shown{*this, Currentgamemanager.get(), true};
    engine().notices().tell(shown);
    if (shown.heard) showNumber(Healthvaluetext, Healthvalue);
    // Zero damage leaves the health alone but still sends HealthChanged, so listeners start from
    // the full bar scale of 1.
    CHeckhealthvalue(0);
    engine().notices().tell(SoundsWanted{Currentplayersoundmanager});
}

void AIproperty::onFrame() {
    Isplayerready = true;
    Gamemanager* gm = Currentgamemanager.get();
    if (!gm) return;
    // Tested before the timer below, so the turn passes on the frame after the flag is set, not in
    // the same one.
    if (!Isplayermoving && gm->AIplayerturn && Isplayerperformedaction) AIplayerturnfinished();
    if (!gm->AIplayerturn || Isplayerperformedaction) return;
    timervalue += engine().clock().frameSeconds();
    if (timervalue >= actiontimervalue) {
        Isplayerperformedaction = true;
        timervalue = 0.0f;
        actiontimervalue = 1.0f;
    }
}

void AIproperty::AIplayerturnfinished() {
    Gamemanager* gm = Currentgamemanager.get();
    if (!gm) return;
    gm->AIplayerturn = false;
    gm->Playerturn = true;
    if (gm->Player) gm->Player->Isplayerperformedaction = false;
}

void AIproperty::Lowkickreaction() {
    Basescript::Lowkickreaction();
    if (Playeranim) Playeranim->cue("Lowkick");
}

void AIproperty::Midkickreaction() {
    Basescript::Midkickreaction();
    if (Playeranim) Playeranim->cue("Midkick");
}

void AIproperty::Highkickreaction() {
    Basescript::Highkickreaction();
    if (Playeranim) Playeranim->cue("Highkick");
}

void AIproperty::CHeckhealthvalue(int damagevalue) {
    // The base goes first: on a fatal hit it frees the parts for physics and queues the collapse
    // that is cancelled below.
    Basescript::CHeckhealthvalue(damagevalue);
    // The target scatters at once instead of falling away from the camera a moment later.
    cancelDelayedCall("Applyforcenow");
    for (auto& part : Allbodyparts) {
        if (!part) continue;
        const float m = part->mass();
        part->addImpulse(glm::vec3(0.0f, 1.0f, 0.0f) * m * Forcevalue);
        // range leaves out its upper end, so a, b and c run from -5 to 4. Scaling by mass gives
        // light and heavy parts the same change of speed: with a = -5, Forcevalue 0.2 and mass 2,
        // the impulse along x is -2.
        const float a = static_cast<float>(engine().random().range(-5, 5));
        const float b = static_cast<float>(engine().random().range(-5, 5));
        const float c = static_cast<float>(engine().random().range(-5, 5));
        part->addImpulse(glm::vec3(a, b, c) * Forcevalue * m);
    }
    engine().notices().tell(HealthChanged{Currentgamemanager.get(), true, Healthbarscalevalue, damagevalue});
}

void AIproperty::OnDeadmethod() {
    // The base death steps have just switched this collider off; the target keeps it on.
    if (Currentplayercollider) Currentplayercollider->setEnabled(true);
    Gamemanager::Stopchecking = true;
    if (Currentgamemanager && Currentgamemanager->Player)
        Currentgamemanager->Player->callLater("Showvitoryanimatin", 2.0f);
    engine().notices().tell(FighterDown{Currentgamemanager.get(), nullptr, true});
    for (auto& o : Objectstodisable)
        if (o) o->setOn(false);
}

void AIproperty::remapRefs(const kd::RefRemap& m) {
    Basescript::remapRefs(m);
    m(Objectstodisable);
}
