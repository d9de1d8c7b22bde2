#pragma once
// Allowed (the interface may include the match), but with Crowd.cpp below the interface and
// the sounds go round.
#include "game/match/Director.h"
#include "game/sound/Crowd.h"
