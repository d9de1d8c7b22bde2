#pragma once
// What the screens of progression tell the rest of the game (see engine/core/Notices.h). They
// sit below the match and the interface, so they never call them: the roster, the result screens
// and the arena's look tell these, and the director, the interface and the sounds act on them,
// each where the screen's own call used to be.
namespace kd {
class Camera;
}
class Characterscontainer;

// Who hears first when several hear one notice: the match, then the interface, then the sounds.
namespace Hearing {
constexpr int Match = 0;
constexpr int Interface = 1;
constexpr int Sound = 2;
}  // namespace Hearing

// The roster opens: the director pauses the fight and the roster remembers it; the game sound
// manager is remembered too.
struct RosterOpened {
    Characterscontainer& roster;
};
// The roster is switched off: the director it remembered runs the fight again.
struct RosterHidden {
    Characterscontainer& roster;
};
// The roster's close button: the selected character's fighter is shown again, or spawned.
struct RosterChoiceMade {};
// The roster has closed: the crowd claps as it does after a cheer.
struct RosterClosed {
    Characterscontainer& roster;
};

// The level-complete screen's next button (with the ads ready): the interface goes on to the next
// level.
struct NextLevelAsked {};
// A result screen's retry button: the interface plays the level again.
struct RetryAsked {};
// The level-fail screen's video was watched: the interface raises the fallen player.
struct ResumeAsked {};

// Questions, answered by whoever knows.
struct BonusLevelAsked {  // is the match on a bonus level? (the interface knows)
    bool bonus = false;
};
struct FightCameraAsked {  // the fight camera, below the director's rig
    kd::Camera* camera = nullptr;
};
