#pragma once
// A crowd member: in the audience controller's list exactly while enabled (it tells the
// controller, see MatchNotices.h); asked to cheer, it
// does so with a chance of 49 in 99, on one of its two cheer triggers.
#include <string_view>

#include "game/match/Maincomponents.h"

class Changecharanimations : public kd::ComponentOf<Changecharanimations, Maincomponents> {
public:
    void Playanimation() override;

    bool receive(std::string_view operation) override;

protected:
    void onEnabled() override;
    void onDisabled() override;
};
