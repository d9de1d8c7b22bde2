// Fixture: a path within the layer may climb; one out of it reaches around the layering.
#include "../../app/FramePacer.h"
#include "../match/Leaky.h"
