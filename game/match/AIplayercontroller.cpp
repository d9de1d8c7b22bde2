/*
 * Runs the computer's fighter in a match: it waits out its turn, picks a kick by dice and skill
 * level, sets the damage the player will take, then passes the turn back. Turn state is shared
 * through the director's `AIplayerturn` and `Playerturn` flags and each fighter's
 * `Isplayerperformedaction`. Animation work goes to `Basescript` and the fight rules to
 * `Fightingrules`, while the interface and sounds are reached through notices. `onFirstFrame` has
 * to register with the director before the per-frame turn logic can run.
 */
#include "game/match/AIplayercontroller.h"

#include <cmath>

#include "engine/animation/Animator.h"
#include "engine/core/Engine.h"
#include "engine/physics/RigidBody.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/match/Fightingrules.h"
#include "game/match/Gamemanager.h"
#include "game/match/MatchNotices.h"
#include "game/progression/Database.h"

kd::EngineRef<AIplayercontroller> AIplayercontroller::_instance;

namespace {
constexpr int kOpponentBodyLayer = 10;
constexpr float kAIFightingDistance = 5.0f;
}  // namespace

AIplayercontroller* AIplayercontroller::Instance() {
    return _instance.get();
}

void AIplayercontroller::onCreated() {
    _instance = this;
}

// The director is taken first because the notices below carry it, and the interface uses it to
// decide whether this fighter is its own.
void AIplayercontroller::onFirstFrame() {
    if (Gamemanager* gm = Gamemanager::Instance()) Currentgamemanager = gm;
    if (Currentgamemanager) {
        Currentgamemanager->AIplayer = this;
        Currentgamemanager->Distancevalue = kAIFightingDistance;
    }
    for (auto& part : Allbodyparts)
        if (part) part->object().setLayer(kOpponentBodyLayer);
    Initialze();
    // The interface gives the fighter its bar and label and shows its portrait.
    FighterShown shown{*this, Currentgamemanager.get(), true};
    engine().notices().tell(shown);
    // A listening interface sets `Healthvaluetext` while the notice is being told, so the number
    // can only be written afterwards.
    if (shown.heard) showNumber(Healthvaluetext, Healthvalue);
    const glm::vec3 s = object().transform().scaleInParent();
    // The negative x scale mirrors the fighter. Any earlier x size is replaced by 1, while y and z
    // are kept.
    object().transform().setScaleInParent(glm::vec3(-1.0f, s.y, s.z));
    // Zero damage changes nothing in the fight but sends a first `HealthChanged`, so the bar
    // starts from the current fill.
    CHeckhealthvalue(0);
    engine().notices().tell(SoundsWanted{Currentplayersoundmanager});
}

void AIplayercontroller::onFrame() {
    Gamemanager* gm = Currentgamemanager.get();
    if (!gm || !gm->Isgamerunning) return;
    Basescript* player = gm->Player.get();
    Fightingrules::Walkin(*this, *gm, gm->AIplayerturn, player);
    if (Isplayermoving || !Isplayerready) return;
    // Handing over clears `AIplayerturn`, so the next check leaves the method and no second kick
    // can start in this frame.
    if (gm->AIplayerturn && Isplayerperformedaction) AIplayerturnfinished();
    if (!gm->AIplayerturn || Isplayerperformedaction) return;
    // The wait adds up only while this fighter is ready, standing still and yet to act in its own
    // turn. After each action a new wait of 1 to 2 seconds is drawn.
    timervalue += engine().clock().frameSeconds();
    if (timervalue >= actiontimervalue) {
        Performactionowmethod();
        timervalue = 0.0f;
        actiontimervalue = engine().random().range(1.0f, 2.0f);
    }
}

// One roll is compared with two upper limits, high kick first. A roll of 45 gives a mid kick on
// Easy (above 30, up to 59) but a high kick on Medium (up to 50). The action flag is set before
// anything else, so the turn moves on even when no kick was chosen.
void AIplayercontroller::Performactionowmethod() {
    Isplayerperformedaction = true;
    const int r = engine().random().range(1, 100);
    int highUpTo = 0;
    int midUpTo = 0;
    switch (currentplayerlevel) {
        case AIplayerLevel::Easy:
            highUpTo = 30, midUpTo = 59;
            break;
        case AIplayerLevel::Medium:
            highUpTo = 50, midUpTo = 69;
            break;
        case AIplayerLevel::Hard:
            highUpTo = 60, midUpTo = 79;
            break;
        default:
            highUpTo = midUpTo = -1;
            break;  // an unknown skill starts no kick
    }
    if (highUpTo >= 0) {
        if (r <= highUpTo)
            Highkick();
        else if (r <= midUpTo)
            Midkick();
        else
            Lowkick();
    }
    engine().notices().tell(KickFired{Currentgamemanager.get(), false});
}

