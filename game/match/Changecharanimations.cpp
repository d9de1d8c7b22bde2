/*
 * Joins and leaves the crowd through SpectatorShown notices, and answers Playanimation, called
 * directly or by name, with a random cheer or none.
 */
#include "game/match/Changecharanimations.h"

#include <string>

#include "engine/animation/Animator.h"
#include "engine/core/Engine.h"
#include "game/match/MatchNotices.h"

// The crowd's controller keeps the list of members (joins while enabled).
void Changecharanimations::onEnabled() {
    engine().notices().tell(SpectatorShown{*this, true});
}

void Changecharanimations::onDisabled() {
    engine().notices().tell(SpectatorShown{*this, false});
}

void Changecharanimations::Playanimation() {
    kd::Random& random = engine().random();
    // range leaves out its upper end: 1 to 50 out of 1 to 99 stay still, and the next draw gives 1
    // or 2, which completes the trigger's name.
    if (random.range(1, 100) <= 50) return;
    const int which = random.range(1, 3);
    if (Playeranim) Playeranim->cue(Triggername + std::to_string(which));
}

bool Changecharanimations::receive(std::string_view operation) {
    static constexpr kd::Operation<Changecharanimations> kOps[] = {
        {"Playanimation", &Changecharanimations::Playanimation}};
    return kd::dispatch(this, operation, kOps);
}
