#include "game/match/Fighter.h"

#include "game/progression/Store.h"
// The match calls the interface instead of telling it.
#include "game/interface/Healthbar.h"
