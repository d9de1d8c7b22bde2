#pragma once
// The match's shared flag that screens below the match set too: while the roster is open, taps do
// not kick. The director's `Gamemanager::Inputrestricted` is this one value under its own name.
#include "engine/core/EngineValue.h"

struct Matchflags {
    static inline kd::EngineValue<bool> Inputrestricted{false};
};
