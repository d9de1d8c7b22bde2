/*
 * Plays the player's side of a match. The fighter registers with the director while it is enabled,
 * and its first frame sets it up and announces it to the interface. Each frame of a running match
 * then moves it and checks whether its turn is over. Hits, sounds, walking and the knockout go to
 * the shared Fightingrules functions, which receive this fighter, the director and a sound manager
 * as pointers that may be null. The turn flags live in the director, and the interface learns of
 * changes through notices.
 */
#include "game/match/Playercontroller.h"

#include <algorithm>

#include "engine/animation/Animator.h"
#include "engine/core/Engine.h"
#include "engine/physics/RigidBody.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/match/Fightingrules.h"
#include "game/match/Gamemanager.h"
#include "game/match/MatchNotices.h"

kd::EngineRef<Playercontroller> Playercontroller::_instance;

namespace {
constexpr int kPlayerBodyLayer = 9;
}

Playercontroller* Playercontroller::Instance() {
    return _instance.get();
}

void Playercontroller::onCreated() {
    _instance = this;
}

// Keeps the reference already held when no director exists yet, so a later call can still fill it
// in.
void Playercontroller::takeDirector() {
    if (Gamemanager* gm = Gamemanager::Instance()) Currentgamemanager = gm;
}

void Playercontroller::onEnabled() {
    takeDirector();
    if (Currentgamemanager) Currentgamemanager->Player = this;
}

void Playercontroller::onDisabled() {
    if (Currentgamemanager) Currentgamemanager->Player = nullptr;
}

// Registers again because the director may not have existed when onEnabled ran.
void Playercontroller::onFirstFrame() {
    takeDirector();
    if (Currentgamemanager) {
        Currentgamemanager->Player = this;
        auto& all = Currentgamemanager->Allplayers;
        // The search keeps the fighter from being listed twice if it is already in Allplayers.
        if (std::none_of(all.begin(), all.end(),
                         [this](const kd::Ref<Basescript>& r) { return r.get() == this; }))
            all.emplace_back(this);
    }
    for (auto& part : Allbodyparts)
        if (part) part->object().setLayer(kPlayerBodyLayer);
    Initialze();
    // The interface gives the fighter its bar and label and shows its portrait.
    FighterShown shown{*this, Currentgamemanager.get(), false};
    engine().notices().tell(shown);
    // The notice is answered before tell returns, so heard already says whether anyone took the
    // fighter up. The number is written only then.
    if (shown.heard) showNumber(Healthvaluetext, Healthvalue);
    // Zero damage sends HealthChanged once, with the starting bar scale.
    CHeckhealthvalue(0);
    engine().notices().tell(SoundsWanted{Currentplayersoundmanager});
}

void Playercontroller::onFrame() {
    Gamemanager* gm = Currentgamemanager.get();
    if (!gm || !gm->Isgamerunning) return;
    Basescript* opponent = gm->AIplayer.get();
    Fightingrules::Walkin(*this, *gm, gm->Playerturn, opponent);
    // The turn ends only when the fighter stands still, is ready and has performed its action.
    // Playerturnfinished clears Playerturn, so this does not fire again on the next frame.
    if (!Isplayermoving && Isplayerready && gm->Playerturn && Isplayerperformedaction) Playerturnfinished();
}

// Passes the turn by flipping both director flags together. The opponent's performed mark is
// cleared so that its new turn does not begin with an action already counted.
void Playercontroller::Playerturnfinished() {
    Gamemanager* gm = Currentgamemanager.get();
    if (!gm) return;
    gm->AIplayerturn = true;
    gm->Playerturn = false;
    if (gm->AIplayer) gm->AIplayer->Isplayerperformedaction = false;
    engine().notices().tell(TurnStarted{gm, false});  // the interface offers the defence
}

void Playercontroller::CheckHitanim() {
    Fightingrules::Landkick(*this, Currentgamemanager.get(), Currentplayersoundmanager.get(),
                            /*onOpponent=*/true);
}

void Playercontroller::Endofaction() {
    Resetall();
    Fightingrules::Endaction(*this, Currentgamemanager.get());
}

// The kick test reads the state as the action left it, so it comes before the base class resets
// the fighter. Only a kick that has just ended leads to a distance check.
void Playercontroller::Resetall() {
    if (Fightingrules::Kickjustended(*this)) CheckDistancebetweenopponent();
    Basescript::Resetall();
}

void Playercontroller::CheckDistancebetweenopponent() {
    Fightingrules::Checkdistance(*this, Currentgamemanager.get());
}

void Playercontroller::Stopplayermovement() {
    Fightingrules::Stopwalking(*this, Currentgamemanager.get());
}

// The base class applies the damage first, so the notice carries the bar scale as it stands
// afterwards. The false marks it as the player's bar, not the opponent's.
void Playercontroller::CHeckhealthvalue(int damagevalue) {
    Basescript::CHeckhealthvalue(damagevalue);
    engine().notices().tell(HealthChanged{Currentgamemanager.get(), false, Healthbarscalevalue, damagevalue});
}

// The last argument tells the three reactions apart for the sounds: 0 low, 1 middle, 2 high.
void Playercontroller::Lowkickreaction() {
    Basescript::Lowkickreaction();
    Fightingrules::Reactsounds(*this, Currentplayersoundmanager.get(), 0);
}

void Playercontroller::Midkickreaction() {
    Basescript::Midkickreaction();
    Fightingrules::Reactsounds(*this, Currentplayersoundmanager.get(), 1);
}

void Playercontroller::Highkickreaction() {
    Basescript::Highkickreaction();
    Fightingrules::Reactsounds(*this, Currentplayersoundmanager.get(), 2);
}

void Playercontroller::OnDeadmethod() {
    Fightingrules::Knockout(*this, Currentgamemanager.get(),
                            Currentgamemanager ? Currentgamemanager->AIplayer.get() : nullptr,
                            Currentplayersoundmanager.get());
}

void Playercontroller::EnablePowerattack() {
    Powerattackvalue = 2;
    Fightingrules::Showboost(*this, Fireeffects, Currentgamemanager.get());
}

void Playercontroller::EnablePowerdefense() {
    Damagevaluefactor = 0.5f;
    Fightingrules::Showboost(*this, Defenceeffects, Currentgamemanager.get());
}

void Playercontroller::Fallsound() {
    Fightingrules::Cue(*this, Currentplayersoundmanager.get(), FighterCue::Kind::Fall);
}

void Playercontroller::Playmovesound() {
    Fightingrules::Cue(*this, Currentplayersoundmanager.get(), FighterCue::Kind::Step);
}

// A boosted kick swings with its own, burning whoosh.
void Playercontroller::Kickswish() {
    Fightingrules::Cue(*this, Currentplayersoundmanager.get(), FighterCue::Kind::Swish);
}
