#pragma once
// The rules the player's fighter and the AI fighter share, written once with the roles passed in:
// walking in, a kick that lands, the end of an action, the distance check, the end of a walk, the
// sounds of a reaction, the boosts and the knock-out. Each fighter class calls these from its own
// operations with its director, its sound manager and its opponent. The interface and the sounds
// hear of it through the match's notices (MatchNotices.h), addressed to that sound manager.
#include <vector>

#include "engine/core/Ref.h"
#include "game/match/MatchNotices.h"

namespace kd {
class SceneObject;
}
class Basescript;
class Gamemanager;
class Playersoundmanager;

namespace Fightingrules {

// Walking in on this fighter's turn while both stand ready: the trigger "Walk" every frame while
// the fighters stand farther apart than the fighting distance, the end of the walk once they do not.
void Walkin(Basescript& self, Gamemanager& gm, bool myturn, const Basescript* opponent);

// The kick lands (animation event): the opponent reacts to the kick under way, the camera shakes by
// its height, the hit effect and the kick sound follow. Without a director only the landed-kick mark
// is set.
void Landkick(Basescript& self, Gamemanager* gm, Playersoundmanager* sm, bool onOpponent);

// After Resetall at the end of an action: forget the landed kick when the fighters stand apart.
void Endaction(Basescript& self, const Gamemanager* gm);

// A kick has just ended (a kick counter is set): Resetall checks the distance first.
bool Kickjustended(const Basescript& self);

// Whether to walk in after the kick; the match being over leaves it alone.
void Checkdistance(Basescript& self, const Gamemanager* gm);

// The end of a walk: the trigger reset and the base Resetall, without the distance check.
void Stopwalking(Basescript& self, Gamemanager* gm);

// After a reaction: the hit sound by height (0 low, 1 middle, 2 high) and the hurt voice, a routine
// on the reacting fighter's own object.
void Reactsounds(Basescript& self, Playersoundmanager* sm, int hitstatus);

// Shows a boost's effects and the power object at the fighter.
void Showboost(Basescript& self, const std::vector<kd::Ref<kd::SceneObject>>& effects, Gamemanager* gm);

// This fighter is down: the match is over, the winner's victory pose in 2 s, the HUD slides out,
// the death sound.
void Knockout(Basescript& self, Gamemanager* gm, Basescript* winner, Playersoundmanager* sm);

// A sound the fighter's animation asks for: a fall, a step, the whoosh of its kick.
void Cue(Basescript& self, Playersoundmanager* sm, FighterCue::Kind kind);

}  // namespace Fightingrules
