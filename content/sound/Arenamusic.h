#pragma once
// Gives the arena's game sound manager its family's music piece. It sits after the manager's
// placer in the scene, so its created hook comes once the manager is there and before the
// manager's first frame starts the music.
#include <string>

#include "engine/core/Component.h"

class Arenamusic : public kd::ComponentOf<Arenamusic> {
public:
    std::string Piece;  // the clip's name

protected:
    void onCreated() override;
};
