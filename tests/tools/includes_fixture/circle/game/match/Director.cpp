#include "game/match/Director.h"
#include "game/match/Meter.h"