// Damage is rounded up and stored on the player before the hit lands. With an initial health of
// 100, a low kick stores 20, a mid kick 25 and a high kick 29 (28.57 rounded up). A stronger kick
// also has a lower bar for the power boost, which `Onlyoncepowerkick` keeps from being granted
// again.
void AIplayercontroller::afterKick(double damage, int powerRollAbove) {
    if (Currentgamemanager && Currentgamemanager->Player)
        Currentgamemanager->Player->Applydamagetome = static_cast<int>(std::ceil(damage));
    const int roll = engine().random().range(1, 100);
    if (roll > powerRollAbove && !Onlyoncepowerkick) {
        Onlyoncepowerkick = true;
        EnablePowerattack();
    }
}

void AIplayercontroller::Lowkick() {
    Basescript::Lowkick();
    afterKick(static_cast<double>(static_cast<float>(Initialhealthvalue) / 5.0f), 80);
}

void AIplayercontroller::Midkick() {
    Basescript::Midkick();
    afterKick(static_cast<double>(static_cast<float>(Initialhealthvalue) * 0.25f), 70);
}

void AIplayercontroller::Highkick() {
    Basescript::Highkick();
    afterKick(static_cast<double>(static_cast<float>(Initialhealthvalue) / 3.5f), 60);
}

// Clearing the player's action flag along with the turn switch lets the player act again. The
// defence roll comes after the handover, so the boost is up for the player's coming kick; Hard
// needs a roll above 60, Easy one above 80.
void AIplayercontroller::AIplayerturnfinished() {
    Gamemanager* gm = Currentgamemanager.get();
    if (gm) {
        gm->AIplayerturn = false;
        gm->Playerturn = true;
        if (gm->Player) gm->Player->Isplayerperformedaction = false;
    }
    const int roll = engine().random().range(1, 100);
    int above = 80;
    if (currentplayerlevel == AIplayerLevel::Medium) above = 70;
    if (currentplayerlevel == AIplayerLevel::Hard) above = 60;
    if (roll > above && !Onlyoncedefence) {
        Onlyoncedefence = true;
        EnablePowerdefense();
    }
}

void AIplayercontroller::EnablePowerdefense() {
    // Level 6 is the first on which the opponent can raise its defence.
    if (Database::Levelsnumber() <= 5) return;
    Damagevaluefactor = 0.5f;
    Fightingrules::Showboost(*this, Defenceeffects, Currentgamemanager.get());
}

void AIplayercontroller::EnablePowerattack() {
    Powerattackvalue = 2;
    Fightingrules::Showboost(*this, Fireeffects, Currentgamemanager.get());
}

void AIplayercontroller::CheckHitanim() {
    Fightingrules::Landkick(*this, Currentgamemanager.get(), Currentplayersoundmanager.get(),
                            /*onOpponent=*/false);
}

void AIplayercontroller::Endofaction() {
    Resetall();
    Fightingrules::Endaction(*this, Currentgamemanager.get());
}

void AIplayercontroller::Resetall() {
    // The kick check reads the fighter's state, so it comes before the base class resets it.
    if (Fightingrules::Kickjustended(*this)) CheckDistancebetweenopponent();
    Basescript::Resetall();
}

void AIplayercontroller::CheckDistancebetweenopponent() {
    Fightingrules::Checkdistance(*this, Currentgamemanager.get());
}

void AIplayercontroller::Stopplayermovement() {
    Fightingrules::Stopwalking(*this, Currentgamemanager.get());
}

// The base class runs first so that the notice carries the fill after this damage. The `true`
// marks the opponent, which sends the change to the opponent's bar.
void AIplayercontroller::CHeckhealthvalue(int damagevalue) {
    Basescript::CHeckhealthvalue(damagevalue);
    engine().notices().tell(HealthChanged{Currentgamemanager.get(), true, Healthbarscalevalue, damagevalue});
}

// The last argument tells `Reactsounds` which kick landed: 0 low, 1 mid, 2 high.
void AIplayercontroller::Lowkickreaction() {
    Basescript::Lowkickreaction();
    Fightingrules::Reactsounds(*this, Currentplayersoundmanager.get(), 0);
}

void AIplayercontroller::Midkickreaction() {
    Basescript::Midkickreaction();
    Fightingrules::Reactsounds(*this, Currentplayersoundmanager.get(), 1);
}

void AIplayercontroller::Highkickreaction() {
    Basescript::Highkickreaction();
    Fightingrules::Reactsounds(*this, Currentplayersoundmanager.get(), 2);
}

// The player is passed as the other fighter, or null when there is no director to ask.
void AIplayercontroller::OnDeadmethod() {
    Fightingrules::Knockout(*this, Currentgamemanager.get(),
                            Currentgamemanager ? Currentgamemanager->Player.get() : nullptr,
                            Currentplayersoundmanager.get());
}

void AIplayercontroller::Fallsound() {
    Fightingrules::Cue(*this, Currentplayersoundmanager.get(), FighterCue::Kind::Fall);
}

void AIplayercontroller::Playmovesound() {
    Fightingrules::Cue(*this, Currentplayersoundmanager.get(), FighterCue::Kind::Step);
}

// A boosted kick swings with its own, burning whoosh.
void AIplayercontroller::Kickswish() {
    Fightingrules::Cue(*this, Currentplayersoundmanager.get(), FighterCue::Kind::Swish);
}
