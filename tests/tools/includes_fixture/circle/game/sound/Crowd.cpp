#include "game/sound/Crowd.h"
#include "game/interface/Hud.h"
