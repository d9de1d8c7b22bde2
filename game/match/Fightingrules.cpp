/*
 * Holds the steps of walking, kicking and knockout as free functions that work on the fighter
 * passed in. They keep no state of their own: the flags and kick counters live in the fighter, the
 * distance and both opponents in the game manager. Walkin closes the gap, Landkick passes a hit on
 * to the target's reaction, and sounds and display changes go out as notices.
 */
#include "game/match/Fightingrules.h"

#include "engine/animation/Animator.h"
#include "engine/core/Engine.h"
#include "game/match/Basescript.h"
#include "game/match/Gamemanager.h"
#include "game/match/MatchNotices.h"

namespace Fightingrules {

void Walkin(Basescript& self, Gamemanager& gm, bool myturn, const Basescript* opponent) {
    if (!myturn || !self.Isplayerready || !opponent || !opponent->Isplayerready) return;
    // Strictly greater: with a Distancevalue of 6, a gap of exactly 6 already ends the walk.
    if (gm.distancebetweenopponent > gm.Distancevalue) {
        if (self.Playeranim) self.Playeranim->cue("Walk");
        self.Isplayermoving = true;
    } else if (self.Isplayermoving) {
        self.Stopplayermovement();
        self.Isplayermoving = false;
    }
}

void Landkick(Basescript& self, Gamemanager* gm, Playersoundmanager* sm, bool onOpponent) {
    Basescript* target = gm ? (onOpponent ? gm->AIplayer.get() : gm->Player.get()) : nullptr;
    if (target) {
        // Set before the reaction, which chooses its variant by this value.
        target->Powerattackreceivevalue = self.Powerattackvalue;
        int level = 1;
        // A kick clears all counters to -1 before setting its own, so the one at 0 or more tells
        // which kick landed; with neither high nor mid set, it counts as low.
        if (self.Highkickcount >= 0) {
            target->Highkickreaction();
            level = 3;
        } else if (self.Midkickcount >= 0) {
            target->Midkickreaction();
            level = 2;
        } else {
            target->Lowkickreaction();
        }
        gm->Shakecam(level);
        if (onOpponent)
            gm->GetHiteffectforAIplayer();
        else
            gm->GetHiteffectforplayer();
        // The whoosh came with the swing (Kickswish); the landing is the crowd's.
        if (sm) self.engine().notices().tell(KickLanded{sm, level, self.Powerattackvalue != 1});
    }
    self.Checkfunnyanimtrigger = true;
}

void Endaction(Basescript& self, const Gamemanager* gm) {
    if (self.Checkfunnyanimtrigger && gm && gm->distancebetweenopponent > gm->Distancevalue)
        self.Checkfunnyanimtrigger = false;
}

// Holds until the counters are cleared, so it has to be asked before Resetall runs.
bool Kickjustended(const Basescript& self) {
    return self.Highkickcount >= 0 || self.Lowkickcount >= 0 || self.Midkickcount >= 0;
}

void Checkdistance(Basescript& self, const Gamemanager* gm) {
    if (Gamemanager::Stopchecking || !gm) return;
    self.Isplayermoving = gm->distancebetweenopponent > gm->Distancevalue;
}

void Stopwalking(Basescript& self, Gamemanager* gm) {
    if (self.Playeranim) self.Playeranim->clearCue("Walk");
    // The qualified call runs the base version of the reset, not a subclass's override.
    self.Basescript::Resetall();
    if (gm) gm->Playerismoving = false;
    self.Isplayermoving = false;
}

void Reactsounds(Basescript& self, Playersoundmanager* sm, int hitstatus) {
    if (sm) self.engine().notices().tell(HitTaken{self, sm, hitstatus});  // the hurt voice runs on self
}

void Showboost(Basescript& self, const std::vector<kd::Ref<kd::SceneObject>>& effects, Gamemanager* gm) {
    for (const auto& fx : effects)
        if (fx) fx->setOn(true);
    if (gm) gm->Enablepowerobject(self.object().transform().position());
}

void Knockout(Basescript& self, Gamemanager* gm, Basescript* winner, Playersoundmanager* sm) {
    // A static flag, so it holds for both fighters: Checkdistance then leaves Isplayermoving as it
    // is.
    Gamemanager::Stopchecking = true;
    if (winner) winner->callLater("Showvitoryanimatin", 2.0f);
    self.engine().notices().tell(FighterDown{gm, sm, false});  // the HUD goes, then the death sounds
}

void Cue(Basescript& self, Playersoundmanager* sm, FighterCue::Kind kind) {
    // The last value is true for an ordinary attack, the reverse of the flag that KickLanded
    // carries.
    if (sm) self.engine().notices().tell(FighterCue{sm, kind, self.Powerattackvalue == 1});
}

}  // namespace Fightingrules
