#pragma once
// What the match tells the rest of the game (see engine/core/Notices.h). The match never calls
// the in-match interface, the fighter sounds or the crowd: it tells these where it used to call
// them, and they act on them (interface/ and sound/). A notice says whom the match meant, so only
// that listener acts: the director (whose `_UIcontrolref` is the interface it took), or the
// fighter's own sound manager (its `Currentplayersoundmanager`).
#include "engine/core/Ref.h"
#include "game/progression/ProgressionNotices.h"

class Basescript;
class Changecharanimations;
class Gamemanager;
class Meterpinscript;
class Playersoundmanager;

// --- to the interface ---

// The director's first frame: the interface registered as `UIcontrol.Obj` becomes its
// `_UIcontrolref`.
struct DirectorStarted {
    Gamemanager& director;
};
// The kick meter's first frame: the interface lends the meter's canvas its camera.
struct MeterStarted {
    Meterpinscript& meter;
};
// A turn begins: the player's (the kick meter is shown) or the opponent's (the player's fighter
// has handed the turn over).
struct TurnStarted {
    Gamemanager* director;
    bool player;
};
// A kick is on its way: the player tapped the meter while the game runs, or the opponent chose
// its kick.
struct KickFired {
    Gamemanager* director;
    bool player;
};
// A second after the player's tap: on a bonus level the kick is taken off the budget.
struct MeterKickCounted {
    Gamemanager* director;
};
// A fighter's first frame: the interface gives it its health bar, its health label and its
// portrait. `heard` says the interface was there.
struct FighterShown {
    Basescript& fighter;
    Gamemanager* director;
    bool opponent;
    bool heard = false;
};
// The bonus-level target's first frame: the interface turns to a bonus level.
struct BonusTargetShown {
    Gamemanager* director;
};
// A fighter's health was checked (at its start with no damage, and at every hit).
struct HealthChanged {
    Gamemanager* director;
    bool opponent;
    float fill;
    int damage;
};
// A fighter is down and the fight is over: the interface slides the HUD out (and, for the
// bonus target, hides its kick strip); the fallen fighter's sound manager plays the death.
struct FighterDown {
    Gamemanager* director;
    Playersoundmanager* sounds;
    bool bonusTarget;
};

// --- to the sounds and the crowd ---

// A fighter's first frame ends by taking the fighter sound manager registered as its
// `Instance`.
struct SoundsWanted {
    kd::Ref<Playersoundmanager>& into;
};
// A kick met its target (the crowd answers it).
struct KickLanded {
    Playersoundmanager* sounds;
    int level;
    bool boosted;
};
// A fighter reacts to a kick: the hit and, on the fighter, the hurt voice.
struct HitTaken {
    Basescript& fighter;
    Playersoundmanager* sounds;
    int hitstatus;
};
// A fighter's animation asks for a sound.
struct FighterCue {
    enum class Kind { Fall, Step, Swish };
    Playersoundmanager* sounds;
    Kind kind;
    bool plainKick = true;  // for Swish: a kick without the power attack
};
// A spectator's script is enabled (joins the crowd) or disabled (leaves it).
struct SpectatorShown {
    Changecharanimations& member;
    bool shown;
};

// --- inside the match ---

// The first turn is given (Startgamenow): the kick meter the director holds reads the power.
struct MatchStarted {
    Gamemanager& director;
};
