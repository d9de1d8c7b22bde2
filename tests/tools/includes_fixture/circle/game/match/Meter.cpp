#include "game/match/Meter.h"

#include "Director.h"
